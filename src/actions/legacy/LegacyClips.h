#pragma once

#include "store/LegacyBlobs.h"
#include "store/LegacyRecords.h"
#include "store/LegacySetWriter.h"

namespace tessaro {

class CodePageDecoder;

// What one record of an older set file becomes. The old format's texts are ANSI (Windows-1252)
// and are stored as UTF-8; a whole text from the blob table replaces the record's cut one, a
// rich text gives its plain text (the clip keeps only that), and a picture file is kept as it is.
struct LegacyClipOutcome {
    LegacyClip clip;
    // The blob could not be read, or a picture blob is no picture: the clip keeps the
    // record's own text.
    bool blobFailed = false;
};

LegacyClipOutcome MakeLegacyClip(const LegacyRecord& record, LegacyBlobs& blobs,
                                 CodePageDecoder& ansi);

}  // namespace tessaro
