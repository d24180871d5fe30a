#include "platform/qt/XdgPaths.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "platform/PrivateFolder.h"

namespace tessaro {
namespace {
std::string WithSlash(const QString& folder) {
    QString text = QDir::fromNativeSeparators(folder);
    if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
    return text.toStdString();
}
}  // namespace

std::string XdgPaths::ApplicationDataFolder() const {
    // XDG_DATA_HOME when it is an absolute path, else ~/.local/share (the XDG default).
    const QString fromEnvironment = qEnvironmentVariable("XDG_DATA_HOME");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return WithSlash(fromEnvironment);
    return WithSlash(QDir::homePath() + QStringLiteral("/.local/share"));
}

std::string XdgPaths::DocumentsFolder() const {
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

namespace {

// `usable` makes (or only checks) a folder and says why it cannot be used.
std::string ChooseTempFolder(std::string (*usable)(const std::string&)) {
    // Temporary files (print files), the lock and the socket must be the user's own, as a
    // Windows temp folder is: the user's runtime folder, else a folder of the user's own inside
    // the shared temp folder. That one is only made here; whoever uses it checks that it really
    // is the user's alone (MakePrivateFolder), since anyone could have made it first.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        usable(runtime.toStdString()).empty())
        return WithSlash(runtime);
    const QString own = QDir::tempPath() + QStringLiteral("/tessaro-") + QString::number(getuid());
    usable(own.toStdString());
    return WithSlash(own);
}

}  // namespace

std::string XdgPaths::TempFolder() const {
    return ChooseTempFolder(MakePrivateFolder);
}

std::string XdgPaths::ExistingTempFolder() {
    return ChooseTempFolder(CheckPrivateFolder);
}

std::string XdgPaths::ProgramFolder() const {
    return WithSlash(QCoreApplication::applicationDirPath());
}

std::string XdgPaths::ProgramFile() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

}  // namespace tessaro
