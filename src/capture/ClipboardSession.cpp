#include "capture/ClipboardSession.h"

#include "capture/CaptureState.h"
#include "rtf/RichTextHtml.h"

namespace tessaro {

void ClipboardSession::Open() {
    open_ = true;
    content_ = ClipboardContent{};
}

void ClipboardSession::PutText(const SharedText& text) {
    // The writer keeps a copy of its own as long as the clipboard is ours.
    if (open_) content_.text = text.str();
    capture_.loopKey = text;
}

void ClipboardSession::PutRtf(const std::string& rtf) {
    if (open_) content_.rtf = rtf;
}

void ClipboardSession::PutPicture(const QImage& picture) {
    ClipboardContent alone;
    alone.picture = picture;
    HandOver(std::move(alone));
    open_ = false;
}

void ClipboardSession::Close() {
    if (!open_) return;
    open_ = false;
    // Browsers paste rich text only from HTML; it is made once here, not at every request.
    if (content_.rtf && !content_.html && content_.rtf->size() <= kLargestRtfOfferedAsHtml)
        content_.html = HtmlFromRtf(*content_.rtf);
    // A clipboard that cannot be had keeps its old content; nobody is told, as before.
    HandOver(std::move(content_));
    content_ = ClipboardContent{};
}

void ClipboardSession::HandOver(ClipboardContent content) {
    if (takeOverAfter_)
        writer_.TakeOver(std::move(content), *takeOverAfter_);
    else
        writer_.Write(content);
}

void PutOnlyTextOnClipboard(ClipboardWriter& writer, CaptureState& capture,
                            const SharedText& text) {
    ClipboardSession clipboard(writer, capture);
    clipboard.Open();
    clipboard.PutText(text);
    clipboard.Close();
}

}  // namespace tessaro
