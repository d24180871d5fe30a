#pragma once

#include <cstddef>
#include <string>

#include "platform/Clipboard.h"

namespace tessaro {

// The largest HTML taken as rich text. Qt reads HTML at about a megabyte a second and with some
// fifty bytes of memory per byte, on the GUI thread: a larger copy keeps its text alone.
constexpr std::size_t kLargestHtmlForRichText = std::size_t{2} << 20;

// The rich text `offered` on the clipboard, as RTF: the RTF itself when there is one, else the
// RTF its HTML reads as (browsers and web apps offer no RTF). Empty when neither is offered, the
// owner hands over nothing usable, or the HTML shows no text or is too large.
std::string OfferedRichTextAsRtf(Clipboard& clipboard, const ClipboardFormats& offered,
                                 int deadlineMs);

}  // namespace tessaro
