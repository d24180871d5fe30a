#pragma once

#include <string>
#include <vector>

namespace tessaro::bench {

// Writes `clips` versions of set `set` by another device into `staging` with the program's own
// writer: clips of about 200 characters, each with a PNG of about 60 KB of its own when
// `pictures` holds. `names` receives the files written, each picture after its header; false when
// one cannot be written.
bool StageVersions(const std::string& staging, const std::string& set, int clips, bool pictures,
                   std::vector<std::string>& names);

// Renames the staged files into `folder` the way a replicator puts whole files in place: each
// picture just before its header, so no header is seen without its picture. False when one
// cannot be moved.
bool RenameInto(const std::string& staging, const std::vector<std::string>& names,
                const std::string& folder);

}  // namespace tessaro::bench
