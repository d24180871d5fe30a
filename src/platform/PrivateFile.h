#pragma once

#include <string>

namespace tessaro {

// Writes `bytes` to `path` as a file only this user may read or write, from its first byte on:
// what the user copied is not for others to read, whatever the umask. The bytes go to a new
// file beside `path`, which takes its place once whole; a file there is replaced, or stays as it
// was when the write fails. False when it cannot be written.
bool WritePrivateFile(const std::string& path, const std::string& bytes);
// As WritePrivateFile, and the file and its folder are on the disk when it returns true: another
// program that replicates the folder never sees the file empty after a power cut.
bool WritePrivateFileSynced(const std::string& path, const std::string& bytes);

}  // namespace tessaro
