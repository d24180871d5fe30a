#pragma once

#include <string>

namespace tessaro {

// The settings file keeps one key per synchronised set, "SyncFolder.<set name>", so a file
// written before sets could be synchronised needs nothing new. Keys match without regard to
// ASCII case and end at the first "=", while set names are exact and may hold any character:
// the name is written percent-encoded, capitals too, so every name has a key of its own.
std::string SyncFolderKeyPrefix();
std::string SyncFolderKeyOf(const std::string& setName);
// The set name of a key without its prefix.
std::string SetNameOfSyncFolderKey(const std::string& keyWithoutPrefix);

}  // namespace tessaro
