// The X11 clipboard, its reader thread and the window services against a real X server: another
// process (xclip, or our clipboard_owner helper) owns the clipboard, or we own it and xclip
// reads it. Runs under its own Xvfb with a window manager (x11_gtest.sh).
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/helpers/SelectionRequestor.h"
#include "platform/mime/MimeClipboard.h"
#include "platform/qt/ReadAheadClipboard.h"
#include "platform/x11/DisplayLoss.h"
#include "platform/x11/X11ClipboardOwner.h"
#include "platform/x11/X11ClipboardReader.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Selection.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/TestHome.h"

// Xlib's headers after Qt's: their macros would break Qt's.
#include <X11/Xlib.h>
#include <X11/extensions/xfixeswire.h>
#include <sys/socket.h>
// Names of Xlib's macros that this file uses for its own things.
#undef Status
#undef Bool

namespace tessaro {
namespace {

using Status = ClipboardReadStatus;
constexpr int kDeadlineMs = 255;
constexpr int kWaitMs = 10000;
constexpr unsigned long kCurrentTime = test::SelectionRequestor::kCurrentTime;

std::string CanonicalPath(const QString& path) {
    return QFileInfo(path).canonicalFilePath().toStdString();
}

QImage Pattern(int width, int height, bool noisy) {
    QImage picture(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, noisy ? (seed >> 8) : qRgb(x % 256, y % 256, 128));
        }
    }
    return picture;
}

std::string Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes.toStdString();
}

ClipboardContent TextContent(const std::string& text) {
    ClipboardContent content;
    content.text = text;
    return content;
}

std::set<std::string> Lines(const std::string& text) {
    std::set<std::string> lines;
    for (const QString& line : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts))
        lines.insert(line.toStdString());
    return lines;
}

// An XFixes notice that a selection changed, as it comes over the wire (Qt hands its event
// filters the raw events of its connection).
struct WireSelectionNotice {
    std::uint8_t type;
    std::uint8_t subtype;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t owner;
    std::uint32_t selection;
    std::uint32_t timestamp;
    std::uint32_t selectionTimestamp;
};

// Counts the notices Qt's own connection gets that `owner` took a selection. Qt makes the time
// of such a notice its own and names that time in the requests it sends next, as it would in a
// paste that follows the change.
class QtHearsOfOwner : public QAbstractNativeEventFilter {
  public:
    QtHearsOfOwner(int xfixesEventBase, WindowId owner)
        : noticeType_(xfixesEventBase + XFixesSelectionNotify), owner_(owner) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~QtHearsOfOwner() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* notice = static_cast<const WireSelectionNotice*>(message);
        // The high bit marks an event sent by another client.
        if ((notice->type & 0x7F) == noticeType_ && notice->owner == owner_) ++heard;
        return false;
    }

    int heard = 0;

  private:
    int noticeType_;
    WindowId owner_;
};

// A notification handler that notes the text each change gave, or "no answer" when its owner
// did not answer or nothing was read for it.
ClipboardMonitor::NotificationHandler NoteWhatWasRead(ReadAheadClipboard& clipboard,
                                                      std::vector<std::string>& notes) {
    return [&clipboard, &notes] {
        const ClipboardRead<ClipboardFormats> formats = clipboard.Formats(kDeadlineMs);
        notes.push_back(formats.status == Status::NoAnswer ? "no answer"
                                                           : clipboard.Text(kDeadlineMs).value);
        return 0L;
    };
}

// The windows the helper made, as it reports them.
struct HelperWindows {
    WindowId owner = 0;
    WindowId window = 0;
    WindowId dialog = 0;
};

class X11Platform : public ::testing::Test {
  protected:
    X11Platform() {
        // Each notification notes what the clipboard held for it.
        monitor.SetNotificationHandler([this] {
            const ClipboardRead<std::string> text = monitor.Text(kDeadlineMs);
            seen.push_back(text.Got() ? text.value : "-");
            return ++notifications;
        });
        monitor.SetOwnerGoneHandler([this](unsigned long) { seen.push_back("gone"); });
    }
    ~X11Platform() override {
        for (auto& process : processes) {
            process->kill();
            process->waitForFinished();
        }
    }

    void SetUp() override {
        ASSERT_TRUE(connection.IsOpen()) << "no X display";
        ASSERT_GE(connection.XFixesEventBase(), 0);
        ASSERT_FALSE(xclip.empty()) << "xclip is not installed";
    }

