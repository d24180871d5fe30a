// The GUI thread's side of the clipboard reader: changes read on another thread arrive in order,
// one per turn of the event loop, are answered from what was read for them, and those heard
// before the program left are dropped. The reader here is a thread of the test's own that
// hands over what a test script gives it; the real reader is driven against an X server in the
// X11 platform test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake/FakeClipboard.h"
#include "platform/qt/ReadAheadClipboard.h"

namespace tessaro {
namespace {

using Event = ClipboardReader::Event;
using Scope = ClipboardReadScope;

// Each call runs on a thread of its own, as the reader's thread would make it.
class ScriptedReader : public ClipboardReader {
  public:
    void Start(Sink sink, Planner planner) override {
        sink_ = std::move(sink);
        planner_ = std::move(planner);
    }
    void Stop() override { stopped = true; }
    void Watch(unsigned watch) override { watching = watch; }

    void Hear(Event event) {
        std::thread([this, &event] { sink_(std::move(event)); }).join();
    }
    // A change heard of while watching: its text, read by now.
    void HearText(const std::string& text, unsigned watch) {
        Event event;
        event.watch = watch;
        event.snapshot.formats.status = ClipboardReadStatus::Got;
        event.snapshot.formats.value.formats = {ClipboardFormat::Text};
        event.snapshot.text = ClipboardRead<std::string>{ClipboardReadStatus::Got, text};
        Hear(std::move(event));
    }
    void HearOwnerGone(unsigned watch) {
        Event event;
        event.kind = Event::Kind::OwnerGone;
        event.watch = watch;
        Hear(std::move(event));
    }
    // The reader's question before a read; the answer comes when the GUI thread gets to it.
    std::future<Scope> Ask(unsigned watch) {
        return std::async(std::launch::async, [this, watch] { return planner_(watch); });
    }

    unsigned watching = 0;
    bool stopped = false;

  private:
    Sink sink_;
    Planner planner_;
};

class ReadAhead : public ::testing::Test {
  protected:
    ReadAhead() {
        live.Clear(0x99);
        live.SetText("live now");
        clipboard.SetNotificationHandler([this] {
            const ClipboardRead<std::string> text = clipboard.Text(255);
            log.push_back(text.Got() ? text.value : "-");
            return 0L;
        });
        clipboard.SetOwnerGoneHandler([this](unsigned long) { log.push_back("gone"); });
        clipboard.SetReadScopeHandler([this] {
            log.push_back("asked");
            return Scope::Content;
        });
    }

    // The answer to a question of the reader, once the event loop got to it; Nothing when it
    // never came.
    static Scope Answered(std::future<Scope> answer) {
        const bool ready = QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            5000);
        EXPECT_TRUE(ready) << "the reader was never answered";
        return ready ? answer.get() : Scope::Nothing;
    }

    bool Settled(std::size_t entries) {
        return QTest::qWaitFor([&] { return log.size() >= entries; }, 5000);
    }

    FakeClipboard live;
    ScriptedReader reader;
    ReadAheadClipboard clipboard{live, reader};
    std::vector<std::string> log;
};

TEST_F(ReadAhead, ChangesArriveInOrderAnsweredFromWhatWasReadForThem) {
    clipboard.Join();
    ASSERT_EQ(log, std::vector<std::string>{"live now"});
    const unsigned watch = reader.watching;
    ASSERT_NE(watch, 0u);
    reader.HearText("first", watch);
    reader.HearOwnerGone(watch);
    reader.HearText("second", watch);
    EXPECT_EQ(log.size(), 1u) << "nothing runs on the reader's thread";

    ASSERT_TRUE(Settled(4));
    EXPECT_EQ(log, (std::vector<std::string>{"live now", "first", "gone", "second"}));
    // Between notifications the clipboard is read as it is.
    EXPECT_EQ(clipboard.Text(255).value, "live now");
    EXPECT_EQ(clipboard.OwnerWindow(), 0x99u);
}

TEST_F(ReadAhead, OneChangePerTurnOfTheEventLoop) {
    clipboard.Join();
    const unsigned watch = reader.watching;
    for (int i = 0; i < 5; ++i) reader.HearText("copy " + std::to_string(i), watch);
    // A timer due at once fires between two changes: the window paints and answers meanwhile.
    std::size_t handledAtTimer = 0;
    QTimer::singleShot(0, [&] { handledAtTimer = log.size(); });
    ASSERT_TRUE(Settled(6));
    EXPECT_GT(handledAtTimer, 0u);
    EXPECT_LT(handledAtTimer, 6u);
}

TEST_F(ReadAhead, WhatWasHeardBeforeLeavingIsDropped) {
    clipboard.Join();
    const unsigned before = reader.watching;
    reader.HearText("heard, then left", before);
    reader.HearOwnerGone(before);
    clipboard.Leave(0);
    EXPECT_EQ(reader.watching, 0u);
    QTest::qWait(50);
    EXPECT_EQ(log, std::vector<std::string>{"live now"});

    clipboard.Join();
    const unsigned after = reader.watching;
    EXPECT_NE(after, before);
    // Heard under the old watch, arriving after the new join: stale.
    reader.HearText("stale", before);
    reader.HearText("fresh", after);
    ASSERT_TRUE(Settled(3));
    QTest::qWait(50);
    EXPECT_EQ(log, (std::vector<std::string>{"live now", "live now", "fresh"}));
}

TEST_F(ReadAhead, TheReaderIsToldWhatToReadOnlyAfterEverythingHeardBefore) {
    clipboard.Join();
    const unsigned watch = reader.watching;
    reader.HearText("earlier", watch);
    EXPECT_EQ(Answered(reader.Ask(watch)), Scope::Content);
    EXPECT_EQ(log, (std::vector<std::string>{"live now", "earlier", "asked"}));

    // A question from an old watch, or while not joined, is told to read nothing.
    EXPECT_EQ(Answered(reader.Ask(watch + 7)), Scope::Nothing);
    clipboard.Leave(0);
    EXPECT_EQ(Answered(reader.Ask(watch)), Scope::Nothing);
    EXPECT_EQ(log.back(), "asked");
    EXPECT_EQ(log.size(), 3u);
}

TEST(ReadAheadClosing, AReaderWaitingForAnAnswerIsLetGoWhenTheProgramEnds) {
    FakeClipboard live;
    ScriptedReader reader;
    std::future<Scope> answer;
    {
        ReadAheadClipboard clipboard(live, reader);
        clipboard.Join();
        answer = reader.Ask(reader.watching);
        // The event loop never runs: nobody answers before the end.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(reader.stopped);
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(answer.get(), Scope::Nothing);
}

}  // namespace
}  // namespace tessaro
