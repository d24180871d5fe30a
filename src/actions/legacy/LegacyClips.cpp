/*
 * Turns one old record into a clip. The record's own fields are decoded first; then the blob its
 * key names, if it has one, replaces the text or adds a picture. A blob that fails is only
 * flagged, and the clip is returned all the same.
 */
#include "actions/legacy/LegacyClips.h"

#include "rtf/CodePages.h"
#include "rtf/RtfReader.h"
#include "library/pictures/PictureCodec.h"

namespace tessaro {
namespace {

std::string FromAnsi(CodePageDecoder& ansi, const std::string& bytes) {
    return ansi.Decode(bytes, kWindows1252).toStdString();
}

bool IsPicture(const std::string& bytes) {
    // The picture is decoded only to learn whether that works; the result is dropped.
    return DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).ok;
}

}  // namespace

LegacyClipOutcome MakeLegacyClip(const LegacyRecord& record, LegacyBlobs& blobs,
                                 CodePageDecoder& ansi) {
    LegacyClipOutcome outcome;
    LegacyClip& clip = outcome.clip;
    clip.date = FromAnsi(ansi, record.date);
    clip.source = FromAnsi(ansi, record.source);
    clip.text = FromAnsi(ansi, record.text);
    const std::string key = LegacyBlobKey(record);
    if (key.empty()) return outcome;
    LegacyBlobs::Blob blob = blobs.Read(key);
    // Taken over before the switch, so a failed read stays flagged whatever kind came back.
    outcome.blobFailed = blob.failed;
    switch (blob.kind) {
        case LegacyBlobs::Kind::Text:
            clip.text = FromAnsi(ansi, blob.bytes);
            break;
        case LegacyBlobs::Kind::RichText:
            clip.text = RtfToPlainText(blob.bytes).toStdString();
            break;
        case LegacyBlobs::Kind::Picture:
            // A picture clip must hold a picture the viewer can show; anything else stays out.
            if (IsPicture(blob.bytes))
                clip.picture = std::move(blob.bytes);
            else
                outcome.blobFailed = true;
            break;
        case LegacyBlobs::Kind::None:
            break;
    }
    return outcome;
}

}  // namespace tessaro
