/*
 * Reads a clipboard's content once into a plain struct, then replays that struct through the same
 * Clipboard interface, so code that expects a live clipboard can run on the copy. Deadlines matter
 * only while the copy is made; the replay ignores them. The replay holds the caller's snapshot by
 * reference, so the snapshot must outlive it, and the first Text() call takes the text out of it.
 */
#include "platform/ClipboardSnapshot.h"

namespace tessaro {
namespace {

// Copies the read, so it can be asked for again; an absent one becomes a default-constructed
// result.
template <typename T>
ClipboardRead<T> Taken(const std::optional<ClipboardRead<T>>& read) {
    return read ? *read : ClipboardRead<T>{};
}

}  // namespace

ClipboardSnapshot TakeClipboardSnapshot(Clipboard& clipboard, ClipboardReadScope scope,
                                        int deadlineMs) {
    ClipboardSnapshot snapshot;
    snapshot.owner = clipboard.OwnerWindow();
    snapshot.ownedByThisProgram = clipboard.OwnedByThisProgram();
    if (scope == ClipboardReadScope::Nothing) {
        snapshot.formats.status = ClipboardReadStatus::NoAnswer;
        return snapshot;
    }
    snapshot.formats = clipboard.Formats(deadlineMs);
    const ClipboardFormats& offered = snapshot.formats.value;
    // A silent owner is not asked again; a secret is not read at all.
    if (!snapshot.formats.Got() || offered.markedSecret) return snapshot;
    if (offered.Has(ClipboardFormat::Text)) {
        snapshot.html = clipboard.Html(deadlineMs);
        snapshot.text = clipboard.Text(deadlineMs);
        if (scope == ClipboardReadScope::ContentWithRichText &&
            offered.Has(ClipboardFormat::RichText))
            snapshot.richText = clipboard.RichText(deadlineMs);
    }
    // A text that is listed but not handed over leaves the picture to be captured instead.
    const bool textRefused = snapshot.text && snapshot.text->status == ClipboardReadStatus::Refused;
    // A text read that ended in any status but Refused skips the picture: after NoAnswer, for
    // example, the owner is not made to cost another deadline here.
    if (offered.Has(ClipboardFormat::Picture) && (!snapshot.text || textRefused))
        snapshot.picture = clipboard.Picture(deadlineMs);
    return snapshot;
}

ClipboardRead<ClipboardFormats> SnapshotClipboard::Formats(int) {
    return snapshot_.formats;
}

ClipboardRead<std::string> SnapshotClipboard::Text(int) {
    ClipboardRead<std::string> text =
        snapshot_.text ? std::move(*snapshot_.text) : ClipboardRead<std::string>{};
    // Moving out leaves the optional engaged; without the reset a second call would return the
    // moved-from read instead of a default one.
    snapshot_.text.reset();
    return text;
}

ClipboardRead<std::string> SnapshotClipboard::RichText(int) {
    return Taken(snapshot_.richText);
}

ClipboardRead<std::string> SnapshotClipboard::Html(int) {
    return Taken(snapshot_.html);
}

ClipboardRead<QImage> SnapshotClipboard::Picture(int) {
    return Taken(snapshot_.picture);
}

WindowId SnapshotClipboard::OwnerWindow() {
    return snapshot_.owner;
}

bool SnapshotClipboard::OwnedByThisProgram() {
    return snapshot_.ownedByThisProgram;
}

}  // namespace tessaro
