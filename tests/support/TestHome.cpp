/*
 * Builds the temporary folder and the App on fake services that tests run against, with helpers
 * that read and write files byte for byte. Member order matters: root comes before paths, and the
 * services before app, so each exists when the next is built from it, and the folder is removed
 * last.
 */
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/AppLinks.h"
#include "platform/PrivateFolder.h"

namespace tessaro::test {

// dir_ is declared before path_, so the folder exists when its path is read.
TempFolder::TempFolder() : path_(dir_.path().toStdString() + "/") {}

TestApp::TestApp()
    : paths(root.Path()),
      app(Platform{paths, dialogs, singleInstance, autostart, process, clipboard, clipboardMonitor,
                   windows, clipboard, shell, keys, sound, hotkeys, printer, programs,
                   syncStatus},
          MakeAppLinks) {
    for (const std::string& folder : {paths.DocumentsFolder(), paths.TempFolder(),
                                      paths.ProgramFolder(), paths.ApplicationDataFolder()})
        MakeFolderPath(folder);  // the user's alone, as the program expects of its folders
    // Each copy is looked at once its clip is written (or refused), as a person sees it.
    clipboardMonitor.afterNotification = [this] { app.collector.Pipeline().SettleStores(); };
}

TestApp::~TestApp() {
    app.library.Release();
    if (app.state.database != nullptr) app.sql.CloseDatabase(app.state.database);
}

// An unreadable file and an empty one both give an empty string; FileExists tells a missing one
// apart.
std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

void WriteFile(const std::string& path, const std::string& content) {
    QFileInfo info(QString::fromStdString(path));
    QDir().mkpath(info.absolutePath());
    QFile file(info.absoluteFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.data(), static_cast<qint64>(content.size()));
}

bool FileExists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

std::string Utf16Le(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) {
        // Low byte first: U+20AC becomes AC 20, with no byte order mark in front.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

}  // namespace tessaro::test
