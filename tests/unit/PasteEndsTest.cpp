// When a program's paste of our content is over: requests and completed text transfers of
// several programs at given moments, and which pastes count as over when asked at others.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/x11/PasteEnds.h"

namespace tessaro {
namespace {

using std::chrono::milliseconds;
constexpr WindowId kChromium = 0x400000;
constexpr WindowId kEditor = 0x600000;

struct Step {
    enum Kind { Request, TextTaken, Ask } kind;
    int atMs;
    WindowId requestor = 0;
    // Ask: the requestors whose paste is over then, and the one still being sent something.
    std::set<WindowId> ended = {};
    WindowId serving = 0;
};

Step Request(int atMs, WindowId requestor) {
    return {Step::Request, atMs, requestor};
}
Step Text(int atMs, WindowId requestor) {
    return {Step::TextTaken, atMs, requestor};
}
Step Ask(int atMs, std::set<WindowId> ended, WindowId serving = 0) {
    return {Step::Ask, atMs, 0, std::move(ended), serving};
}

// Chromium's paste as it reaches the owner: the targets, the text, the targets ten times, the
// text again and the targets three times more, within some 16 ms.
std::vector<Step> ChromiumPaste(int startMs) {
    std::vector<Step> steps = {Request(startMs, kChromium), Request(startMs + 1, kChromium),
                               Text(startMs + 1, kChromium)};
    for (int ms : {1, 2, 3, 3, 4, 12, 12, 13, 13, 13})
        steps.push_back(Request(startMs + ms, kChromium));
    steps.push_back(Request(startMs + 13, kChromium));
    steps.push_back(Text(startMs + 13, kChromium));
    for (int ms : {14, 15, 16}) steps.push_back(Request(startMs + ms, kChromium));
    return steps;
}

TEST(PasteEnds, APasteIsOverOnceItsProgramHasBeenQuietAfterTakingText) {
    const int quiet = static_cast<int>(PasteEnds::kQuietTime.count());
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    std::vector<Step> chromium = ChromiumPaste(0);
    chromium.insert(chromium.end(), {Ask(16 + quiet - 1, {}), Ask(16 + quiet, {kChromium}),
                                     // Told once; its later requests begin no paste.
                                     Request(200, kChromium), Ask(1000, {})});
    std::vector<Step> twoPastes = ChromiumPaste(0);
    twoPastes.push_back(Ask(400, {kChromium}));
    for (const Step& step : ChromiumPaste(500)) twoPastes.push_back(step);
    twoPastes.push_back(Ask(516 + quiet, {kChromium}));
    std::vector<Step> beside = {Request(0, kEditor), Text(1, kEditor)};
    for (int ms = 0; ms <= 200; ms += quiet / 3) beside.push_back(Request(ms, kChromium));
    beside.insert(beside.end(), {Ask(1 + quiet, {kEditor}), Ask(1000, {})});
    const Case cases[] = {
        {"Chromium reads the text twice", chromium},
        {"two pastes of Chromium's, each told", twoPastes},
        {"a program asking for the targets all along neither ends nor holds up another's", beside},
        {"asking for the targets alone is no paste", {Request(0, kEditor), Ask(1000, {})}},
        {"a paste being sent something is over only once that is done",
         {Text(0, kEditor), Ask(quiet, {}, kEditor), Ask(quiet + 1, {}),
          Ask(2 * quiet, {kEditor})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasteEnds pastes;
        const auto start = PasteEnds::Clock::now();
        for (const Step& step : c.steps) {
            const auto at = start + milliseconds(step.atMs);
            if (step.kind == Step::Request) pastes.Requested(step.requestor, at);
            if (step.kind == Step::TextTaken) {
                ClipboardFetch fetch;
                fetch.target = FetchedTarget::Text;
                fetch.requestor = step.requestor;
                pastes.TextTaken(fetch, at);
            }
            if (step.kind != Step::Ask) continue;
            std::set<WindowId> ended;
            for (const ClipboardFetch& fetch : pastes.TakeEnded(
                     at, [&](WindowId requestor) { return requestor == step.serving; })) {
                EXPECT_EQ(fetch.target, FetchedTarget::Text);
                EXPECT_TRUE(ended.insert(fetch.requestor).second) << "told twice";
            }
            EXPECT_EQ(ended, step.ended) << "at " << step.atMs << " ms";
            // Nothing under way is never woken for; a paste under way is looked at in time.
            const auto next = pastes.NextEnd();
            if (next) {
                EXPECT_GT(*next, at) << "at " << step.atMs << " ms";
            }
        }
    }
}

}  // namespace
}  // namespace tessaro
