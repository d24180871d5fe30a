// Tessaro: wires the real platform services into the application and runs it.
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QImageReader>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/AppLinks.h"
#include "app/cli/CommandLine.h"
#include "app/cli/CommandLineCall.h"
#include "app/lifecycle/ExitRoutine.h"
#include "app/lifecycle/FatalErrorReporters.h"
#include "app/lifecycle/Startup.h"
#include "capture/CapturePipeline.h"
#include "context/App.h"
#include "platform/DesktopClipboard.h"
#include "platform/KeyRoute.h"
#include "platform/PictureLimits.h"
#include "platform/posix/CrashSignals.h"
#include "platform/qt/CupsClientPrinter.h"
#include "platform/qt/DesktopShell.h"
#include "platform/qt/DetachedProgramStarter.h"
#include "platform/qt/ImmediateProcessEnd.h"
#include "platform/qt/LocalSingleInstance.h"
#include "platform/qt/ModuleSoundPlayer.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/SyncthingRestStatus.h"
#include "platform/qt/XdgAutostart.h"
#include "platform/qt/XdgPaths.h"
#include "platform/wayland/PortalShortcuts.h"
#include "platform/x11/DisplayLoss.h"
#include "platform/x11/TerminationSignals.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Hotkeys.h"
#include "platform/x11/X11KeyMonitor.h"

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

    // Our windows are X11 windows, on Xwayland in a Wayland session: the window system's
    // services (the active window, raising ours, key grabs) and the tests speak X11.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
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
    // The clipboard of the running desktop: Wayland's own where the compositor lets a clipboard
    // manager at it, else X11's.
    DesktopClipboard desktopClipboard(x11, CapturePipeline::kReadDeadlineMs);
    Clipboard& clipboard = desktopClipboard.clipboard();
    DesktopShell shell;
    // The audio libraries are loaded at the first sound, not at start.
    ModuleSoundPlayer sound;
    // The global keys. On X11: key presses in every window on a connection of their own, and a
    // key grab on Qt's connection for the hotkey. On a Wayland desktop those see X11 windows
    // only: the desktop portal's global shortcuts stand in where it offers them; elsewhere keys
    // bound in the desktop's settings run the command-line calls (the X11 ones stay for the
    // X11 windows, and keep the stored hotkey).
    const bool waylandDesktop = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    X11KeyMonitor x11Keys;
    X11Hotkeys x11Hotkeys;
    std::optional<PortalShortcuts> portalKeys;
    if (waylandDesktop) portalKeys.emplace(QDBusConnection::sessionBus());
    const KeyRoute keyRoute = !portalKeys             ? KeyRoute::X11Grabs
                              : portalKeys->Offered() ? KeyRoute::Portal
                                                      : KeyRoute::CommandLine;
    KeyMonitor& keys =
        keyRoute == KeyRoute::Portal ? static_cast<KeyMonitor&>(*portalKeys) : x11Keys;
    Hotkeys& hotkeys =
        keyRoute == KeyRoute::Portal ? static_cast<Hotkeys&>(*portalKeys) : x11Hotkeys;
    // The default printer of the system's print service, through its own client.
    CupsClientPrinter printer;
    DetachedProgramStarter programs;
    SyncthingRestStatus syncStatus;
    App app(Platform{paths, dialogs, singleInstance, autostart, processEnd, clipboard,
                     desktopClipboard.monitor(), desktopClipboard.windows(),
                     desktopClipboard.writer(), shell, keys, sound, hotkeys, printer, programs,
                     syncStatus, keyRoute, &crashSignals},
            MakeAppLinks);
    if (!StartUp(app)) return 0;
    InstallFatalErrorReporters(app);
    StartCollecting(app);

    TerminationSignals termination([&app] { EndForSession(app); });
    // The X server going away ends the session too; the fault report could not be shown.
    DisplayLoss displayLoss([&app, &crashSignals] {
        crashSignals.SkipReport();
        EndForSession(app);
    });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [&app](QSessionManager&) { EndForSession(app); });

    QApplication::exec();
    ExitProgram(app);
    return 0;
}
