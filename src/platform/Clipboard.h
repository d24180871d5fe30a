#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/WindowId.h"

namespace tessaro {

// The clipboard formats the program knows, named and numbered as on Windows. The two registered
// formats have no fixed number there; here they keep one from the registered range.
enum class ClipboardFormat : int {
    Text = 1,           // CF_TEXT: plain text, UTF-8
    Picture = 8,        // CF_DIB: a picture
    RichText = 0xC101,  // "Rich Text Format": RTF source
    Html = 0xC102,      // "HTML Format": the Windows HTML clipboard text with its header
};

// What the clipboard offers at the moment it was asked.
struct ClipboardFormats {
    std::vector<ClipboardFormat> formats;  // the known formats on offer
    bool othersOffered = false;            // something else is on offer as well (or instead)
    // The program that copied marks the content as a secret (a password manager's hint): it
    // must never be kept, shown or handed on by us.
    bool markedSecret = false;

    bool Has(ClipboardFormat format) const;
};

// GetPriorityClipboardFormat: the number of the first format of `priority` that is offered; 0
// when the clipboard is empty; -1 when it holds only formats not in the list.
int PriorityClipboardFormat(const ClipboardFormats& offered,
                            const std::vector<ClipboardFormat>& priority);

enum class ClipboardReadStatus {
    Got,         // the data was read
    NotOffered,  // the clipboard does not hold this format (or is empty)
    Refused,     // the format is listed, but the owner handed over nothing usable
    NoAnswer,    // the owner did not answer before the deadline
    TooLarge,    // larger than the program takes (a text over kLargestClipboardText, a picture
                 // past PictureLimits.h); not read whole, or not decoded
};

// The largest text the program takes from the clipboard. Larger ones are refused: reading stops
// at this size, so no copy costs more memory than a few times this.
constexpr std::size_t kLargestClipboardText = std::size_t{64} << 20;
// The largest picture file, HTML or rich text read from the clipboard.
constexpr std::size_t kLargestClipboardData = std::size_t{512} << 20;

template <typename T>
struct ClipboardRead {
    ClipboardReadStatus status = ClipboardReadStatus::NotOffered;
    T value{};
    // TooLarge: the size the owner offered, as far as it told (at least this many bytes).
    std::uint64_t offeredBytes = 0;

    bool Got() const { return status == ClipboardReadStatus::Got; }
};

// Reads the clipboard by format. Every read asks the current owner afresh (the clipboard may
// change between two reads) and waits at most `deadlineMs` milliseconds for the whole read;
// a silent owner costs that long and no more. GUI thread only.
class Clipboard {
  public:
    virtual ~Clipboard() = default;

    virtual ClipboardRead<ClipboardFormats> Formats(int deadlineMs) = 0;
    // CF_TEXT: the plain text in UTF-8, up to its first zero byte.
    virtual ClipboardRead<std::string> Text(int deadlineMs) = 0;
    // "Rich Text Format": the RTF source, up to its first zero byte.
    virtual ClipboardRead<std::string> RichText(int deadlineMs) = 0;
    // "HTML Format": the copied HTML inside a Windows-style header (UTF-8). When the page
    // address is known, the header has a "SourceURL:" line directly followed by "<html><body>".
    virtual ClipboardRead<std::string> Html(int deadlineMs) = 0;
    // CF_DIB: the picture, decoded; TooLarge, without decoding, when it is beyond the limits.
    virtual ClipboardRead<QImage> Picture(int deadlineMs) = 0;
    // The window that owns the clipboard (GetClipboardOwner); 0 when nobody does.
    virtual WindowId OwnerWindow() = 0;
    // True when this program itself put the current content on the clipboard.
    virtual bool OwnedByThisProgram() = 0;
};

}  // namespace tessaro
