/*
 * Prints by way of a file: the text panel's plain text goes into a stamped file in the print
 * folder, and the printer is given that file's path. A failed write has already put its reason in
 * the status line, so printing then stops without a box.
 */
#include "actions/filesout/PrintText.h"

#include <QDateTime>

#include "actions/filesout/FileStamp.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "platform/PrivateFile.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/TextPanelContent.h"

namespace tessaro {

int WritePrintFile(App& app, std::string& path) {
    const std::string text = TextPanelPlainText(app);
    if (text.empty()) {
        ShowStatusText(app, "No File", palette::colourWhite, palette::colourRed);
        return 0;
    }
    // No print folder could be made at start: there is nowhere to put the file.
    const std::string& folder = app.state.printFolder;
    // The path is set even when the write below fails, so callers must go by the return value.
    path = folder + "qv_" + FileStamp(QDateTime::currentDateTime()) + ".txt";
    if (folder.empty() || !WritePrivateFile(path, text)) {
        ShowStatusText(app, "Not Printed", palette::colourWhite, palette::colourRed);
        return 0;
    }
    return 1;
}

void PrintCurrentText(App& app) {
    if (!ViewerShows(app, kTextTab)) {
        app.platform.dialogs.ShowMessage(names::appName,
                                         "Sorry, there is no active text clip to print.");
        return;
    }
    // The file is made from what the panel holds, so this has to come before the write.
    ShowCurrentClip(app);
    std::string path;
    if (WritePrintFile(app, path) == 0) return;
    const PrintOutcome outcome = app.platform.printer.PrintTextFile(path);
    if (outcome.accepted)
        ShowStatusText(app, "Printed", palette::colourWhite, palette::colourBlack);
    else
        app.platform.dialogs.ShowMessage("Print Error ", outcome.reason);
}

}  // namespace tessaro
