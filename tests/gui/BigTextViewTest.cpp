// Copied texts of megabytes: the capture holds one copy of the text.
#include "ViewerFixture.h"

namespace tessaro::test {
namespace {

std::string ShortLines(std::size_t bytes) {
    std::string text;
    for (int line = 0; text.size() < bytes; ++line)
        text += "line " + std::to_string(line) + " of a large copy\n";
    return text;
}

class BigTextViewTest : public ViewerFixture {};

// A copied text of megabytes is kept once while the program holds it: the capture, the repeat
// rule, the working clip shown, and the content put back when its owner goes share its bytes.
TEST_F(BigTextViewTest, ACapturedTextIsHeldOnce) {
    Copy(ShortLines(std::size_t{2} << 20));
    const auto bytes = [](const std::string& text) { return text.data(); };
    const char* captured = bytes(app().capture.capturedText);
    EXPECT_EQ(bytes(app().capture.lastSeenText), captured);
    EXPECT_EQ(bytes(app().clips.working.text), captured);
    ASSERT_TRUE(app().capture.storedContent && app().capture.storedContent->text);
    EXPECT_EQ(bytes(*app().capture.storedContent->text), captured);
}

}  // namespace
}  // namespace tessaro::test