    std::string File(const std::string& content) {
        const QString path = folder.filePath(QString::number(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path.toStdString();
    }

    QProcess& Start(const std::string& program, const QStringList& arguments) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        process.start(QString::fromStdString(program), arguments);
        EXPECT_TRUE(process.waitForStarted()) << program;
        return process;
    }

    // xclip stays in the foreground as the owner until another program takes the clipboard.
    WindowId StartXclip(const std::string& target, const std::string& content) {
        const WindowId before = clipboard.OwnerWindow();
        Start(xclip, {"-quiet", "-selection", "clipboard", "-t", QString::fromStdString(target),
                      "-i", QString::fromStdString(File(content))});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return clipboard.OwnerWindow() != before && clipboard.OwnerWindow() != 0; },
            kWaitMs))
            << "xclip did not take the clipboard";
        return clipboard.OwnerWindow();
    }

    HelperWindows StartHelper(QStringList arguments,
                              const std::vector<std::pair<std::string, std::string>>& offers) {
        for (const auto& [target, content] : offers)
            arguments << QString::fromStdString(target + "=" + File(content));
        QProcess& helper = Start(helperPath.toStdString(), arguments);
        HelperWindows windows;
        if (!helper.waitForReadyRead(kWaitMs)) {
            ADD_FAILURE() << "clipboard_owner did not start: "
                          << helper.readAllStandardError().toStdString();
            return windows;
        }
        const QStringList words = QString::fromUtf8(helper.readLine()).split(' ');
        if (words.size() == 6) {
            windows.owner = words[1].toULongLong();
            windows.window = words[3].toULongLong();
            windows.dialog = words[5].toULongLong();
        }
        EXPECT_EQ(clipboard.OwnerWindow(), windows.owner);
        return windows;
    }

    // xclip reading the clipboard, in the background.
    QProcess& StartReading(const std::string& target) {
        return Start(xclip,
                     {"-o", "-selection", "clipboard", "-t", QString::fromStdString(target)});
    }
    // What the reader printed; nothing when it got nothing.
    std::optional<std::string> ReadOutput(QProcess& reader) {
        const bool ended =
            QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, kWaitMs);
        EXPECT_TRUE(ended) << "xclip did not end";
        if (!ended || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
            return std::nullopt;
        return reader.readAllStandardOutput().toStdString();
    }
    std::optional<std::string> XclipRead(const std::string& target) {
        return ReadOutput(StartReading(target));
    }

    // Every notification the server has sent so far has been read and delivered: the reader
    // hears of them by the owner round trip, reads each within a few milliseconds (the owners
    // here answer at once), and the event loop hands them over.
    void Settle() {
        clipboard.OwnerWindow();
        QTest::qWait(150);
    }

    X11Connection connection;
    X11ClipboardOwner owner;
    X11Selection selection{connection, owner};
    MimeClipboard clipboard{selection};
    X11ClipboardReader reader{owner, kDeadlineMs};
    ReadAheadClipboard monitor{clipboard, reader};
    X11WindowSystem windows{connection};
    int notifications = 0;
    // What each notification read ("-": no text), and "gone" for each owner that went away.
    std::vector<std::string> seen;

    QTemporaryDir folder;
    int files = 0;
    std::vector<std::unique_ptr<QProcess>> processes;
    const std::string xclip = QStandardPaths::findExecutable("xclip").toStdString();
    const QString helperPath = QCoreApplication::applicationDirPath() + "/clipboard_owner";
};

TEST_F(X11Platform, TextIsReadBackExactlyWhateverTheTarget) {
    struct Case {
        std::string target;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"UTF8_STRING", "Grüße €\nzweite Zeile\t!", "Grüße €\nzweite Zeile\t!"},
        {"text/plain;charset=utf-8", "Grüße € ☃", "Grüße € ☃"},
        {"text/plain", "Grüße €", "Grüße €"},
        {"STRING",
         "Gr\xFC\xDF"
         "e",
         "Grüße"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        StartXclip(c.target, c.bytes);
        const auto formats = clipboard.Formats(kDeadlineMs);
        ASSERT_TRUE(formats.Got());
        EXPECT_EQ(PriorityClipboardFormat(formats.value, {ClipboardFormat::Text}), 1);
        const auto text = clipboard.Text(kDeadlineMs);
        ASSERT_TRUE(text.Got());
        EXPECT_EQ(text.value, c.text);
    }
}

TEST_F(X11Platform, RichTextIsOfferedAsRtfAndIsNoText) {
    const std::string rtf = "{\\rtf1\\ansi{\\b Fett} \\u8364? Euro}";
    StartXclip("text/rtf", rtf);
    const auto formats = clipboard.Formats(kDeadlineMs);
    ASSERT_TRUE(formats.Got());
    EXPECT_EQ(formats.value.formats, std::vector<ClipboardFormat>{ClipboardFormat::RichText});
    EXPECT_EQ(PriorityClipboardFormat(formats.value, {ClipboardFormat::Text}), -1);
    EXPECT_EQ(clipboard.RichText(kDeadlineMs).value, rtf);
    EXPECT_EQ(clipboard.Text(kDeadlineMs).status, Status::NotOffered);
}

TEST_F(X11Platform, HtmlCopiedFromFirefoxNamesThePageInSourceUrl) {
    const std::string html =
        "<meta http-equiv=\"content-type\" content=\"text/html; "
        "charset=utf-8\"><b>Grüße</b> aus dem Netz";
    StartHelper({}, {{"text/html", html},
                     {"text/x-moz-url-priv", test::Utf16Le(u"https://example.org/seite?x=1&ä=2")},
                     {"UTF8_STRING", "Grüße aus dem Netz"}});
    const auto read = clipboard.Html(kDeadlineMs);
    ASSERT_TRUE(read.Got());
    const std::string& format = read.value;
    const std::size_t key = format.find("SourceURL:");
    ASSERT_NE(key, std::string::npos) << format;
    EXPECT_EQ(format.substr(key + 10, format.find("<html><body>") - key - 10),
              "https://example.org/seite?x=1&ä=2\r\n");
    EXPECT_NE(format.find("<!--StartFragment-->" + html + "<!--EndFragment-->"), std::string::npos);
    EXPECT_EQ(clipboard.Text(kDeadlineMs).value, "Grüße aus dem Netz");
}

