#include <gtest/gtest.h>

#include "capture/ClipboardSession.h"
#include "capture/ClipboardTakeover.h"
#include "platform/fake/FakeClipboard.h"

namespace tessaro {
namespace {

// What the capture stored goes back as it was stored: a picture alone, as every picture clip is
// written, text with its rich text together.
TEST(ClipboardTakeoverWrite, TheStoredContentGoesBackWholeAndAPictureAlone) {
    QImage picture(3, 2, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ClipboardContent textAndRtf;
    textAndRtf.text = "words";
    textAndRtf.rtf = "{\\rtf1 words}";
    ClipboardContent pictureAlone;
    pictureAlone.picture = picture;
    for (const ClipboardContent& stored : {textAndRtf, pictureAlone}) {
        AppState state;
        state.collecting = 1;
        CapturedRichText rich;
        CaptureState capture(rich);
        capture.storedContent = stored;
        FakeClipboard clipboard;
        ClipboardTakeover takeover(state, capture, clipboard, clipboard);

        takeover.OnOwnerGone();

        ASSERT_EQ(clipboard.writes.size(), 1u);
        const ClipboardContent& written = clipboard.writes[0];
        EXPECT_EQ(written.text, stored.text);
        EXPECT_EQ(written.rtf, stored.rtf);
        EXPECT_EQ(written.picture, stored.picture);
        EXPECT_EQ(clipboard.OwnerWindow(), FakeClipboard::kOwnWindow);
    }
}

// Browsers take rich text only as HTML: it goes back beside the RTF, made from it, unless the RTF
// is too large to convert while the program waits.
TEST(ClipboardTakeoverWrite, RichTextGoesBackAsHtmlTooUnlessItIsTooLargeToConvert) {
    const std::string small = "{\\rtf1\\ansi {\\b bold} words\\par}";
    std::string large = "{\\rtf1\\ansi ";
    while (large.size() <= ClipboardSession::kLargestRtfOfferedAsHtml) large += "{\\b many} words ";
    large += "}";
    struct Case {
        const std::string& rtf;
        bool withHtml;
    };
    for (const Case& c : {Case{small, true}, Case{large, false}}) {
        const std::string& rtf = c.rtf;
        AppState state;
        state.collecting = 1;
        CapturedRichText rich;
        CaptureState capture(rich);
        capture.storedContent = ClipboardContent{std::string("bold words"), rtf, {}, {}};
        FakeClipboard clipboard;
        ClipboardTakeover(state, capture, clipboard, clipboard).OnOwnerGone();

        ASSERT_EQ(clipboard.writes.size(), 1u);
        const ClipboardContent& written = clipboard.writes[0];
        EXPECT_EQ(written.rtf, rtf);
        ASSERT_EQ(written.html.has_value(), c.withHtml);
        if (written.html) {
            EXPECT_NE(written.html->find("font-weight:700;\">bold</span>"), std::string::npos)
                << *written.html;
        }
    }
}

}  // namespace
}  // namespace tessaro
