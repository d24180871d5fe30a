#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "store/LegacyRecords.h"

namespace tessaro::test {

// The bytes of one record of the older set format, laid out field by field as that format
// stores them (blank padded; 1-based positions): source 69-124, date 125-143, blob number
// 167-172, text 185-434, type letter 435.
inline std::string LegacyRecordBytes(const std::string& source, const std::string& date,
                                     const std::string& blobNumber, const std::string& text,
                                     char type) {
    std::string record(kLegacyRecordSize, ' ');
    const auto put = [&record](std::size_t position, std::size_t length, const std::string& v) {
        record.replace(position - 1, std::min(length, v.size()), v.substr(0, length));
    };
    put(5, 64, "title");
    put(69, 56, source);
    put(125, 19, date);
    put(167, 6, blobNumber);
    put(185, 250, text);
    record[434] = type;
    return record;
}

// A blob database with `tblBlob` (fldKey, fldBlob) holding `blobs`; false when it could not
// be written.
inline bool WriteLegacyBlobs(const std::string& path,
                             const std::vector<std::pair<std::string, std::string>>& blobs) {
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "CREATE TABLE tblBlob (fldKey TEXT, fldBlob BLOB); BEGIN", nullptr,
                           nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO tblBlob VALUES (?1, ?2)", -1, &insert,
                                  nullptr) == SQLITE_OK;
    for (const auto& [key, bytes] : blobs) {
        if (!ok) break;
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace tessaro::test
