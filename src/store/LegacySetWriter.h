#pragma once

#include <string>

#include "store/SqlLayer.h"

namespace tessaro {

// One clip of an imported set, its texts UTF-8; `picture` holds a whole JPEG or PNG file for a
// picture clip, else nothing.
struct LegacyClip {
    std::string date;
    std::string source;
    std::string text;
    std::string picture;
};

// Writes one imported set in one transaction: its `Sets` row and every clip, or, when anything
// is refused or the import stops before Commit (an error, the program ended), nothing at all.
// One prepared statement serves every clip.
class LegacySetWriter {
  public:
    enum class Start { Begun, NameTaken, Refused };

    LegacySetWriter(SqlLayer& sql, Connection connection) : sql_(sql), connection_(connection) {}
    ~LegacySetWriter();  // rolls back what was not committed
    LegacySetWriter(const LegacySetWriter&) = delete;
    LegacySetWriter& operator=(const LegacySetWriter&) = delete;

    // Opens the transaction and adds the set. A set of that name that exists already is
    // `NameTaken`, unless `joinExisting` lets the clips go into it.
    Start Begin(const std::string& set, bool joinExisting);
    // False when the database refused the row; the transaction is then rolled back.
    bool Add(const LegacyClip& clip);
    bool Commit();
    // The engine's words for the last refusal.
    const std::string& Reason() const { return reason_; }

  private:
    // Ends the transaction after a refusal, keeping its reason.
    void Refuse(const std::string& reason);

    SqlLayer& sql_;
    Connection connection_;
    std::string set_;
    Statement insert_ = nullptr;
    bool open_ = false;
    std::string reason_;
};

}  // namespace tessaro