TEST_F(X11Platform, PicturesAreDecodedToTheirSize) {
    const QImage picture = Pattern(640, 480, false);
    for (const char* format : {"PNG", "BMP", "JPEG"}) {
        SCOPED_TRACE(format);
        StartXclip("image/" + QString(format).toLower().toStdString(), Encoded(picture, format));
        const auto formats = clipboard.Formats(kDeadlineMs);
        ASSERT_TRUE(formats.Got());
        EXPECT_EQ(formats.value.formats, std::vector<ClipboardFormat>{ClipboardFormat::Picture});
        const auto read = clipboard.Picture(kDeadlineMs);
        ASSERT_TRUE(read.Got());
        EXPECT_EQ(read.value.size(), QSize(640, 480));
    }
}

TEST_F(X11Platform, LargeDataArrivesInIncrementsAndWhole) {
    std::string text;
    for (int i = 0; text.size() < 1000000; ++i) text += "Zeile " + std::to_string(i) + " äöü €\n";
    const QImage noise = Pattern(700, 500, true);
    const std::string png = Encoded(noise, "PNG");
    ASSERT_GT(png.size(), 1000000u);
    StartHelper({"--incr", "65536"}, {{"UTF8_STRING", text}, {"image/png", png}});

    const auto read = clipboard.Text(5000);
    ASSERT_TRUE(read.Got());
    EXPECT_EQ(read.value.size(), text.size());
    EXPECT_TRUE(read.value == text);
    const auto picture = clipboard.Picture(5000);
    ASSERT_TRUE(picture.Got());
    EXPECT_EQ(picture.value.convertToFormat(QImage::Format_RGB32), noise);
}

// Data over the reader's limit is refused with the size the owner offered and never taken
// whole, whether it comes in one property or in pieces (announced, or not).
TEST_F(X11Platform, DataOverTheLimitIsRefusedWithItsSize) {
    const std::string text(300000, 'x');
    struct Case {
        QStringList options;
        std::uint64_t offered;  // 0: the owner does not tell
    };
    const std::vector<Case> cases = {
        {{}, text.size()},
        {{"--incr", "65536"}, text.size()},
        {{"--incr", "65536", "--no-size"}, 0},
    };
    for (const Case& c : cases) {
        StartHelper(c.options, {{"UTF8_STRING", text}});
        TargetData data;
        EXPECT_EQ(selection.Data("UTF8_STRING",
                                 std::chrono::steady_clock::now() + std::chrono::seconds(5), 100000,
                                 data),
                  Status::TooLarge)
            << c.options.join(' ').toStdString();
        EXPECT_EQ(data.offeredBytes, c.offered) << c.options.join(' ').toStdString();
        EXPECT_TRUE(data.bytes.empty());
        // The same data within the limit comes whole.
        EXPECT_EQ(selection.Data("UTF8_STRING",
                                 std::chrono::steady_clock::now() + std::chrono::seconds(5),
                                 text.size(), data),
                  Status::Got);
        EXPECT_EQ(data.bytes.size(), text.size());
    }
}

TEST_F(X11Platform, TheMonitorNotifiesOncePerJoinAndPerChangeAndNeverAfterLeaving) {
    EXPECT_EQ(monitor.Join(), 0u);
    EXPECT_EQ(notifications, 1);

    for (const std::string text : {"eins", "zwei", "drei"}) {
        const int before = notifications;
        StartXclip("UTF8_STRING", text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return notifications > before; }, kWaitMs));
        Settle();
        EXPECT_EQ(notifications, before + 1) << text;
        EXPECT_EQ(clipboard.Text(kDeadlineMs).value, text);
    }

    // The owner exits and takes the content with it: no copy, no notification, but word that
    // it went, after the copies.
    processes.back()->kill();
    processes.back()->waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 5; }, kWaitMs));
    Settle();
    EXPECT_EQ(notifications, 4);
    // The first is the joining one, with whatever the clipboard held before.
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()),
              (std::vector<std::string>{"eins", "zwei", "drei", "gone"}));
    EXPECT_EQ(clipboard.Formats(kDeadlineMs).value.formats.size(), 0u);

    monitor.Leave(0);
    StartXclip("UTF8_STRING", "unbemerkt");
    Settle();
    EXPECT_EQ(notifications, 4);

    monitor.Join();
    EXPECT_EQ(notifications, 5);
    StartXclip("UTF8_STRING", "wieder da");
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifications == 6; }, kWaitMs));
}

TEST_F(X11Platform, OwnersQueuedWhileTheReaderWaitsGiveOneNotificationForTheNewest) {
    // A reader that waits long for a silent owner: the burst comes and goes meanwhile.
    X11ClipboardReader patientReader{owner, 2000};
    ReadAheadClipboard patient{clipboard, patientReader};
    std::vector<std::string> texts;
    patient.SetNotificationHandler(NoteWhatWasRead(patient, texts));
    patient.Join();
    StartHelper({"--silent"}, {{"UTF8_STRING", "nie"}});
    QProcess& silent = *processes.back();
    // The reader waits for the silent owner once its request has reached it: on a busy machine
    // the reader's thread may come to the read only after the burst below has begun, and would
    // then read the burst instead.
    std::string ignored;
    while (ignored.find("ignored") == std::string::npos && silent.waitForReadyRead(kWaitMs))
        ignored += silent.readAll().toStdString();
    ASSERT_NE(ignored.find("ignored"), std::string::npos) << ignored;
    QProcess& burst =
        Start(helperPath.toStdString(),
              {"--burst", "20", "0", QString::fromStdString("UTF8_STRING=" + File("Kopie"))});
    std::string output;
    while (output.find("burst done") == std::string::npos && burst.waitForReadyRead(kWaitMs))
        output += burst.readAll().toStdString();
    ASSERT_NE(output.find("burst done"), std::string::npos) << output;

    ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() >= 3; }, kWaitMs));
    Settle();
    // After the joining one: the silent owner, given up on, then the burst's last copy only.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()),
              (std::vector<std::string>{"no answer", "Kopie 20"}));
    // A later owner is the newest again.
    StartXclip("UTF8_STRING", "danach");
    EXPECT_TRUE(QTest::qWaitFor([&] { return texts.size() == 4; }, kWaitMs));
    EXPECT_EQ(texts.back(), "danach");
}

int Occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// What a helper printed until `line` had come `count` times (or the wait gave up). The GUI
// thread only waits meanwhile: its event loop does not turn.
std::string OutputUntil(QProcess& helper, const std::string& line, int count) {
    std::string output;
    while (Occurrences(output, line) < count && helper.waitForReadyRead(kWaitMs))
        output += helper.readAll().toStdString();
    return output;
}

TEST_F(X11Platform, EachCopyIsReadWhileTheGuiThreadIsStillBusy) {
    monitor.Join();
    const int joined = notifications;
    // A program that copies its text again each time it has been read: five copies, each only
    // once the one before has been read.
    StartHelper({"--retake", "4"}, {{"UTF8_STRING", "noch einmal"}});
    const std::string served = OutputUntil(*processes.back(), "served UTF8_STRING", 5);
    EXPECT_EQ(Occurrences(served, "served UTF8_STRING"), 5)
        << "the reader waited for the GUI thread: " << served;
    EXPECT_EQ(notifications, joined) << "nothing was handled meanwhile";

    // The GUI thread gets to them afterwards, each with what was read for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifications == joined + 5; }, kWaitMs));
    EXPECT_EQ(std::vector<std::string>(seen.end() - 5, seen.end()),
              std::vector<std::string>(5, "noch einmal"));
}

TEST_F(X11Platform, TheReaderReadsNothingWhileCollectingIsOffNorOfTheExcludedProgram) {
    std::vector<std::string> found;
    monitor.SetNotificationHandler(NoteWhatWasRead(monitor, found));
    monitor.Join();
    found.clear();
    ClipboardReadPermissions off;
    off.collecting = false;
    ClipboardReadPermissions vaultExcluded;
    vaultExcluded.excludedProgram = "clipboard_owner";
    ClipboardReadPermissions otherExcluded;
    otherExcluded.excludedProgram = "xclip";
    struct Case {
        const char* name;
        ClipboardReadPermissions permissions;
        const char* window;  // the active window the copy is made in, by clipboard_owner
        bool read;
    };
    const Case cases[] = {
        {"collecting off", off, "Notizen", false},
        {"copied in the excluded program", vaultExcluded, "Tresor", false},
        {"another program excluded", otherExcluded, "Notizen", true},
        {"nothing excluded", ClipboardReadPermissions{}, "Tresor", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Given just before the copy: the very next read goes by it.
        monitor.PermitReads(c.permissions);
        const std::string text = std::string("kopiert in ") + c.window;
        StartHelper({"--title", c.window, "--active"}, {{"UTF8_STRING", text}});
        QProcess& program = *processes.back();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !found.empty(); }, kWaitMs));
        EXPECT_EQ(found.back(), c.read ? text : "no answer");
        // The owner writes its line before it answers: a read would have left it by now.
        program.waitForReadyRead(0);
        EXPECT_EQ(program.readAll().toStdString().find("served") != std::string::npos, c.read);
        found.clear();
    }
}

TEST_F(X11Platform, EventsThatKeepComingLeaveTheEventLoopItsTurns) {
    _XDisplay* display = connection.Handle();
    const unsigned long window =
        XCreateSimpleWindow(display, connection.Root(), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const unsigned long property = connection.Atom("TESSARO_STREAM");
    const unsigned long type = connection.Atom("STRING");
    // Each change is seen by the server before the handler returns, so its event is queued by
    // then: the stream never pauses on its own.
    const auto change = [&] {
        XChangeProperty(display, window, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>("x"), 1);
        XSync(display, 0);
    };
    constexpr int kStream = 500;
    int events = 0;
    int eventsAtTurn = -1;
    // Ends the turn's call if it has not run by the end of the test.
    QObject turnContext;
    const int handler = connection.AddEventHandler([&](const XEvent& event) {
        if (event.type != PropertyNotify || event.xproperty.window != window) return;
        if (++events == 10) QTimer::singleShot(0, &turnContext, [&] { eventsAtTurn = events; });
        if (events < kStream) change();
    });
    change();
    connection.DispatchSoon();

    EXPECT_TRUE(QTest::qWaitFor([&] { return events == kStream; }, kWaitMs));
    EXPECT_GE(eventsAtTurn, 10);
    EXPECT_LT(eventsAtTurn, kStream) << "the stream kept the event loop from its other work";
    connection.RemoveEventHandler(handler);
    XDestroyWindow(display, window);
    XSync(display, 0);
}

TEST_F(X11Platform, ASilentOwnerGetsNoAnswerWhileTheWindowGoesOnAndTheNextOwnerIsRead) {
    monitor.Join();
    std::vector<Status> readsInNotification;
    monitor.SetNotificationHandler([&] {
        readsInNotification.push_back(monitor.Formats(kDeadlineMs).status);
        return 0L;
    });
    // Counts the turns of the event loop while the owner is waited for.
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start(5);
    StartHelper({"--silent"}, {{"UTF8_STRING", "nie"}});
    const int turnsAtCopy = turns;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readsInNotification.empty(); }, kWaitMs));
    EXPECT_EQ(readsInNotification.front(), Status::NoAnswer);
    // Nothing waited on the GUI thread: the loop turned while the reader waited out the owner.
    EXPECT_GE(turns - turnsAtCopy, 3);
    EXPECT_EQ(clipboard.Formats(kDeadlineMs).status, Status::NoAnswer);
    EXPECT_EQ(clipboard.Text(kDeadlineMs).status, Status::NoAnswer);
    EXPECT_EQ(clipboard.Picture(kDeadlineMs).status, Status::NoAnswer);

    StartXclip("UTF8_STRING", "antwortet");
    ASSERT_TRUE(QTest::qWaitFor([&] { return readsInNotification.size() == 2; }, kWaitMs));
    EXPECT_EQ(readsInNotification.back(), Status::Got);
    EXPECT_EQ(clipboard.Text(kDeadlineMs).value, "antwortet");
}

