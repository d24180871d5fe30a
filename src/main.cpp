// Tessaro: wires the real platform services into the application and runs it.
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImageReader>
#include <cstdio>
#include <memory>

#include "app/AppLinks.h"
#include "app/cli/CommandLine.h"
#include "app/cli/CommandLineCall.h"
#include "app/lifecycle/ExitRoutine.h"
#include "app/lifecycle/FatalErrorReporters.h"
#include "app/lifecycle/Startup.h"
#include "capture/CapturePipeline.h"
#include "context/App.h"
#include "platform/PictureLimits.h"
#include "platform/mime/MimeClipboard.h"
#include "platform/qt/CupsClientPrinter.h"
#include "platform/qt/DesktopShell.h"
#include "platform/qt/DetachedProgramStarter.h"
#include "platform/qt/ImmediateProcessEnd.h"
#include "platform/qt/LocalSingleInstance.h"
#include "platform/qt/ModuleSoundPlayer.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/ReadAheadClipboard.h"
#include "platform/qt/XdgAutostart.h"
#include "platform/qt/XdgPaths.h"
#include "platform/x11/CrashSignals.h"
#include "platform/x11/TerminationSignals.h"
#include "platform/x11/X11ClipboardOwner.h"
#include "platform/x11/X11ClipboardReader.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Hotkeys.h"
#include "platform/x11/X11KeyMonitor.h"
#include "platform/x11/X11Selection.h"
#include "platform/x11/X11WindowSystem.h"

int main(int argc, char** argv) {
    using namespace tessaro;
    if (IsCrashReportCall(argc, argv)) return RunCrashReport(argc, argv);
    // The arguments are read before anything opens the display: the help, the version and the
    // commands for the running copy work without one.
    QStringList arguments;
    for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.action != CommandLine::Action::Start || !commandLine.error.empty()) {
        QCoreApplication withoutDisplay(argc, argv);
        return RunCommandLine(commandLine, stdin, stdout, stderr);
    }
    // Every block of a megabyte or more (a picture's pixels, its encoded bytes) gets pages of
    // its own that go back to the system when it is freed. glibc would otherwise raise this
    // bound to the largest block freed so far and serve the next pictures from its heaps, which
    // keep the memory: the process grew by tens of megabytes over the first pictures.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Pictures up to the size the capture takes can be decoded, and none beyond it: the
    // capture checks the size first, this bounds what a decoder may allocate all the same.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);

    XdgPaths paths;
    QtDialogs qtDialogs;
    // TESSARO_DIALOG_LOG=<file> also writes every box to that file, for scripted checks.
    const QByteArray dialogLog = qgetenv("TESSARO_DIALOG_LOG");
    LoggingDialogs loggingDialogs(qtDialogs, dialogLog.toStdString());
    Dialogs& dialogs = dialogLog.isEmpty() ? static_cast<Dialogs&>(qtDialogs) : loggingDialogs;
    LocalSingleInstance singleInstance;
    XdgAutostart autostart;
    ImmediateProcessEnd processEnd;
    CrashSignals crashSignals;
    // Our own X connection: clipboard reads with a deadline never wait on Qt's.
    X11Connection x11;
    // Our clipboard content is served from a thread and connection of its own, so pastes into
    // our own windows (Qt waits on the GUI thread) get it; it is read back in-process.
    X11ClipboardOwner clipboardOwner;
    X11Selection selection(x11, clipboardOwner);
    MimeClipboard liveClipboard(selection);
    // Each copy is read on a thread and connection of their own: an owner that answers slowly,
    // or never, keeps the window waiting for nothing.
    X11ClipboardReader clipboardReader(clipboardOwner, CapturePipeline::kReadDeadlineMs);
    ReadAheadClipboard clipboard(liveClipboard, clipboardReader);
    X11WindowSystem windows(x11);
    DesktopShell shell;
    // The global shortcuts: key presses in every window, on a connection of their own.
    X11KeyMonitor keys;
    // The audio libraries are loaded at the first sound, not at start.
    ModuleSoundPlayer sound;
    // The show-window hotkey: a key grab on Qt's own connection.
    X11Hotkeys hotkeys;
    // The default printer of the system's print service, through its own client.
    CupsClientPrinter printer;
    DetachedProgramStarter programs;
    App app(Platform{paths, dialogs, singleInstance, autostart, processEnd, clipboard, clipboard,
                     windows, clipboardOwner, shell, keys, sound, hotkeys, printer, programs},
            MakeAppLinks);
    app.crashSignals = &crashSignals;
    if (!StartUp(app)) return 0;
    InstallFatalErrorReporters(app);
    StartCollecting(app);

    TerminationSignals termination([&app] { EndForSession(app); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [&app](QSessionManager&) { EndForSession(app); });

    QApplication::exec();
    ExitProgram(app);
    return 0;
}
