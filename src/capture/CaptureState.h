#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "platform/ClipboardWriter.h"
#include "platform/WindowId.h"
#include "library/ClipRecords.h"
#include "base/SharedText.h"

namespace tessaro {

// The clipboard's content as a capture stored it: what goes back when its owner goes.
struct StoredContent {
    std::optional<SharedText> text;
    std::optional<std::string> rtf;
    std::optional<QImage> picture;
};

// What the capture pipeline knows about the notification under way and the ones before it.
struct CaptureState {
    // The main window as it last told: its id on the desktop (0 while it has none), which a
    // copy without another source is put down to, and whether it is the active window (a new
    // clip then needs no sign in the tray).
    WindowId mainWindowId = 0;
    bool mainWindowActive = false;
    WindowId sourceWindow = 0;
    std::string captureSource;
    // The text of the notification under way, or of the clip shown; shared with the repeat
    // rule, the working clip and the take-over rather than copied.
    SharedText capturedText;
    std::string captureTitle;
    std::string captureKind;  // "T" text, "I" picture
    // The picture of the last picture notification, at its full size; kept so that a picture
    // shown but not stored ("SaveImages" off) can be stored by hand later.
    QImage workingPicture;
    // The rich text read with this notification (shared with the repository's insert).
    CapturedRichText& richText;
    // Root owners of every top-level window seen so far, each once.
    std::vector<WindowId> windowList;
    SharedText lastSeenText;
    long long lastSeenTick = 0;
    int repeatCount = 0;
    SharedText loopKey;
    int loopCount = 0;
    std::string combinedText;
    int replaceInProgress = 0;
    int duplicateCheckOff = 0;
    int replaceRow = 0;
    std::string replacedSource;
    // Not 0 while the Cut command runs the capture: the viewer is neither cleared nor reloaded.
    int keepViewer = 0;
    // 1 after the case reversal wrote the clipboard: that one change of the program's own is
    // captured like another program's.
    int acceptOwnChange = 0;
    // The clipboard's content as the capture of the latest notification stored it (the formats
    // the clip keeps); empty when that notification stored nothing. Every notification drops
    // it first, so it always belongs to the clipboard's latest change.
    std::optional<StoredContent> storedContent;

    explicit CaptureState(CapturedRichText& rich) : richText(rich) {}
};

// The viewer-chain state of the collecting monitor.
struct MonitorState {
    WindowId nextViewer = 0;
    int skipNextNotification = 0;
};

}  // namespace tessaro
