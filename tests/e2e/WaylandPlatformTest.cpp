// The Wayland clipboard through data control against a real compositor (a headless sway, see
// wayland_gtest.sh): other programs (wl-copy, wl-paste, a source of the test's own) copy and
// paste, the reader and the owner under test hear and serve them.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ClipboardSnapshot.h"
#include "platform/wayland/DataControlSession.h"
#include "platform/wayland/ForeignToplevels.h"
#include "platform/wayland/WaylandClipboardOwner.h"
#include "platform/wayland/WaylandClipboardReader.h"
#include "platform/wayland/WaylandWindowSystem.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowSystem.h"

namespace tessaro {
namespace {

constexpr int kDeadlineMs = 255;
constexpr int kWaitMs = 10000;

// What a program pastes: wl-paste's output for `type` (all of it, as it came).
std::optional<std::string> Paste(const char* type = nullptr) {
    QProcess paste;
    QStringList arguments{"--no-newline"};
    if (type) arguments << "--type" << type;
    paste.start("wl-paste", arguments);
    if (!paste.waitForFinished(kWaitMs) || paste.exitCode() != 0) return std::nullopt;
    return paste.readAllStandardOutput().toStdString();
}

QStringList Types() {
    QProcess list;
    list.start("wl-paste", {"--list-types"});
    list.waitForFinished(kWaitMs);
    return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Copies `text` with wl-copy, which serves it from a process of its own until replaced. (Fed
// through its input: a large text does not fit in one argument.)
void CopyWithWlCopy(const std::string& text) {
    QProcess copy;
    copy.start("wl-copy", QStringList{});
    ASSERT_TRUE(copy.waitForStarted(kWaitMs));
    copy.write(text.data(), static_cast<qint64>(text.size()));
    copy.closeWriteChannel();
    ASSERT_TRUE(copy.waitForFinished(kWaitMs));
}

// The reader's events, as the program's GUI thread would get them.
class HeardEvents {
  public:
    void Start(ClipboardReader& reader, const PublishedReadPermissions& permissions) {
        reader.Start([this](ClipboardReader::Event&& event) { Add(std::move(event)); },
                     permissions);
        reader.Watch(1);
    }
    std::optional<ClipboardReader::Event> Next() {
        std::optional<ClipboardReader::Event> next;
        // None within the bound: the caller's check of the event fails.
        (void)QTest::qWaitFor(
            [&] {
                std::lock_guard lock(mutex_);
                if (events_.empty()) return false;
                next = std::move(events_.front());
                events_.pop_front();
                return true;
            },
            kWaitMs);
        return next;
    }

  private:
    void Add(ClipboardReader::Event&& event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    std::mutex mutex_;
    std::deque<ClipboardReader::Event> events_;
};

// A program of the test's own that offers `types` (each with `text`) on a connection and
// thread of its own, until it is destroyed: then its content goes with it, as when a program
// ends.
class TestSource : public DataSourceHandler {
  public:
    TestSource(std::vector<std::string> types, std::string text)
        : types_(std::move(types)), text_(std::move(text)) {
        thread_ = std::thread([this] { Run(); });
        EXPECT_TRUE(QTest::qWaitFor([this] { return serving_.load(); }, kWaitMs));
    }
    ~TestSource() override {
        stopping_ = true;
        thread_.join();
    }
    void Send(wl_proxy*, const std::string& type, int fd) override {
        const std::string bytes = type == "x-kde-passwordManagerHint" ? "secret" : text_;
        if (write(fd, bytes.data(), bytes.size()) < 0) {
            // The reader went: nothing to hand over.
        }
        close(fd);
    }
    void Cancelled(wl_proxy* source) override {
        session_->DestroySource(source);
        source_ = nullptr;
    }

  private:
    void Run() {
        DataControlSession session;
        session_ = &session;
        source_ = session.CreateSource(types_, *this);
        session.SetSelection(source_);
        session.Roundtrip();
        serving_ = true;
        while (!stopping_) {
            std::vector<pollfd> none;
            session.Wait(none, 50);
        }
        if (source_) session.DestroySource(source_);
        session.Roundtrip();
    }
    std::vector<std::string> types_;
    std::string text_;
    DataControlSession* session_ = nullptr;
    wl_proxy* source_ = nullptr;
    std::atomic<bool> serving_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Our owner and our reader, the reader's events heard as the GUI thread would hear them; the
// reader tells where a copy came from by the compositor's window list (and Xwayland's windows)
// on connections its thread may use.
class WaylandWatch : public ::testing::Test {
  protected:
    WaylandWatch() { heard.Start(reader, permissions); }
    ~WaylandWatch() override { reader.Stop(); }

    ForeignToplevels toplevels;
    WaylandClipboardOwner owner{&toplevels};
    X11Connection x11{X11Connection::Delivery::Owner};
    X11WindowSystem x11Windows{x11};
    WaylandWindowSystem windows{x11Windows, toplevels};
    WaylandClipboardReader reader{owner, kDeadlineMs, windows};
    PublishedReadPermissions permissions;
    HeardEvents heard;
};

TEST(WaylandClipboard, TheCompositorOffersDataControl) {
    ASSERT_TRUE(DataControlOffered());
    DataControlSession session;
    ASSERT_TRUE(session.IsOpen());
    // Debian 12's sway has only the wlroots protocol; a newer compositor the standard one.
    EXPECT_NE(session.Protocol(), nullptr);
}

TEST_F(WaylandWatch, OurContentIsPastedInEachOfItsFormsAndKnownAsOurs) {
    ClipboardContent content;
    content.text = "plain words \xC3\xA9";
    content.rtf = "{\\rtf1 rich}";
    content.html = "<b>rich</b>";
    ASSERT_TRUE(owner.Write(content));
    EXPECT_EQ(Paste(), *content.text);
    EXPECT_EQ(Paste("text/plain;charset=utf-8"), *content.text);
    EXPECT_EQ(Paste("text/html"), *content.html);
    EXPECT_EQ(Paste("text/rtf"), *content.rtf);
    EXPECT_TRUE(Types().contains(WaylandClipboardOwner::kOwnType));

    // Our reader hears of the change and takes it for ours, read in-process.
    auto event = heard.Next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, ClipboardReader::Event::Kind::NewOwner);
    EXPECT_TRUE(event->snapshot.ownedByThisProgram);
    ASSERT_TRUE(event->snapshot.text);
    EXPECT_EQ(event->snapshot.text->value, *content.text);

    // Another program copies: the content is no longer ours.
    CopyWithWlCopy("theirs");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.Owns(); }, kWaitMs));
}

TEST_F(WaylandWatch, AnotherProgramsCopyIsReadWholeAndASecretNotAtAll) {
    // Larger than a pipe holds at once: it is read piece by piece.
    const std::string large(3 << 20, 'w');
    CopyWithWlCopy(large);
    auto event = heard.Next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, ClipboardReader::Event::Kind::NewOwner);
    EXPECT_FALSE(event->snapshot.ownedByThisProgram);
    EXPECT_NE(event->snapshot.owner, 0u);
    ASSERT_TRUE(event->snapshot.text);
    EXPECT_EQ(event->snapshot.text->status, ClipboardReadStatus::Got);
    EXPECT_EQ(event->snapshot.text->value.size(), large.size());

