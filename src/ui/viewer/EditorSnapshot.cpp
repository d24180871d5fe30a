/*
 * Copies the text panel's content into the app state, as plain text and as rich text.
 */
#include "ui/viewer/EditorSnapshot.h"

#include <QTextEdit>

#include "context/App.h"
#include "rtf/RtfWriter.h"
#include "ui/controls/MainControls.h"

namespace tessaro {

void TakeEditorSnapshot(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr || controls->textEditor == nullptr) return;
    QTextEdit& editor = *controls->textEditor;
    AppState& state = app.state;
    state.editedText = editor.toPlainText().toStdString();
    const std::string rtf = RtfWriter().Write(*editor.document());
    // An empty result becomes one blank in the working clip, while `editedRtf` stays empty.
    app.clips.working.rtf = rtf.empty() ? std::string(" ") : rtf;
    state.editedRtf = rtf;
}

}  // namespace tessaro
