#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "platform/ClipboardWriter.h"
#include "base/SharedText.h"

namespace tessaro {

struct CaptureState;

// The clipboard as a clip is put on it, format by format: opened and emptied, then text and rich
// text placed, and everything handed over at Close. A picture is written at once and alone (it
// empties what was placed before it and closes the session), as the picture writer always did.
// A session closed early — a clip that cannot be read — leaves what was placed until then.
class ClipboardSession {
  public:
    // The largest RTF also offered as HTML: the conversion runs on the GUI thread at about two
    // megabytes a second; a larger rich text is offered as RTF and text alone.
    static constexpr std::size_t kLargestRtfOfferedAsHtml = std::size_t{2} << 20;

    ClipboardSession(ClipboardWriter& writer, CaptureState& capture)
        : writer_(writer), capture_(capture) {}
    ~ClipboardSession() { Close(); }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    void Open();
    // The session puts back what an owner took with it when it went at `ownerGoneTime`: its
    // content is handed over as a take-over, which never replaces a later copy of another
    // program's.
    void TakeOverAfter(unsigned long ownerGoneTime) { takeOverAfter_ = ownerGoneTime; }
    bool IsOpen() const { return open_; }
    // CF_TEXT. The text is also what the loop detector compares the next capture with, whether
    // or not it was placed.
    void PutText(const SharedText& text);
    // "Rich Text Format"; Close offers it as HTML as well.
    void PutRtf(const std::string& rtf);
    void PutPicture(const QImage& picture);
    void Close();

  private:
    ClipboardWriter& writer_;
    CaptureState& capture_;
    bool open_ = false;
    ClipboardContent content_;
    std::optional<unsigned long> takeOverAfter_;

    void HandOver(ClipboardContent content);
};

// Puts `text` alone on the clipboard (open, empty, text, close).
void PutOnlyTextOnClipboard(ClipboardWriter& writer, CaptureState& capture, const SharedText& text);

}  // namespace tessaro
