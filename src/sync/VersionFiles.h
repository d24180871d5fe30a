#pragma once

#include <functional>
#include <map>
#include <string>

#include "sync/ClipVersion.h"

namespace tessaro {

// "<writer>_<clip>_<time>.json": one file per version, never written twice.
std::string VersionFileName(const ClipVersion& version);

// Whether a file of the folder is read as a version: "*.json", also a replicator's conflict copy
// of one ("*.sync-conflict-*.json"); never a hidden file (the temporary files a replicator or
// writes before they are whole start with a dot; this program's end in a random suffix).
bool IsVersionFileName(const std::string& name);

// Writes the picture (when the version has one: its name and checksum are filled in) and then
// the header into `folder`, each readable by the user alone and each under a name no reader
// takes until it is whole and on the disk. False when either cannot be written.
bool WriteVersionFiles(const std::string& folder, ClipVersion& version);

// Reads the version file `name` of `folder` with its picture; a picture that is missing makes it
// PictureMissing, one that does not match its checksum PictureIncomplete. A version `wanted`
// turns down is Superseded, its picture left unread (a folder read again at every start need
// not read every picture again).
DecodedVersion ReadVersionFile(const std::string& folder, const std::string& name,
                               const std::function<bool(const ClipVersion&)>& wanted = {});

// What a file looked like when it was read: a file that keeps it need not be read again.
// A file put in place by a rename (as replicators write) is another inode even when its size and
// time stamp match the old one's.
struct FileStamp {
    long long size = -1;
    long long modifiedNs = 0;
    unsigned long long inode = 0;
    bool operator==(const FileStamp& other) const {
        return size == other.size && modifiedNs == other.modifiedNs && inode == other.inode;
    }
};
// The version files of `folder` by name; empty when it cannot be read.
std::map<std::string, FileStamp> ListVersionFiles(const std::string& folder);
FileStamp StampOf(const std::string& path);

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace tessaro