    {
        TestSource secret({"text/plain;charset=utf-8", "x-kde-passwordManagerHint"}, "hunter2");
        event = heard.Next();
        ASSERT_TRUE(event);
        EXPECT_TRUE(event->snapshot.formats.value.markedSecret);
        EXPECT_FALSE(event->snapshot.text);
    }
}

TEST_F(WaylandWatch, NothingIsReadOfACopyMadeInTheExcludedProgramNorWhileCollectingIsOff) {
    // A native terminal has the focus: copies are credited to it, known by its application id.
    QProcess terminal;
    terminal.start("foot", {"--title", "Terminal", "sh"});
    ASSERT_TRUE(terminal.waitForStarted(kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto active = toplevels.Active();
            return active && active->appId == "foot";
        },
        kWaitMs));
    ClipboardReadPermissions footExcluded;
    footExcluded.excludedProgram = "foot";
    ClipboardReadPermissions off;
    off.collecting = false;
    ClipboardReadPermissions mousepadExcluded;
    mousepadExcluded.excludedProgram = "mousepad";
    struct Case {
        const char* name;
        ClipboardReadPermissions permissions;
        bool read;
    };
    const Case cases[] = {
        {"the terminal excluded", footExcluded, false},
        {"collecting off", off, false},
        {"another program excluded", mousepadExcluded, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Published just before the copy: the very next read goes by it.
        permissions.Publish(c.permissions);
        const std::string text = std::string("copied with ") + c.name;
        CopyWithWlCopy(text);
        const auto event = heard.Next();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, ClipboardReader::Event::Kind::NewOwner);
        EXPECT_EQ(event->snapshot.formats.status,
                  c.read ? ClipboardReadStatus::Got : ClipboardReadStatus::NoAnswer);
        EXPECT_EQ(event->snapshot.text.has_value(), c.read);
        if (c.read && event->snapshot.text) {
            EXPECT_EQ(event->snapshot.text->value, text);
        }
    }
    terminal.kill();
    terminal.waitForFinished();
}

