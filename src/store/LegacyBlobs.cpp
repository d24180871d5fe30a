#include "store/LegacyBlobs.h"

namespace tessaro {

LegacyBlobs::~LegacyBlobs() {
    Close();
}

bool LegacyBlobs::Open(const std::string& path) {
    Close();
    // Read-only: a missing file is not created, and the old database stays as it was.
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    // Preparing reads the schema: it fails for a file that is no database and for a table
    // without the two columns.
    if (sqlite3_prepare_v2(database_, "SELECT fldBlob FROM tblBlob WHERE fldKey = ?1", -1, &lookup_,
                           nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    return true;
}

void LegacyBlobs::Close() {
    sqlite3_finalize(lookup_);
    lookup_ = nullptr;
    sqlite3_close(database_);
    database_ = nullptr;
}

LegacyBlobs::Found LegacyBlobs::Find(const std::string& key, Blob& blob, Kind kind) {
    sqlite3_reset(lookup_);
    if (sqlite3_bind_text(lookup_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC) !=
        SQLITE_OK)
        return Found::Failed;
    const int result = sqlite3_step(lookup_);
    if (result == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(lookup_, 0);
        const int size = sqlite3_column_bytes(lookup_, 0);
        if (bytes != nullptr && size > 0) {
            blob.kind = kind;
            blob.bytes.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
        }
    }
    sqlite3_reset(lookup_);
    if (result == SQLITE_ROW) return Found::Row;
    return result == SQLITE_DONE ? Found::NoRow : Found::Failed;
}

LegacyBlobs::Blob LegacyBlobs::Read(const std::string& key) {
    Blob blob;
    if (lookup_ == nullptr || key.empty()) {
        blob.failed = lookup_ == nullptr;
        return blob;
    }
    const char letter = key.back();
    const Kind kind = letter == 'I' ? Kind::Picture : letter == 'R' ? Kind::RichText : Kind::Text;
    Found found = Find(key, blob, kind);
    // A whole text the database does not give may still have its rich text.
    if (found != Found::Row && letter == 'T')
        found = Find(key.substr(0, key.size() - 1) + "R", blob, Kind::RichText);
    blob.failed = found == Found::Failed;
    return blob;
}

}  // namespace tessaro
