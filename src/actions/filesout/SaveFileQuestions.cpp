#include "actions/filesout/SaveFileQuestions.h"

#include <QFile>
#include <QFileInfo>

#include "actions/filesout/ConfirmChoice.h"
#include "base/FixedNames.h"
#include "context/App.h"

namespace tessaro {

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool AskOverwrite(App& app, const std::string& path) {
    return app.platform.dialogs.AskYesNo(
               names::appName, path + " exists. Do you wish to overwrite it?") == DialogAnswer::Yes;
}

std::string AskSaveFile(App& app, const std::string& defaultPath, const std::string& filter,
                        const std::string& defaultExtension) {
    std::string path =
        app.platform.dialogs.ChooseFileToSave(names::appName, filter, defaultPath).path;
    if (path.empty()) return {};
    // Only the name counts: a dot in a folder's name is no extension.
    if (FileNameOf(path).find('.') == std::string::npos) path += "." + defaultExtension;

    QFile file(QString::fromStdString(path));
    // A folder opens for reading too, but it is no file to replace.
    if (!QFileInfo(file).isDir() && file.open(QIODevice::ReadOnly)) {
        file.close();
        if (!AskOverwrite(app, path)) return {};
        return ConfirmChoice(app, path) == 1 ? path : std::string();
    }
    // Tried once, so a name that cannot be written is refused before the work is done.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.close();
        file.remove();
        return ConfirmChoice(app, path) == 1 ? path : std::string();
    }
    app.platform.dialogs.ShowMessage(names::appName,
                                     "Unable to create " + path + ". Action failed");
    return {};
}

}  // namespace tessaro
