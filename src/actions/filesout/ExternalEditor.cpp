#include "actions/filesout/ExternalEditor.h"

#include <QDateTime>
#include <QTextDocument>

#include "actions/filesout/FileStamp.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "platform/PrivateFile.h"
#include "platform/PrivateFolder.h"
#include "rtf/RtfWriter.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/TextPanelContent.h"

namespace tessaro {
namespace {

// The desktop's opener picks the program registered for the file, as the system's word
// processor did.
constexpr char kDesktopOpener[] = "xdg-open";

}  // namespace

void EditInExternalEditor(App& app) {
    app.state.combineMode = 0;
    Dialogs& dialogs = app.platform.dialogs;
    // The file holds the clip: it goes beside the clip database, for this user alone, never
    // into the folder of a settings file that may lie beside the program.
    const std::string& folder = app.state.userDataFolder;
    const std::string path = folder + "qv_" + FileStamp(QDateTime::currentDateTime()) + ".doc";
    const QTextDocument* shown = TextPanelDocument(app);
    if (RequireTextClip(app) == 0 || shown == nullptr) {
        dialogs.ShowMessage(names::appName,
                            "Sorry, you may only print text files from within Tessaro.");
        return;
    }
    if (!MakeFolderPath(folder) || !WritePrivateFile(path, RtfWriter().Write(*shown))) {
        dialogs.ShowMessage(names::appName, "Sorry, we are unable to open the text file.");
        return;
    }
    const std::string& editor = app.settings.editor;
    // The setting names one program; the file is its one argument, whatever characters either
    // holds. Nothing is read by a shell.
    const std::string program = editor == "write" ? kDesktopOpener : editor;
    if (!app.platform.programs.StartDetached(program, {path}))
        dialogs.ShowMessage(names::appName, "Unable to start the editor " + program +
                                                ". Choose another editor in the options.");
}

}  // namespace tessaro