TEST_F(X11Platform, TheOwnersProgramFileComesFromTheServer) {
    StartXclip("UTF8_STRING", "von xclip");
    EXPECT_EQ(windows.ProgramFileOfWindow(clipboard.OwnerWindow()),
              CanonicalPath(QString::fromStdString(xclip)));

    const HelperWindows helper = StartHelper({}, {{"UTF8_STRING", "vom Helfer"}});
    EXPECT_EQ(windows.ProgramFileOfWindow(helper.owner), CanonicalPath(helperPath));
    EXPECT_EQ(windows.ProgramFileOfWindow(0), "");
}

TEST_F(X11Platform, WindowsTitlesAndOwnersOfTheDesktop) {
    const std::string title = "Tessaro Probe Grüße €";
    const HelperWindows helper =
        StartHelper({"--title", QString::fromStdString(title), "--dialog", "Dialog Grüße"},
                    {{"UTF8_STRING", "aus dem Fenster"}});
    ASSERT_NE(helper.window, 0u);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<WindowId> all = windows.TopLevelWindows();
            return std::count(all.begin(), all.end(), helper.window) == 1 &&
                   std::count(all.begin(), all.end(), helper.dialog) == 1;
        },
        kWaitMs))
        << "the window manager did not list the windows";
    EXPECT_EQ(windows.WindowTitle(helper.window), title);
    EXPECT_EQ(windows.WindowTitle(helper.dialog), "Dialog Grüße");
    EXPECT_EQ(windows.WindowTitle(helper.owner), "");

    EXPECT_EQ(windows.RootOwner(helper.dialog), helper.window);
    EXPECT_EQ(windows.RootOwner(helper.owner), helper.window);
    EXPECT_EQ(windows.RootOwner(helper.window), helper.window);
    EXPECT_EQ(windows.ProgramFileOfWindow(helper.dialog), CanonicalPath(helperPath));

    // The window manager activates the newest window.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const WindowId active = windows.ForegroundWindow();
            return active == helper.window || active == helper.dialog;
        },
        kWaitMs));

    QProcess& helperProcess = *processes.back();
    helperProcess.kill();
    helperProcess.waitForFinished();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return windows.WindowTitle(helper.window).empty(); }, kWaitMs));
    EXPECT_EQ(windows.RootOwner(helper.dialog), 0u);
    EXPECT_EQ(windows.ProgramFileOfWindow(helper.window), "");
}

TEST_F(X11Platform, WhatThisProgramCopiedIsReadWithoutAskingTheServer) {
    monitor.Join();
    const int before = notifications;
    // Qt claims the clipboard with the server time of the last event it saw; a test without
    // windows may have seen none since the last change, and then the claim fails. A property
    // change of its own window brings it a fresh time.
    QWindow probe;
    probe.create();
    int round = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            probe.setTitle(QString::number(++round));
            QGuiApplication::clipboard()->setText(QStringLiteral("Eigener Text ü"));
            return clipboard.OwnedByThisProgram();
        },
        kWaitMs));
    EXPECT_EQ(clipboard.Text(kDeadlineMs).value, "Eigener Text ü");
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifications == before + 1; }, kWaitMs));
    Settle();
    EXPECT_EQ(notifications, before + 1);
    // The reader leaves Qt's content to the GUI thread, which reads it when the notification asks.
    EXPECT_EQ(seen.back(), "Eigener Text ü");

    StartXclip("UTF8_STRING", "fremd");
    EXPECT_FALSE(clipboard.OwnedByThisProgram());
    EXPECT_EQ(clipboard.Text(kDeadlineMs).value, "fremd");
}

