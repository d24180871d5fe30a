#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "platform/WindowId.h"

namespace tessaro {

// One complete clipboard content, as the program places it (Windows: open, empty, put, close).
struct ClipboardContent {
    std::optional<std::string> text;  // CF_TEXT, UTF-8
    std::optional<std::string> rtf;   // "Rich Text Format": RTF source
    std::optional<QImage> picture;    // CF_DIB
    // The rich text again as an HTML document (UTF-8), for browsers, which take no RTF.
    std::optional<std::string> html;
    bool Empty() const { return !text && !rtf && !html && !picture; }
};

// What another program took of the content this program serves.
enum class FetchedTarget {
    List,      // what is on offer (TARGETS, TIMESTAMP): no content changes hands
    Text,      // plain text in any of its encodings
    RichText,  // RTF or HTML
    Picture,
};
struct ClipboardFetch {
    FetchedTarget target = FetchedTarget::List;
    WindowId requestor = 0;
    // The time the requestor gave its request (0: none given).
    unsigned long time = 0;
    // On a desktop that shows no key presses to other programs (Wayland), the owner itself
    // tells a program's paste: the first text of a content taken whole after the moments in
    // which clipboard managers copy it. Always false where pastes follow a key press.
    bool pasteWithoutKey = false;
    // Not a transfer but the end of the requestor's paste: it has taken text (this fetch is the
    // last text it took) and has asked for nothing more for a while, and nothing of ours is on
    // its way to it any more. A program may read one paste in several requests.
    bool pasteEnded = false;
};

// Puts content on the clipboard and keeps serving it while the program runs.
class ClipboardWriter {
  public:
    virtual ~ClipboardWriter() = default;
    // Replaces the clipboard's content with `content` (an empty content empties the clipboard).
    // True when this program owns the clipboard afterwards (or, for an empty content, when it
    // is empty). GUI thread only; never blocks longer than a short deadline.
    virtual bool Write(const ClipboardContent& content) = 0;
    // Puts `content` back on the clipboard after its owner went at `ownerGoneTime` (the window
    // system's time; 0: not known), unless another program has taken the clipboard since: what
    // someone copied after the owner went is never replaced. Returns at once; the content is
    // made ready and the decision taken later, off the GUI thread, at the moment of the claim.
    virtual void TakeOver(ClipboardContent content, unsigned long ownerGoneTime) = 0;
    // `handler` hears of every transfer of our content to another program once it is complete
    // (the last piece of a large one taken), on the GUI thread and after the transfer, never
    // holding it up. A paste on the desktop is such a request, arriving after its key press;
    // where the owner can tell the requestors apart, it also tells when each one's paste is over.
    virtual void SetFetchHandler(std::function<void(const ClipboardFetch&)> handler) = 0;
};

}  // namespace tessaro
