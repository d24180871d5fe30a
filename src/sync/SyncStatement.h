#pragma once

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "store/SqlLayer.h"

namespace tessaro {

// One prepared statement of the synchronisation's tables, finalised when it goes. Values are
// bound as texts in order; a failed bind or prepare makes Step report 0, as an engine error.
class SyncStatement {
  public:
    SyncStatement(SqlLayer& sql, Connection database, const char* text)
        : sql_(sql), statement_(sql.Prepare(database, text)), bound_(statement_ != nullptr) {}
    ~SyncStatement() { sql_.Finalize(statement_); }
    SyncStatement(const SyncStatement&) = delete;
    SyncStatement& operator=(const SyncStatement&) = delete;

    SyncStatement& Bind(std::initializer_list<std::string> values) {
        int index = 1;
        for (const std::string& value : values)
            bound_ = bound_ && sql_.BindText(statement_, index++, value) == 1;
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE, or 0 when the statement could not run.
    int Step() { return bound_ ? sql_.Step(statement_) : 0; }
    bool Run() { return Step() == SQLITE_DONE; }

    std::string Text(int column) const { return std::string(Bytes(column)); }
    long long Number(int column) const {
        const char* text = sql_.ColumnText(statement_, column);
        return text == nullptr ? 0 : std::strtoll(text, nullptr, 10);
    }
    std::string_view Bytes(int column) const {
        const void* data = sql_.ColumnBlob(statement_, column);
        const int size = sql_.ColumnBytes(statement_, column);
        if (data == nullptr || size <= 0) return {};
        return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
    }
    Statement Raw() const { return statement_; }

  private:
    SqlLayer& sql_;
    Statement statement_;
    bool bound_;
};

}  // namespace tessaro
