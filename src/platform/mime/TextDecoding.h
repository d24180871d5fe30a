#pragma once

#include <string>

namespace tessaro {

bool IsValidUtf8(const std::string& bytes);
std::string Latin1ToUtf8(const std::string& bytes);
// UTF-8 text as Latin-1 (for STRING): each character Latin-1 lacks becomes one '?', and so
// does each byte that is no part of a valid UTF-8 sequence.
std::string Utf8ToLatin1(const std::string& text);
// Text whose encoding the target name does not fix (text/plain, STRING): kept when it is valid
// UTF-8, otherwise read as Latin-1 (what STRING means by definition).
std::string LooseTextToUtf8(const std::string& bytes);
// Text that browsers hand over either as UTF-16 (Firefox's own targets; with or without a byte
// order mark) or as UTF-8; returned as UTF-8 without trailing zero characters.
std::string BrowserTextToUtf8(const std::string& bytes);
// The bytes before the first zero byte (where a Windows text format ends).
std::string UpToFirstZero(const std::string& bytes);
// The first line, without blanks at either end.
std::string FirstLine(const std::string& text);

}  // namespace tessaro
