#pragma once

#include <QTemporaryDir>
#include <string>

#include "store/SqlLayer.h"

namespace tessaro {

// A clip database in a temporary folder, filled once and then opened afresh, so the timed runs
// read it through a new connection as the program does after a start.
class BenchDatabase {
  public:
    template <typename Fill>
    explicit BenchDatabase(Fill fill) {
        Connection filling = sql.CreateDatabase(path_, 1);
        fill(sql, filling);
        sql.CloseDatabase(filling);
        connection = sql.OpenDatabase(path_);
    }
    ~BenchDatabase() { sql.CloseDatabase(connection); }
    const std::string& Path() const { return path_; }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

  private:
    QTemporaryDir folder_;
    std::string path_ = folder_.path().toStdString() + "/bench.db";

  public:
    SqlLayer sql;
    Connection connection = nullptr;
};

// Inserts `clips` rows with the statement `insert` in one transaction; `bind(statement, i)` binds
// the values of row i.
template <typename Bind>
void InsertRows(SqlLayer& sql, Connection connection, const std::string& insert, int clips,
                Bind bind) {
    sql.Execute("BEGIN", connection);
    Statement statement = sql.Prepare(connection, insert);
    for (int i = 0; i < clips; ++i) {
        bind(statement, i);
        sql.Step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sql.Finalize(statement);
    sql.Execute("COMMIT", connection);
}

// The text of bench clip `i`: about 200 characters, each clip's its own.
inline std::string BenchClipText(int i) {
    std::string text = "Clip " + std::to_string(i) + " ";
    while (text.size() < 200) text += "lorem ipsum dolor sit amet ";
    return text;
}

}  // namespace tessaro
