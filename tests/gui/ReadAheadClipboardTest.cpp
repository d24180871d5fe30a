// The GUI thread's side of the clipboard reader: changes read on another thread arrive in order,
// one per turn of the event loop, are answered from what was read for them, and those heard
// before the program left are dropped; the permissions given reach the reader's thread at once,
// and a reader far ahead waits for room. The reader here is a thread of the test's own that
// hands over what a test script gives it; the real reader is driven against an X server in the
// X11 platform test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake/FakeClipboard.h"
#include "platform/qt/ReadAheadClipboard.h"

namespace tessaro {
namespace {

using Event = ClipboardReader::Event;

// Each call runs on a thread of its own, as the reader's thread would make it.
class ScriptedReader : public ClipboardReader {
  public:
    void Start(Sink sink, const PublishedReadPermissions& permissions) override {
        sink_ = std::move(sink);
        permissions_ = &permissions;
    }
    void Stop() override { stopped = true; }
    void Watch(unsigned watch) override { watching = watch; }

    void Hear(Event event) {
        std::thread([this, &event] { sink_(std::move(event)); }).join();
    }
    // A change heard of while watching: its text, read by now.
    void HearText(const std::string& text, unsigned watch) { Hear(TextEvent(text, watch)); }
    static Event TextEvent(const std::string& text, unsigned watch) {
        Event event;
        event.watch = watch;
        event.snapshot.formats.status = ClipboardReadStatus::Got;
        event.snapshot.formats.value.formats = {ClipboardFormat::Text};
        event.snapshot.text = ClipboardRead<std::string>{ClipboardReadStatus::Got, text};
        return event;
    }
    // Hands `event` over from a thread of its own, which is at the hand-over when this returns;
    // tells, once the handing over has returned, how many notifications the GUI thread had
    // handled by then.
    std::future<int> HearInTheBackground(Event event, const std::atomic<int>& handled) {
        std::promise<void> handing;
        std::future<void> atTheHandOver = handing.get_future();
        std::future<int> handedOver = std::async(
            std::launch::async,
            [this, &handled, handing = std::move(handing), event = std::move(event)]() mutable {
                handing.set_value();
                sink_(std::move(event));
                return handled.load();
            });
        atTheHandOver.wait();
        return handedOver;
    }
    void HearOwnerGone(unsigned watch) {
        Event event;
        event.kind = Event::Kind::OwnerGone;
        event.watch = watch;
        Hear(std::move(event));
    }
    // The permissions a read decided now on the reader's thread goes by.
    ClipboardReadPermissions PermittedNow() {
        return std::async(std::launch::async, [this] { return permissions_->Current(); }).get();
    }

    unsigned watching = 0;
    bool stopped = false;

  private:
    Sink sink_;
    const PublishedReadPermissions* permissions_ = nullptr;
};

class ReadAhead : public ::testing::Test {
  protected:
    ReadAhead() {
        live.Clear(0x99);
        live.SetText("live now");
        clipboard.SetNotificationHandler([this] {
            const ClipboardRead<std::string> text = clipboard.Text(255);
            log.push_back(text.Got() ? text.value.substr(0, 40) : "-");
            ++handled;
            return 0L;
        });
        clipboard.SetOwnerGoneHandler([this](unsigned long) { log.push_back("gone"); });
    }

    // The value of `future` once the event loop has run until it is there; `otherwise` when it
    // never comes.
    template <typename T>
    static T Once(std::future<T>& future, T otherwise) {
        const bool ready = QTest::qWaitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            5000);
        EXPECT_TRUE(ready) << "the reader's thread never got on";
        return ready ? future.get() : otherwise;
    }

    bool Settled(std::size_t entries) {
        return QTest::qWaitFor([&] { return log.size() >= entries; }, 5000);
    }

    FakeClipboard live;
    ScriptedReader reader;
    ReadAheadClipboard clipboard{live, reader};
    std::vector<std::string> log;
    // Notifications handled so far; read on the reader's thread too.
    std::atomic<int> handled{0};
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

TEST_F(ReadAhead, TheReaderGoesByThePermissionsLastGivenWithoutWaitingForTheGuiThread) {
    clipboard.Join();
    const unsigned watch = reader.watching;
    EXPECT_TRUE(reader.PermittedNow().collecting) << "nothing is held back before it is said";
    // Changes the GUI thread has not got to yet do not hold up what the reader decides next.
    reader.HearText("earlier", watch);
    ClipboardReadPermissions permissions;
    permissions.collecting = false;
    clipboard.PermitReads(permissions);
    EXPECT_FALSE(reader.PermittedNow().collecting);
    permissions = ClipboardReadPermissions{};
    permissions.excludedProgram = "keepassxc";
    permissions.richText = false;
    clipboard.PermitReads(permissions);
    const ClipboardReadPermissions now = reader.PermittedNow();
    EXPECT_TRUE(now.collecting);
    EXPECT_EQ(now.excludedProgram, "keepassxc");
    EXPECT_FALSE(now.richText);
    EXPECT_EQ(log, std::vector<std::string>{"live now"});

    ASSERT_TRUE(Settled(2));
    EXPECT_EQ(log.back(), "earlier");
}

TEST_F(ReadAhead, AReaderFarAheadWaitsUntilTheGuiThreadHasTakenSome) {
    struct Case {
        const char* name;
        std::vector<std::string> ahead;  // read, and not yet handled
    };
    const std::vector<Case> cases = {
        {"one of the largest contents", {std::string(kLargestClipboardText, 'x')}},
        {"a long burst of small ones", std::vector<std::string>(256, "small")},
    };
    clipboard.Join();
    const unsigned watch = reader.watching;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = handled;
        // So far it never waits: the handing over returns while the GUI thread is elsewhere.
        for (const std::string& text : c.ahead) reader.HearText(text, watch);
        std::future<int> next =
            reader.HearInTheBackground(ScriptedReader::TextEvent("after them", watch), handled);

        // Handed over only once the window had taken one of them.
        EXPECT_GT(Once(next, 0), before);
        const int all = before + static_cast<int>(c.ahead.size()) + 1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return handled == all; }, 5000));
        EXPECT_EQ(log.back(), "after them");
    }
}

TEST(ReadAheadClosing, AReaderWaitingForRoomIsLetGoWhenTheProgramEnds) {
    FakeClipboard live;
    ScriptedReader reader;
    std::atomic<int> handled{0};
    std::future<int> waiting;
    {
        ReadAheadClipboard clipboard(live, reader);
        clipboard.Join();
        reader.HearText(std::string(kLargestClipboardText, 'x'), reader.watching);
        waiting =
            reader.HearInTheBackground(ScriptedReader::TextEvent("more", reader.watching), handled);
        // The event loop never runs: nobody takes anything before the end.
    }
    EXPECT_TRUE(reader.stopped);
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(waiting.get(), 0);
}

}  // namespace
}  // namespace tessaro
