#pragma once

#include <string>

namespace tessaro {

struct AppState;

// The key a line is sorted by: its first 511 characters in upper case.
std::string SortKey(const std::string& text);

// -1, 0 or 1 comparing two keys byte by byte.
int CompareSortKeys(const std::string& a, const std::string& b);

// The sign the next sort of `column` uses: a column sorted last time goes the other way, any
// other column starts ascending. Records the column and flips the direction for the next time.
int TakeSortSign(AppState& state, int column);

}  // namespace tessaro
