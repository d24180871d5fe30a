#include "core/ClipboardSession.h"

#include "core/App.h"

namespace tessaro {

void ClipboardSession::Open() {
    open_ = true;
    content_ = ClipboardContent{};
}

void ClipboardSession::PutText(const std::string& text) {
    if (open_) content_.text = text;
    app_.capture.loopKey = text;
}

void ClipboardSession::PutRtf(const std::string& rtf) {
    if (open_) content_.rtf = rtf;
}

void ClipboardSession::PutPicture(const QImage& picture) {
    ClipboardContent alone;
    alone.picture = picture;
    app_.platform.clipboardWriter.Write(alone);
    open_ = false;
}

void ClipboardSession::Close() {
    if (!open_) return;
    open_ = false;
    // A clipboard that cannot be had keeps its old content; nobody is told, as before.
    app_.platform.clipboardWriter.Write(content_);
}

void PutOnlyTextOnClipboard(App& app, const std::string& text) {
    ClipboardSession clipboard(app);
    clipboard.Open();
    clipboard.PutText(text);
    clipboard.Close();
}

}  // namespace tessaro
