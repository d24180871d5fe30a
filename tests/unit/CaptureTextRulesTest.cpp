// The text rules of a capture: list titles, the repeat test and the loop detector.
#include <gtest/gtest.h>

#include "base/TextCut.h"
#include "capture/ListTitles.h"
#include "capture/RepeatAndLoop.h"

namespace tessaro {
namespace {

// Titles under 15 characters come out 85 long with the first pair and 63 with the second; the
// second number of a pair, 70 or 48, is where long titles are cut.
const LineWidths kLong{110, 70};
const LineWidths kShort{76, 48};

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

TEST(ListTitles, TitlesArePaddedAndCutToLineUpTheColumns) {
    struct Case {
        std::string text;
        LineWidths widths;
        std::string expected;
    };
    const std::string thirty(30, 'x');
    const std::vector<Case> cases = {
        {"   \n\nHello\nWorld", kLong, "Hello" + Blanks(80)},
        {"   \n\nHello\nWorld", kShort, "Hello" + Blanks(58)},
        {"fifteen chars!!", kLong, "fifteen chars!!" + Blanks(21)},
        {thirty + "and more words after the thirtieth character to be cut away", kLong,
         (thirty + "and more words after the thirtieth character to be cut away").substr(0, 70)},
        {thirty, kLong, thirty + " "},
        {"\t\tTabbed", kLong, "Tabbed" + Blanks(79)},
        {"", kLong, Blanks(85)},
        {"line\r\n", kLong, "line" + Blanks(81)},
        // Characters, not bytes: ten two-byte letters are ten characters.
        {"éééééééééé", kLong, "éééééééééé" + Blanks(75)},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeListTitle(c.text, c.widths), c.expected) << c.text;
}

TEST(ListTitles, TheTitleLengthsAt15And30ChangeThePaddingWithBothCaptionSets) {
    struct Case {
        std::size_t length;
        LineWidths widths;
        std::size_t padded;  // length after padding and cutting
    };
    // From 15 to 29 characters a title gets 21 blanks (15 gives 36, 29 gives 50), from 30 on just
    // one. The cut follows the padding: 60 becomes 61, which fits within 70 but is cut to 48 with
    // the short widths.
    const std::vector<Case> cases = {
        {14, kLong, 85}, {14, kShort, 63}, {15, kLong, 36}, {15, kShort, 36},
        {29, kLong, 50}, {29, kShort, 50}, {30, kLong, 31}, {30, kShort, 31},
        {60, kLong, 61}, {60, kShort, 48}, {0, kShort, 63},
    };
    for (const Case& c : cases) {
        const std::string title(c.length, 'w');
        // The line breaks must go before the length is taken: 14 characters counted with these
        // three would be 17 and land in the next padding step.
        const std::string padded = PadListTitle(title + "\r\n\n", c.widths);
        // A cut title keeps fewer characters than it had and gets no blanks: 60 with the short
        // widths keeps 48 and adds 0.
        const std::size_t kept = std::min(c.length, c.padded);
        EXPECT_EQ(padded, title.substr(0, kept) + Blanks(c.padded - kept))
            << c.length << " characters, widths " << c.widths.base;
    }
}

TEST(ListTitles, OnlyTheFirst81CharactersCount) {
    // Tabs are no blanks: they stay, but a title starts at the first visible character.
    const std::string tabs(80, '\t');
    // The "a" is character 81 and the last one looked at; the "b" is the 82nd and is lost.
    EXPECT_EQ(MakeListTitle(tabs + "ab", kLong), "a" + Blanks(84));
    // Nothing visible among the first 81: the text is kept as it is, then cut like any other.
    EXPECT_EQ(MakeListTitle(tabs + tabs + "late", kLong), std::string(70, '\t'));
}

TEST(ListTitles, ALongTextGetsTheTitleOfItsBeginning) {
    // Megabytes are never converted for a title: what follows the first 81 characters after
    // the leading blanks and line breaks cannot change it.
    const std::string tail(3 << 20, 'z');
    // Each beginning puts the edge of the 81 characters somewhere else: the 90 tabs fill them
    // completely, while the 5000 blanks are skipped, so that title starts in the tail.
    const std::vector<std::string> beginnings = {
        "Hello\nWorld ",
        std::string(2000, ' ') + "\n\n" + std::string(500, ' ') + "late start ",
        std::string(1000, '\n') + "after breaks ",
        std::string(90, '\t') + "tabs ",
        "ééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé",
        std::string(5000, ' '),
    };
    for (const std::string& beginning : beginnings) {
        // The short text keeps 100 characters of the tail, more than the 81 that count, so both
        // sides see the same ones even when the beginning is all blanks.
        EXPECT_EQ(MakeListTitle(beginning + tail, kLong),
                  MakeListTitle(beginning + tail.substr(0, 100), kLong))
            << beginning.size();
    }
    EXPECT_EQ(MakeListTitle(std::string(3 << 20, ' '), kLong), Blanks(85));
}

TEST(ListTitles, TrimLineBreaksRemovesOnlyTrailingBreaks) {
    EXPECT_EQ(TrimLineBreaks("a\r\nb\n\r\n"), "a\r\nb");
    EXPECT_EQ(TrimLineBreaks("\n\r\n"), "");
    EXPECT_EQ(TrimLineBreaks("none "), "none ");
}

TEST(TextCut, CutsBetweenCharacters) {
    // The euro sign takes three bytes in UTF-8, so a count of 1 must return all three; a count
    // past the end returns the whole text.
    EXPECT_EQ(FirstCharacters("€uro", 1), "€");
    EXPECT_EQ(FirstCharacters("€uro", 10), "€uro");
    EXPECT_EQ(FirstCharacters("abc", 0), "");
}

TEST(RepeatTest, TheSameTextTwiceIsDroppedAndEvery30thRepeatIsAHijack) {
    CapturedRichText rich;
    CaptureState state(rich);
    int hijacks = 0;
    const auto hijack = [&] { ++hijacks; };

    state.capturedText = "same";
    EXPECT_EQ(CheckRepeat(state, true, 1, hijack), 0);
    // The state remembers the last text between calls, so the order of the calls is part of the
    // test. These 60 repeats reach the hijack callback at the 30th and the 60th.
    for (int repeat = 1; repeat <= 60; ++repeat) EXPECT_EQ(CheckRepeat(state, true, 2, hijack), 1);
    EXPECT_EQ(hijacks, 2);

    state.capturedText = "other";
    EXPECT_EQ(CheckRepeat(state, true, 3, hijack), 0);
    state.capturedText = "same";
    EXPECT_EQ(CheckRepeat(state, true, 4, hijack), 0) << "a, b, a is no repeat";

    // "same" is the last text again, so all 30 calls are repeats; with suppression on, a third
    // hijack would be due here.
    for (int repeat = 1; repeat <= 30; ++repeat) CheckRepeat(state, false, 5, hijack);
    EXPECT_EQ(hijacks, 2) << "without duplicate suppression repeats are only dropped";
}

// NextLoopCount gives 0 for a key that differs from the one before and counts up while the key
// stays the same, so each expectation depends on the call before it.
TEST(LoopDetector, KeysDependOnDuplicateSuppression) {
    CapturedRichText rich;
    CaptureState state(rich);
    state.captureKind = "T";
    state.captureSource = "editor";
    const std::string first = "2026-12-15  10:00:01";
    const std::string sameTenSeconds = "2026-12-15  10:00:09";
    const std::string later = "2026-12-15  10:00:10";

    state.capturedText = std::string(1000, 'a') + "tail one";
    EXPECT_EQ(NextLoopCount(state, first, true), 0);
    state.capturedText = std::string(1000, 'a') + "tail two";
    EXPECT_EQ(NextLoopCount(state, first, true), 1) << "only the first 1000 characters count";

    state.capturedText = "text";
    // With suppression off the time counts in steps of ten seconds: 10:00:01 and 10:00:09 share
    // one, while 10:00:10 starts the next although only a second has passed.
    EXPECT_EQ(NextLoopCount(state, first, false), 0);
    EXPECT_EQ(NextLoopCount(state, sameTenSeconds, false), 1);
    EXPECT_EQ(NextLoopCount(state, later, false), 0) << "a new ten-second step";
    state.captureSource = "other program";
    // Text and time are unchanged from the call before; the new source alone makes a new key.
    EXPECT_EQ(NextLoopCount(state, later, false), 0);

    state.captureKind = "I";
    state.captureTitle = "Image 800x600";
    EXPECT_EQ(NextLoopCount(state, first, true), 0);
    EXPECT_EQ(NextLoopCount(state, first, true), 1);
    // Seconds 01 and 09 lie in the same ten-second step, so a picture keyed like the text above
    // would have counted 2 here.
    EXPECT_EQ(NextLoopCount(state, sameTenSeconds, true), 0) << "pictures count per second";
}

}  // namespace
}  // namespace tessaro
