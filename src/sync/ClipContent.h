#pragma once

#include <string>

#include "store/SqlLayer.h"

namespace tessaro {

// Everything a clip holds besides its key and set, byte for byte as its row holds it.
struct ClipContent {
    std::string date;
    std::string rtfFlag;
    std::string htmlFlag;
    std::string imageFlag;
    std::string source;
    std::string note;
    std::string text;
    std::string rtf;
    std::string html;
    std::string picture;  // the whole JPEG or PNG file; empty: none
};

// Tells a row's content apart from any other: what was written or applied is compared with
// what the row holds now.
std::string ContentHash(const ClipContent& content);

// A clip row as it stands: its set and content. `found` false when there is no such row.
struct ClipRow {
    bool found = false;
    std::string set;
    ClipContent content;
};
// False on a database failure (a missing row is no failure).
bool ReadClipRow(SqlLayer& sql, Connection database, long long key, ClipRow& row);

// Writes `content` as a new row of `set`; its key, or 0 when it was refused.
long long InsertClipRow(SqlLayer& sql, Connection database, const std::string& set,
                        const ClipContent& content);
// Writes `content` over the row `key` and puts it in `set`; the row keeps its key, so its line
// keeps its place.
bool UpdateClipRow(SqlLayer& sql, Connection database, long long key, const std::string& set,
                   const ClipContent& content);

}  // namespace tessaro
