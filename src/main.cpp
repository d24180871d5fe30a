// Tessaro: wires the real platform services into the application and runs it.
#include <QApplication>
#include <memory>

#include "core/App.h"
#include "core/ExitRoutine.h"
#include "core/FatalErrorReporters.h"
#include "core/Startup.h"
#include "platform/qt/ImmediateProcessEnd.h"
#include "platform/qt/LocalSingleInstance.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/XdgAutostart.h"
#include "platform/qt/XdgPaths.h"
#include "platform/x11/CrashSignals.h"
#include "platform/x11/TerminationSignals.h"

int main(int argc, char** argv) {
    using namespace tessaro;
    if (IsCrashReportCall(argc, argv)) return RunCrashReport(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setQuitOnLastWindowClosed(false);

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

    App app(Platform{paths, dialogs, singleInstance, autostart, processEnd});
    app.crashSignals = &crashSignals;
    if (!StartUp(app)) return 0;
    InstallFatalErrorReporters(app);

    TerminationSignals termination([&app] { EndForSession(app); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [&app](QSessionManager&) { EndForSession(app); });

    QApplication::exec();
    ExitProgram(app);
    return 0;
}
