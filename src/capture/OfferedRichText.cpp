/*
 * Takes the offered RTF if there is any and otherwise converts the HTML fragment, so a call makes
 * at most one clipboard read.
 */
#include "capture/OfferedRichText.h"

#include "platform/mime/HtmlFormat.h"
#include "rtf/RichTextHtml.h"

namespace tessaro {

std::string OfferedRichTextAsRtf(Clipboard& clipboard, const ClipboardFormats& offered,
                                 int deadlineMs) {
    if (offered.Has(ClipboardFormat::RichText)) {
        // A failed RTF read gives an empty result; the HTML is not tried.
        ClipboardRead<std::string> rtf = clipboard.RichText(deadlineMs);
        return rtf.Got() ? std::move(rtf.value) : std::string();
    }
    if (!offered.Has(ClipboardFormat::Html)) return {};
    const ClipboardRead<std::string> html = clipboard.Html(deadlineMs);
    if (!html.Got()) return {};
    const std::string fragment = HtmlFragment(html.value);
    // The limit applies to the extracted fragment.
    return fragment.size() <= kLargestHtmlForRichText ? RtfFromHtml(fragment) : std::string();
}

}  // namespace tessaro