TEST_F(X11Platform, WrittenTextAndRichTextAreOfferedUnderTheirTargetsOnly) {
    const std::string text = "Grüße € 1";
    const std::string latin1 =
        "Gr\xFC\xDF"
        "e ? 1";
    const std::string rtf = "{\\rtf1\\ansi{\\b Fett} \\u8364? Euro}";
    ClipboardContent rich;
    rich.rtf = rtf;
    struct Case {
        const char* what;
        ClipboardContent content;
        std::set<std::string> targets;
        // What each target hands over; nothing where it is refused.
        std::vector<std::pair<std::string, std::optional<std::string>>> reads;
    };
    const Case cases[] = {
        {"text",
         TextContent(text),
         {"TARGETS", "TIMESTAMP", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING",
          "TEXT"},
         {{"UTF8_STRING", text},
          {"text/plain;charset=utf-8", text},
          {"text/plain", text},
          {"STRING", latin1},
          {"TEXT", latin1},
          {"text/rtf", std::nullopt},
          {"image/png", std::nullopt}}},
        {"rich text",
         rich,
         {"TARGETS", "TIMESTAMP", "text/rtf", "application/rtf", "text/richtext"},
         {{"text/rtf", rtf},
          {"application/rtf", rtf},
          {"text/richtext", rtf},
          {"UTF8_STRING", std::nullopt},
          {"MULTIPLE", std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(owner.Write(c.content));
        const auto listed = XclipRead("TARGETS");
        ASSERT_TRUE(listed);
        EXPECT_EQ(Lines(*listed), c.targets);
        for (const auto& [target, bytes] : c.reads) EXPECT_EQ(XclipRead(target), bytes) << target;
    }
}

TEST_F(X11Platform, AWrittenPictureIsOfferedAsPngOnlyWhateverItsSize) {
    struct Case {
        const char* what;
        QImage picture;
    };
    // The noise does not compress: its PNG is larger than one request and goes in pieces.
    const Case cases[] = {{"small", Pattern(640, 480, false)}, {"large", Pattern(700, 500, true)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipboardContent content;
        content.picture = c.picture;
        ASSERT_TRUE(owner.Write(content));
        const auto listed = XclipRead("TARGETS");
        ASSERT_TRUE(listed);
        EXPECT_EQ(Lines(*listed), (std::set<std::string>{"TARGETS", "TIMESTAMP", "image/png"}));
        const auto png = XclipRead("image/png");
        ASSERT_TRUE(png);
        const QImage read = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
        EXPECT_EQ(read.size(), c.picture.size());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), c.picture);
        EXPECT_EQ(XclipRead("UTF8_STRING"), std::nullopt);
        EXPECT_EQ(owner.TransfersUnderWay(), 0u);
    }
}

TEST_F(X11Platform, LargeTextGoesInPiecesToSeveralReadersAtOnce) {
    std::string text;
    for (int i = 0; text.size() < 3000000; ++i) text += "Zeile " + std::to_string(i) + " äöü €\n";
    ASSERT_TRUE(owner.Write(TextContent(text)));

    test::SelectionRequestor requestor;
    const auto announced = requestor.Ask("UTF8_STRING", kCurrentTime, kWaitMs);
    ASSERT_TRUE(announced.answered && announced.property);
    EXPECT_EQ(announced.property->type, requestor.Atom("INCR"));
    EXPECT_EQ(announced.property->items, std::vector<unsigned long>{text.size()});

    QProcess& first = StartReading("UTF8_STRING");
    QProcess& second = StartReading("text/plain");
    const auto firstRead = ReadOutput(first);
    const auto secondRead = ReadOutput(second);
    ASSERT_TRUE(firstRead && secondRead);
    EXPECT_EQ(firstRead->size(), text.size());
    EXPECT_TRUE(*firstRead == text);
    EXPECT_EQ(secondRead->size(), text.size());
    EXPECT_TRUE(*secondRead == text);
    // The requestor that asked first never took a piece: its transfer is still waiting.
    EXPECT_EQ(owner.TransfersUnderWay(), 1u);
}

TEST_F(X11Platform, ARequestorThatVanishesInTheMiddleOfATransferIsLetGo) {
    const std::string text(1000000, 'x');
    ASSERT_TRUE(owner.Write(TextContent(text)));
    {
        test::SelectionRequestor requestor;
        const auto announced = requestor.Ask("UTF8_STRING", kCurrentTime, kWaitMs);
        ASSERT_TRUE(announced.answered && announced.property);
        ASSERT_EQ(announced.property->type, requestor.Atom("INCR"));
        EXPECT_EQ(owner.TransfersUnderWay(), 1u);
        requestor.Vanish();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.TransfersUnderWay() == 0; }, kWaitMs));
    EXPECT_EQ(XclipRead("UTF8_STRING"), text);
}

TEST_F(X11Platform, RequestsFromBeforeOurClaimGetNothing) {
    ASSERT_TRUE(owner.Write(TextContent("neu")));
    test::SelectionRequestor requestor;
    const auto stamp = requestor.Ask("TIMESTAMP", kCurrentTime, kWaitMs);
    ASSERT_TRUE(stamp.answered && stamp.property);
    ASSERT_EQ(stamp.property->items.size(), 1u);
    const unsigned long claimed = stamp.property->items[0];
    struct Case {
        unsigned long time;
        bool served;
    };
    const Case cases[] = {
        {claimed - 1, false}, {claimed, true}, {claimed + 1, true}, {kCurrentTime, true}};
    for (const Case& c : cases) {
        const auto answer = requestor.Ask("UTF8_STRING", c.time, kWaitMs);
        EXPECT_TRUE(answer.answered) << c.time;
        EXPECT_EQ(answer.property.has_value(), c.served) << c.time;
        if (answer.property) {
            EXPECT_EQ(answer.property->bytes, "neu") << c.time;
        }
    }
}

