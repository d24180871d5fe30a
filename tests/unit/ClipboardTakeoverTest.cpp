#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tessaro
