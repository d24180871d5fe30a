#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The older clip format keeps each set in a file of fixed-length records, with the long parts
// of the clips (whole texts, rich texts, pictures) in a separate database. These readers take
// the set file's bytes as they come: any byte may be anything.

inline constexpr std::size_t kLegacyRecordSize = 437;

// One record's fields, as ANSI (Windows-1252) bytes. The title, the flag and the two counters
// of the old format are not kept: nothing of this program uses them.
struct LegacyRecord {
    std::string source;  // trailing blanks removed
    std::string date;    // as stored
    std::string text;    // trailing blanks removed; the whole text may lie in the blob
    unsigned long blobNumber = 0;
    char type = ' ';  // 'T' or 'F' text, 'I' picture; anything else is text without a blob
};

// A decimal number read like one typed by a user: blanks before it are passed over, leading
// digits count, the rest is ignored; no digits give 0. Saturates instead of overflowing.
unsigned long ReadLegacyNumber(std::string_view digits);

// One record (at most kLegacyRecordSize bytes; fewer are read as far as they go). The record ends
// at its first zero byte and loses its trailing blanks; nullopt when nothing is left.
std::optional<LegacyRecord> ReadLegacyRecord(std::string_view bytes);

// The key of the record's row in the blob table ("12T", "7I"), or empty when its type has no
// blob.
std::string LegacyBlobKey(const LegacyRecord& record);

// A whole set file. `whole` is false when its length is no multiple of the record size: the file
// was cut short or is something else, and none of it is trusted.
struct LegacySetFile {
    bool whole = false;
    std::vector<LegacyRecord> records;  // empty records left out
};
LegacySetFile ReadLegacySetFile(std::string_view bytes);

}  // namespace tessaro
