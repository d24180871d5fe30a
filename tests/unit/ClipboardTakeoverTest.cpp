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
    StoredContent textAndRtf;
    textAndRtf.text = "words";
    textAndRtf.rtf = "{\\rtf1 words}";
    StoredContent pictureAlone;
    pictureAlone.picture = picture;
    for (const StoredContent& stored : {textAndRtf, pictureAlone}) {
        AppState state;
        state.collecting = 1;
        CapturedRichText rich;
        CaptureState capture(rich);
        capture.storedContent = stored;
        FakeClipboard clipboard;
        ClipboardTakeover takeover(state, capture, clipboard, clipboard);

        takeover.OnOwnerGone(0);

        ASSERT_EQ(clipboard.writes.size(), 1u);
        const ClipboardContent& written = clipboard.writes[0];
        EXPECT_EQ(written.text.value_or("none"), stored.text.value_or("none").str());
        EXPECT_EQ(written.rtf, stored.rtf);
        EXPECT_EQ(written.picture, stored.picture);
        EXPECT_EQ(clipboard.OwnerWindow(), FakeClipboard::kOwnWindow);
    }
}

// The take-over is dated by the owner's going: a program that copied after it, whether it still
// owns the clipboard or has gone too, keeps the stored content off the clipboard.
TEST(ClipboardTakeoverWrite, NothingGoesBackOverACopyMadeAfterTheOwnerWent) {
    constexpr unsigned long kGone = 5000;
    struct Case {
        const char* name;
        WindowId ownerNow;
        unsigned long lastClaim;
        bool asked;
        bool taken;
    };
    const Case cases[] = {
        {"nobody since", 0, kGone - 10, true, true},
        {"another program copied and went too", 0, kGone + 10, true, false},
        {"another program owns it", 0x620, kGone + 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.collecting = 1;
        CapturedRichText rich;
        CaptureState capture(rich);
        capture.storedContent = StoredContent{SharedText("kept"), {}, {}};
        FakeClipboard clipboard;
        clipboard.owner = c.ownerNow;
        clipboard.claimTime = c.lastClaim;

        ClipboardTakeover(state, capture, clipboard, clipboard).OnOwnerGone(kGone);

        EXPECT_EQ(clipboard.takeOverTimes,
                  c.asked ? std::vector<unsigned long>{kGone} : std::vector<unsigned long>{});
        EXPECT_EQ(clipboard.writes.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(clipboard.OwnerWindow(), c.taken ? FakeClipboard::kOwnWindow : c.ownerNow);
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
        capture.storedContent = StoredContent{SharedText("bold words"), rtf, {}};
        FakeClipboard clipboard;
        ClipboardTakeover(state, capture, clipboard, clipboard).OnOwnerGone(0);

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