TEST_F(WaylandWatch, AContentWhoseProgramEndedIsTakenOverUnlessSomeoneCopiedSince) {
    ClipboardContent kept;
    kept.text = "the stored clip";

    // The program ends: the clipboard is empty, which the reader reports as its owner gone.
    { TestSource program({"text/plain;charset=utf-8"}, "short-lived"); }
    auto event = heard.Next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, ClipboardReader::Event::Kind::NewOwner);
    event = heard.Next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, ClipboardReader::Event::Kind::OwnerGone);
    owner.TakeOver(kept, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Idle(); }, kWaitMs));
    EXPECT_EQ(Paste(), *kept.text);

    // Someone copied after the program ended and before the take-over came to be decided: what
    // they copied stays.
    { TestSource program({"text/plain;charset=utf-8"}, "short-lived"); }
    CopyWithWlCopy("copied since");
    owner.TakeOver(kept, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Idle(); }, kWaitMs));
    EXPECT_EQ(Paste(), "copied since");
}

TEST(WaylandClipboard, AProgramsPasteIsReportedOnceForEachContent) {
    WaylandClipboardOwner owner;
    std::vector<ClipboardFetch> fetches;
    owner.SetFetchHandler([&](const ClipboardFetch& fetch) { fetches.push_back(fetch); });
    ClipboardContent content;
    content.text = "list item";
    ASSERT_TRUE(owner.Write(content));
    // Pasted well after the moments in which clipboard managers copy, twice.
    QTest::qWait(2 * WaylandClipboardOwner::kManagerCopyWindow.count());
    EXPECT_EQ(Paste(), "list item");
    EXPECT_EQ(Paste(), "list item");
    const auto pastes = [&] {
        return std::count_if(fetches.begin(), fetches.end(),
                             [](const ClipboardFetch& f) { return f.pasteWithoutKey; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.size() >= 2 && pastes() >= 1; }, kWaitMs));
    EXPECT_EQ(pastes(), 1);
    EXPECT_EQ(fetches.front().target, FetchedTarget::Text);

    // The next content is pasted: one more paste.
    content.text = "next item";
    ASSERT_TRUE(owner.Write(content));
    QTest::qWait(2 * WaylandClipboardOwner::kManagerCopyWindow.count());
    EXPECT_EQ(Paste(), "next item");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pastes() == 2; }, kWaitMs));
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
