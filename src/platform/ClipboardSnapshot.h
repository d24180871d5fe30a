#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "platform/Clipboard.h"

namespace tessaro {

// How much of a new content is worth reading, decided before it is read.
enum class ClipboardReadScope {
    Nothing,              // it will not be captured (collecting is off, an excluded program)
    Content,              // the text with its page address, or the picture
    ContentWithRichText,  // and the rich text, when it is kept
};

// What the clipboard held when a new owner was heard of: everything a capture asks for, read at
// once, each read with its own deadline, so the capture can run later without waiting on the
// owner. A read that was not taken (the formats did not call for it) is absent.
struct ClipboardSnapshot {
    WindowId owner = 0;
    bool ownedByThisProgram = false;
    // Content this program put there through the toolkit is read in-process when asked: only
    // the thread that owns the toolkit's clipboard can read it, and it never waits on anyone.
    bool readWhenAsked = false;
    ClipboardRead<ClipboardFormats> formats;
    std::optional<ClipboardRead<std::string>> text;
    std::optional<ClipboardRead<std::string>> html;
    std::optional<ClipboardRead<std::string>> richText;
    std::optional<ClipboardRead<QImage>> picture;
};

// Reads what the capture of the current content will ask for within `scope`: the formats; then,
// unless the owner did not answer or marked the content secret, the text with its page address
// (and the rich text), or, without text or when the text is refused, the picture. With nothing in
// scope only the owner is asked, and the formats count as unanswered.
ClipboardSnapshot TakeClipboardSnapshot(Clipboard& clipboard, ClipboardReadScope scope,
                                        int deadlineMs);

// A clipboard that answers from a snapshot; reads the snapshot did not take find nothing. The
// text is handed over rather than copied (it may be large): a second read of it finds nothing.
class SnapshotClipboard : public Clipboard {
  public:
    explicit SnapshotClipboard(ClipboardSnapshot& snapshot) : snapshot_(snapshot) {}

    ClipboardRead<ClipboardFormats> Formats(int deadlineMs) override;
    ClipboardRead<std::string> Text(int deadlineMs) override;
    ClipboardRead<std::string> RichText(int deadlineMs) override;
    ClipboardRead<std::string> Html(int deadlineMs) override;
    ClipboardRead<QImage> Picture(int deadlineMs) override;
    WindowId OwnerWindow() override;
    bool OwnedByThisProgram() override;

  private:
    ClipboardSnapshot& snapshot_;
};

}  // namespace tessaro
