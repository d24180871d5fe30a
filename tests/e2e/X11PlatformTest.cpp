// The X11 clipboard, clipboard monitor and window services against a real X server: another
// process (xclip, or our clipboard_owner helper) owns the clipboard. Runs under its own Xvfb
// with a window manager (x11_gtest.sh).
#include <gtest/gtest.h>

#include "support/TestHome.h"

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
#include <QWindow>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/mime/MimeClipboard.h"
#include "platform/x11/X11ClipboardMonitor.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Selection.h"
#include "platform/x11/X11WindowSystem.h"

namespace tessaro {
namespace {

using Status = ClipboardReadStatus;
constexpr int kDeadlineMs = 255;
constexpr int kWaitMs = 10000;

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

// The windows the helper made, as it reports them.
struct HelperWindows {
    WindowId owner = 0;
    WindowId window = 0;
    WindowId dialog = 0;
};

class X11Platform : public ::testing::Test {
  protected:
    X11Platform() {
        monitor.SetNotificationHandler([this] { return ++notifications; });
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

    // Every notification the server has sent so far has been delivered: the owner round trip
    // comes back after them, and the event loop hands them over.
    void Settle() {
        clipboard.OwnerWindow();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    X11Connection connection;
    X11Selection selection{connection};
    MimeClipboard clipboard{selection};
    X11ClipboardMonitor monitor{connection};
    X11WindowSystem windows{connection};
    int notifications = 0;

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

    // The owner exits and takes the content with it: no copy, no notification.
    processes.back()->kill();
    processes.back()->waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard.OwnerWindow() == 0; }, kWaitMs));
    Settle();
    EXPECT_EQ(notifications, 4);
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

TEST_F(X11Platform, ASilentOwnerGetsNoAnswerAndTheNextOwnerIsReadAsUsual) {
    monitor.Join();
    std::vector<Status> readsInNotification;
    monitor.SetNotificationHandler([&] {
        readsInNotification.push_back(clipboard.Text(kDeadlineMs).status);
        return 0L;
    });
    StartHelper({"--silent"}, {{"UTF8_STRING", "nie"}});
    EXPECT_EQ(clipboard.Formats(kDeadlineMs).status, Status::NoAnswer);
    EXPECT_EQ(clipboard.Text(kDeadlineMs).status, Status::NoAnswer);
    EXPECT_EQ(clipboard.Picture(kDeadlineMs).status, Status::NoAnswer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readsInNotification.empty(); }, kWaitMs));
    EXPECT_EQ(readsInNotification.front(), Status::NoAnswer);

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

    StartXclip("UTF8_STRING", "fremd");
    EXPECT_FALSE(clipboard.OwnedByThisProgram());
    EXPECT_EQ(clipboard.Text(kDeadlineMs).value, "fremd");
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