// A program may read one paste in several requests. The owner tells when each program's paste
// is over: once, after its last request, however another program asks meanwhile. The quiet
// time is long here, so that a loaded machine cannot make a pause between requests of one paste.
TEST_F(X11Platform, TheEndOfEachProgramsPasteIsToldOnceAfterItsLastRequest) {
    X11ClipboardOwner pasted(std::chrono::seconds(2));
    std::vector<ClipboardFetch> fetches;
    pasted.SetFetchHandler([&](const ClipboardFetch& fetch) { fetches.push_back(fetch); });
    ASSERT_TRUE(pasted.Write(TextContent("eins")));
    test::SelectionRequestor browser;
    test::SelectionRequestor editor;
    const auto ask = [](test::SelectionRequestor& requestor, const char* target) {
        EXPECT_TRUE(requestor.Ask(target, kCurrentTime, kWaitMs).answered) << target;
    };
    // As Chromium reads, with an editor's paste in the middle of it.
    ask(browser, "TARGETS");
    ask(browser, "UTF8_STRING");
    for (int i = 0; i < 3; ++i) ask(browser, "TARGETS");
    ask(editor, "TARGETS");
    ask(editor, "UTF8_STRING");
    ask(browser, "UTF8_STRING");
    ask(browser, "TARGETS");
    const auto ends = [&] {
        return std::count_if(fetches.begin(), fetches.end(),
                             [](const ClipboardFetch& fetch) { return fetch.pasteEnded; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends() == 2; }, kWaitMs));
    for (const test::SelectionRequestor* requestor : {&browser, &editor}) {
        std::vector<ClipboardFetch> own;
        for (const ClipboardFetch& fetch : fetches)
            if (fetch.requestor == requestor->Window()) own.push_back(fetch);
        ASSERT_FALSE(own.empty());
        EXPECT_TRUE(own.back().pasteEnded) << "a request told after the end";
        EXPECT_EQ(own.back().target, FetchedTarget::Text);
        EXPECT_EQ(std::count_if(own.begin(), own.end(),
                                [](const ClipboardFetch& fetch) { return fetch.pasteEnded; }),
                  1);
    }
    // A program asking for the targets again begins no paste.
    ask(editor, "TARGETS");
    EXPECT_FALSE(QTest::qWaitFor([&] { return ends() > 2; }, 3000));
}

// A connection of ours that breaks (here its socket is shut under it, as when the server goes)
// ends nothing by itself: the main thread is told once, the calls on that connection come back
// without an answer, and the other connections go on working.
TEST_F(X11Platform, ABrokenConnectionIsToldOfOnTheMainThreadAndEndsNothing) {
    int told = 0;
    bool onMainThread = false;
    DisplayLoss loss([&] {
        ++told;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    X11Connection broken;
    ASSERT_TRUE(broken.IsOpen());
    ASSERT_EQ(shutdown(ConnectionNumber(broken.Handle()), SHUT_RDWR), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told > 0; }, kWaitMs));
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(ConnectionLostOf(broken.Handle()));
    // Calls on it come back (what they answer means nothing).
    broken.Sync();
    broken.Atom("TESSARO_AFTER_THE_BREAK");
    EXPECT_FALSE(ConnectionLostOf(connection.Handle()));
    EXPECT_NE(connection.Atom("TESSARO_AFTER_THE_BREAK"), 0u);
    ASSERT_TRUE(owner.Write(TextContent("still served")));
    EXPECT_EQ(XclipRead("UTF8_STRING"), "still served");
    EXPECT_EQ(told, 1);
}

TEST_F(X11Platform, AnotherProgramTakesTheClipboardAndTheNextWriteClaimsItBack) {
    monitor.Join();
    ASSERT_TRUE(owner.Write(TextContent("unser")));
    EXPECT_TRUE(owner.Owns(clipboard.OwnerWindow()));
    EXPECT_TRUE(clipboard.OwnedByThisProgram());
    // The monitor still hears every change beside the owner: ours too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifications == 2; }, kWaitMs));

    StartHelper({}, {{"UTF8_STRING", "fremd"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Content() == nullptr; }, kWaitMs));
    EXPECT_FALSE(owner.Owns(clipboard.OwnerWindow()));
    EXPECT_FALSE(clipboard.OwnedByThisProgram());
    EXPECT_EQ(clipboard.Text(kDeadlineMs).value, "fremd");
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifications == 3; }, kWaitMs));

    ASSERT_TRUE(owner.Write(TextContent("wieder unser")));
    ASSERT_NE(owner.Content(), nullptr);
    EXPECT_EQ(owner.Content()->text, "wieder unser");
    EXPECT_TRUE(clipboard.OwnedByThisProgram());
    EXPECT_EQ(XclipRead("UTF8_STRING"), "wieder unser");

    // The notice that the helper took over is still queued when we claim again; it is old news
    // by the time it is handled.
    StartHelper({}, {{"UTF8_STRING", "noch einmal fremd"}});
    ASSERT_TRUE(owner.Write(TextContent("zuletzt unser")));
    Settle();
    ASSERT_NE(owner.Content(), nullptr);
    EXPECT_EQ(owner.Content()->text, "zuletzt unser");
    EXPECT_EQ(XclipRead("UTF8_STRING"), "zuletzt unser");
}

