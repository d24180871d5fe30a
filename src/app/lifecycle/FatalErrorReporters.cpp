#include "app/lifecycle/FatalErrorReporters.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <cstring>
#include <exception>

#include "app/AppSettings.h"
#include "app/lifecycle/ExitRoutine.h"
#include "app/lifecycle/TemporaryFiles.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "platform/FaultReport.h"
#include "platform/qt/QtDialogs.h"
#include "ui/window/WindowFront.h"

namespace tessaro {
namespace {

constexpr char kCrashReportFlag[] = "--crash-report";

// std::set_terminate takes a plain function: this is the one place it finds the running App.
App* terminatingApp = nullptr;

[[noreturn]] void OnTerminate() {
    // Boxes and the exit routine belong to the GUI thread; a worker thread's failure (the
    // compression at exit) can only end the process.
    const bool onGuiThread = QCoreApplication::instance() != nullptr &&
                             QThread::currentThread() == QCoreApplication::instance()->thread();
    if (terminatingApp != nullptr && onGuiThread) ReportRuntimeError(*terminatingApp);
    std::_Exit(0);
}

std::string SelfExecutable() {
    // The fault handler cannot look the path up later; /proc/self/exe is resolved now.
    const QString resolved = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return resolved.isEmpty() ? QCoreApplication::applicationFilePath().toStdString()
                              : resolved.toStdString();
}

}  // namespace

void ReportRuntimeError(App& app) {
    RaiseMainWindow(app);
    app.platform.dialogs.ShowMessage(
        "Tessaro Error!", std::string(" There was an error:\r\n\r\nPlease report this error to ") +
                              names::supportAddress +
                              "\r\nUnfortunately the program cannot continue and must end now.");
    ExitProgram(app);
}

void InstallFatalErrorReporters(App& app) {
    terminatingApp = &app;
    std::set_terminate(&OnTerminate);
    FaultGuard* guard = app.platform.faultGuard;
    if (guard == nullptr) return;
    guard->Install({SelfExecutable(), kCrashReportFlag, app.state.printFolder,
                    app.state.userDataFolder + "Tessaro_.htm"});
    RefreshCrashSnapshot(app);
}

bool IsCrashReportCall(int argc, char** argv) {
    return argc == 5 && std::strcmp(argv[1], kCrashReportFlag) == 0;
}

int RunCrashReport(int argc, char** argv) {
    QApplication application(argc, argv);
    const unsigned int code = static_cast<unsigned int>(std::strtol(argv[4], nullptr, 10));
    QtDialogs dialogs;
    const QByteArray log = qgetenv("TESSARO_DIALOG_LOG");
    LoggingDialogs logging(dialogs, log.toStdString());
    Dialogs& shown = log.isEmpty() ? static_cast<Dialogs&>(dialogs) : logging;
    shown.ShowMessage(FaultReportTitle(), FaultReportText(code, names::supportAddress));

    RemoveTemporaryFiles(argv[2], argv[3]);
    return 0;
}

}  // namespace tessaro
