#pragma once

#include <string>

#include "sync/ClipContent.h"
#include "sync/SyncTables.h"

namespace tessaro {

// The format number of the version files this program writes; a file with a greater number is
// left unapplied.
constexpr int kVersionFormat = 1;

// One version of one clip: the whole clip as one device had it at one moment, or its deletion.
// A clip is named by the device that first wrote it and a random number
// ("<device>-<16 hex digits>"), so no two clips are named alike.
struct ClipVersion {
    int format = kVersionFormat;
    std::string clipId;
    VersionStamp stamp;  // `device` is the device that wrote this version
    bool deleted = false;
    std::string set;  // the set it was written from, for a person reading the file
    ClipContent content;
    std::string pictureName;  // the picture's file beside this one; empty: none
    std::string pictureSha256;
};

// The version's header as JSON (UTF-8); the picture is a file of its own.
std::string EncodeVersion(const ClipVersion& version);

// What a version file turned out to be.
enum class VersionVerdict {
    Applicable,
    Damaged,
    NewerFormat,
    PictureMissing,     // not arrived yet: replicators often bring the small header first
    PictureIncomplete,  // there, but not the bytes the header names
    Superseded,         // not newer than the clip's version applied already
};
struct DecodedVersion {
    VersionVerdict verdict = VersionVerdict::Damaged;
    std::string reason;  // why it is not applicable
    ClipVersion version;
};
// Reads a header; the picture is not loaded (its name and checksum are).
DecodedVersion DecodeVersion(const std::string& bytes);

}  // namespace tessaro