// A take-over puts back what a gone owner took with it, but never replaces what another program
// copied after the owner went: not while that program owns the clipboard, nor once it has gone
// too (the clipboard is empty then, and our older content has no claim on it).
TEST_F(X11Platform, ATakeOverClaimsOnlyAClipboardNobodyOwnedSinceTheOwnerWent) {
    std::vector<unsigned long> goneTimes;
    monitor.SetOwnerGoneHandler([&](unsigned long time) { goneTimes.push_back(time); });
    monitor.Join();
    // xclip owns `text` until it is ended, which gives the time it went at.
    const auto xclipOwns = [&](const std::string& text) {
        StartXclip("UTF8_STRING", text);
        return processes.back().get();
    };
    const auto xclipEnds = [&](QProcess* xclipOwner) {
        const std::size_t before = goneTimes.size();
        xclipOwner->kill();
        xclipOwner->waitForFinished();
        EXPECT_TRUE(QTest::qWaitFor([&] { return goneTimes.size() > before; }, kWaitMs));
        return goneTimes.empty() ? 0 : goneTimes.back();
    };
    const auto takeOver = [&](const std::string& text, unsigned long goneTime) {
        owner.TakeOver(TextContent(text), goneTime);
        EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Idle(); }, kWaitMs));
    };

    // Nobody came after the owner: the content is ours to serve.
    const unsigned long firstGone = xclipEnds(xclipOwns("der erste"));
    EXPECT_NE(firstGone, 0u);
    takeOver("zurueck", firstGone);
    ASSERT_NE(owner.Content(), nullptr);
    EXPECT_EQ(XclipRead("UTF8_STRING"), "zurueck");

    // Another program copied after the owner went and still owns the clipboard.
    const unsigned long secondGone = xclipEnds(xclipOwns("der zweite"));
    QProcess* later = xclipOwns("spaeter kopiert");
    const WindowId laterWindow = clipboard.OwnerWindow();
    takeOver("zu spaet", secondGone);
    EXPECT_EQ(owner.Content(), nullptr);
    EXPECT_EQ(clipboard.OwnerWindow(), laterWindow);
    EXPECT_EQ(XclipRead("UTF8_STRING"), "spaeter kopiert");

    // That program went as well: the clipboard is empty, and stays so.
    xclipEnds(later);
    takeOver("zu spaet", secondGone);
    EXPECT_EQ(owner.Content(), nullptr);
    EXPECT_EQ(clipboard.OwnerWindow(), 0u);
}

TEST_F(X11Platform, AnEmptyContentEmptiesTheClipboardWhoeverOwnsIt) {
    for (const bool ours : {true, false}) {
        SCOPED_TRACE(ours ? "ours" : "xclip's");
        if (ours) {
            ASSERT_TRUE(owner.Write(TextContent("weg damit")));
        } else {
            StartXclip("UTF8_STRING", "auch weg");
        }
        ASSERT_NE(clipboard.OwnerWindow(), 0u);
        EXPECT_TRUE(owner.Write(ClipboardContent{}));
        EXPECT_EQ(clipboard.OwnerWindow(), 0u);
        EXPECT_EQ(owner.Content(), nullptr);
        EXPECT_FALSE(clipboard.OwnedByThisProgram());
        const auto formats = clipboard.Formats(kDeadlineMs);
        ASSERT_TRUE(formats.Got());
        EXPECT_TRUE(formats.value.formats.empty());
    }
}

TEST_F(X11Platform, OurOwnContentIsReadInProcess) {
    ClipboardContent text;
    text.text = "Eigener Text ü";
    text.rtf = "{\\rtf1\\ansi Eigener Text \\'fc}";
    ASSERT_TRUE(owner.Write(text));
    EXPECT_TRUE(clipboard.OwnedByThisProgram());
    const auto formats = clipboard.Formats(kDeadlineMs);
    ASSERT_TRUE(formats.Got());
    EXPECT_EQ(formats.value.formats,
              (std::vector<ClipboardFormat>{ClipboardFormat::Text, ClipboardFormat::RichText}));
    EXPECT_EQ(clipboard.Text(kDeadlineMs).value, *text.text);
    EXPECT_EQ(clipboard.RichText(kDeadlineMs).value, *text.rtf);

    ClipboardContent picture;
    picture.picture = Pattern(64, 48, false);
    ASSERT_TRUE(owner.Write(picture));
    EXPECT_TRUE(clipboard.OwnedByThisProgram());
    const auto read = clipboard.Picture(kDeadlineMs);
    ASSERT_TRUE(read.Got());
    EXPECT_EQ(read.value.convertToFormat(QImage::Format_RGB32), *picture.picture);
    EXPECT_EQ(clipboard.Text(kDeadlineMs).status, Status::NotOffered);
}

// Qt reads the clipboard by blocking the GUI thread until the owner answers, with nothing else
// running meanwhile: what we wrote must still reach a paste into one of our own windows, small or
// in pieces.
TEST_F(X11Platform, QtPastesWhatWeWroteWhileItsThreadWaitsForTheAnswer) {
    std::string large;
    for (int i = 0; large.size() < 1000000; ++i) large += "Zeile " + std::to_string(i) + " äöü €\n";
    ClipboardContent picture;
    picture.picture = Pattern(320, 200, false);
    struct Case {
        const char* what;
        ClipboardContent content;
    };
    const Case cases[] = {{"text", TextContent("Eingefügt aus Tessaro €")},
                          {"text in pieces", TextContent(large)},
                          {"picture", picture}};
    QClipboard* qtClipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(owner.Write(c.content));
        const WindowId ours = clipboard.OwnerWindow();
        ASSERT_TRUE(owner.Owns(ours));
        // Qt handles its events only from the event loop, which has not run since the write.
        QtHearsOfOwner qtHears(connection.XFixesEventBase(), ours);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qtHears.heard > 0; }, kWaitMs))
            << "Qt did not hear of our claim";
        if (c.content.text) {
            const std::string pasted = qtClipboard->text().toStdString();
            EXPECT_EQ(pasted.size(), c.content.text->size());
            EXPECT_TRUE(pasted == *c.content.text);
        }
        if (c.content.picture) {
            const QImage pasted = qtClipboard->image();
            EXPECT_EQ(pasted.size(), c.content.picture->size());
            EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), *c.content.picture);
        }
        EXPECT_EQ(owner.TransfersUnderWay(), 0u);
    }
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
