#pragma once

#include <sqlite3.h>

#include <string>

namespace tessaro {

// The long parts of the older format's clips: the table `tblBlob` of its database "clip.db",
// keyed by `fldKey` (blob number + "T" whole text, "R" rich text, "I" picture file). The file is
// opened read-only and never changed; whatever it holds is outside input.
class LegacyBlobs {
  public:
    enum class Kind { None, Text, RichText, Picture };
    struct Blob {
        Kind kind = Kind::None;  // None: no row, or a row without bytes
        std::string bytes;
        bool failed = false;  // the database could not be read (damaged pages, ...)
    };

    LegacyBlobs() = default;
    ~LegacyBlobs();
    LegacyBlobs(const LegacyBlobs&) = delete;
    LegacyBlobs& operator=(const LegacyBlobs&) = delete;

    // True when `path` is a database whose `tblBlob` can be asked by key. A missing file, one
    // that is no database, or a table without `fldKey` and `fldBlob` gives false.
    bool Open(const std::string& path);
    void Close();

    // The blob of `key` ("12T", "12I"). A whole text that is missing falls back to the rich
    // text of the same number ("12R").
    Blob Read(const std::string& key);

  private:
    enum class Found { Row, NoRow, Failed };
    // The row of `key`; its bytes go into `blob` as `kind`.
    Found Find(const std::string& key, Blob& blob, Kind kind);

    sqlite3* database_ = nullptr;
    sqlite3_stmt* lookup_ = nullptr;
};

}  // namespace tessaro
