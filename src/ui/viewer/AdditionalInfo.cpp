/*
 * Fills the text panel with a description of the current clip in place of its text, and switches
 * between the two. The panel is written in steps: a header that is coloured while it stands alone,
 * then the body in the default colour, then a snapshot that brings the app state in line with the
 * panel. `infoShown` tells the toggle which of the two is on show.
 */
#include "ui/viewer/AdditionalInfo.h"

#include <QTabWidget>
#include <QTextEdit>

#include "base/TextCut.h"
#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/EditorSnapshot.h"
#include "ui/viewer/TextPanel.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {
namespace {

constexpr const char* kHeader = "---------------ADDITIONAL CLIP INFORMATION---------------";

std::string InformationBody(App& app) {
    const WorkingClip& clip = app.clips.working;
    std::string body = "CLIP SET IS:  " + app.state.activeSet + "\n";
    body += "DATE CAPTURED: " + clip.date + "\n";
    if (SortsAfterBlank(clip.source)) body += "SOURCE OF CLIP: " + clip.source + "\n";
    if (SortsAfterBlank(clip.note)) body += "NOTE: " + clip.note + "\n";
    if (clip.rtfFlag == "Y") body += "CLIP CONTAINS RICH TEXT\n";
    return body;
}

// The format is given explicitly because text inserted at the end would otherwise take on the
// format of the text before it, here the coloured header.
void AppendInDefaultColour(QTextEdit& editor, const std::string& text) {
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat plain;
    plain.setForeground(editor.palette().color(QPalette::Text));
    cursor.insertText(QString::fromStdString(text), plain);
}

}  // namespace

void ShowAdditionalInfo(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QTextEdit& editor = *controls->textEditor;
    // With no clips the panel gets a plain message, and the flag goes back to 0 so that the next
    // toggle asks for the information again.
    if (ClipCount(app) == 0) {
        SetEditorFont(app);
        app.state.infoShown = 0;
        editor.setPlainText(QStringLiteral("There are no clips available "));
        TakeEditorSnapshot(app);
        app.state.shownText = " ";
        controls->viewerPanel->setCurrentIndex(kTextTab);
        return;
    }
    const int entry = app.state.currentEntry;
    // An entry outside the list leaves `workKey` as it was.
    if (entry >= 0 && entry < static_cast<int>(app.clips.entries.size()))
        app.clips.workKey = app.clips.entries[static_cast<std::size_t>(entry)].key();
    const bool read = app.repository.ReadClip() == 1;
    // A clip that cannot be read gets the same panel with the reason as its body; the clip's own
    // text must not stay in front of it.
    editor.clear();
    SetTextPanelColours(editor, palette::colourPaleBlue);
    // The header is followed by an empty line.
    AppendInDefaultColour(editor, std::string(kHeader) + "\n\n");
    SelectEditorRange(app, 0, 1, 1, 1);
    ColourEditorSelection(app, palette::colourBlue);
    AppendInDefaultColour(editor,
                          read ? InformationBody(app) : "UNABLE TO OBTAIN CLIP INFORMATION ");
    // Text put in by the program must not count as an edit by the user.
    editor.document()->setModified(false);
    TakeEditorSnapshot(app);
    // `editedRtf` is filled by the snapshot, so this has to come after it.
    app.state.shownText = app.state.editedRtf;
    controls->viewerPanel->setCurrentIndex(kTextTab);
}

void ToggleAdditionalInfo(App& app) {
    if (RequireClips(app) == 0) return;
    if (app.state.infoShown == 1) {
        ShowClip(app);
        app.state.infoShown = 0;
    } else {
        ShowAdditionalInfo(app);
        // ShowAdditionalInfo itself never sets the flag to 1, so it is set here, also when the
        // clip could not be read.
        app.state.infoShown = 1;
        RefreshIndicators(app);
    }
}

}  // namespace tessaro
