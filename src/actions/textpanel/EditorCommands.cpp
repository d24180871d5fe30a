#include "actions/textpanel/EditorCommands.h"

#include <QTextDocumentFragment>
#include <QTextEdit>

#include "actions/textpanel/ClipReplace.h"
#include "capture/CapturePipeline.h"
#include "capture/OfferedRichText.h"
#include "context/App.h"
#include "rtf/RichTextHtml.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/DisplayLines.h"
#include "ui/viewer/EditorSnapshot.h"

namespace tessaro {
namespace {

constexpr int kReadDeadlineMs = CapturePipeline::kReadDeadlineMs;

QTextEdit* Editor(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? nullptr : controls->textEditor;
}

// The selection as the clipboard gets it from the text panel: plain text and rich text (RTF,
// and HTML for browsers), long lines whole as the clip holds them.
ClipboardContent SelectionContent(const QTextCursor& selection) {
    const QTextDocumentFragment fragment = selection.selection();
    const std::vector<int> breaks = DisplayBreaksOf(selection);
    QTextDocument copy;
    QTextCursor(&copy).insertFragment(fragment);
    JoinDisplayLines(copy, breaks);
    ClipboardContent content;
    content.text = WithoutDisplayBreaks(fragment.toPlainText(), breaks).toStdString();
    content.rtf = RtfWriter().Write(copy);
    content.html = HtmlFromDocument(copy);
    return content;
}

}  // namespace

bool RefuseReadOnlyPanel(App& app, const QTextEdit& editor) {
    if (!editor.isReadOnly()) return false;
    ShowActionFailed(app);
    return true;
}

void CutEditorSelection(App& app) {
    if (RequireTextClip(app) == 0) return;
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QTextCursor selection = controls->textEditor->textCursor();
    // Cutting nothing changes nothing (it must not store whatever the clipboard held).
    if (!selection.hasSelection()) return;
    // The rest of the panel would be stored in place of the clip.
    if (RefuseReadOnlyPanel(app, *controls->textEditor)) return;
    AppState& state = app.state;
    CaptureState& capture = app.capture;

    state.captureSuppressed = 1;
    state.editLine = controls->clipList->CurrentLine();
    state.currentIndex = state.editLine;
    SelectEntryOfLine(app);
    state.replaceLine = state.editLine;
    const int entry = state.currentEntry;
    if (entry < 0 || entry >= static_cast<int>(app.clips.entries.size())) {
        state.captureSuppressed = 0;
        return;
    }
    state.replaceKey = app.clips.entries[static_cast<std::size_t>(entry)].key();
    if (!app.platform.clipboardWriter.Write(SelectionContent(selection))) {
        // Nothing is cut: the text stays in the panel and in the clip, and what the clipboard
        // still holds is not taken for the cut text.
        state.captureSuppressed = 0;
        ShowActionFailed(app);
        return;
    }
    capture.keepViewer = 1;
    selection.removeSelectedText();
    TakeEditorSnapshot(app);

    const ClipboardRead<std::string> cut = app.platform.clipboard.Text(kReadDeadlineMs);
    capture.capturedText = cut.Got() ? cut.value : std::string();
    capture.captureSource = "Tessaro edit";
    state.captureSuppressed = 0;
    const int linesBefore = controls->clipModel->LineCount();
    app.pipeline.CaptureTextNow();

    // The edited clip moves down only when the cut text became a line above it; a cut text that
    // was not stored (a duplicate, a loop, a failed insert) leaves it where it was.
    if (controls->clipModel->LineCount() > linesBefore) state.replaceLine += 1;
    state.currentIndex = state.replaceLine;
    controls->clipList->ClearLineSelection();
    controls->clipList->SelectLine(state.currentIndex);

    state.captureSuppressed = 0;
    app.clips.workKey = state.replaceKey;
    FinishReplace(app);
    capture.keepViewer = 0;
}

void CopyEditorSelection(App& app) {
    if (RequireTextClip(app) == 0) return;
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    const QTextCursor selection = controls->textEditor->textCursor();
    // Copying nothing leaves the clipboard as it is, so there is nothing to capture either.
    if (!selection.hasSelection()) return;
    app.state.editLine = controls->clipList->CurrentLine();
    if (!app.platform.clipboardWriter.Write(SelectionContent(selection))) {
        // No write of ours is coming: the next change of our own must not be captured, nor
        // what the clipboard still holds.
        app.capture.acceptOwnChange = 0;
        ShowActionFailed(app);
        return;
    }
    app.capture.keepViewer = 2;
    // The copy is captured like another program's, at once and with the viewer left alone
    // (the desktop's own notice of it arrives later and is passed on).
    app.capture.acceptOwnChange = 1;
    app.collecting.OnClipboardNotification();
    // The selection's line is there when the command is done, as for Cut.
    app.pipeline.SettleStores();
    app.capture.keepViewer = 0;
}

void PasteIntoEditor(App& app) {
    QTextEdit* editor = Editor(app);
    if (editor == nullptr || RefuseReadOnlyPanel(app, *editor)) return;
    Clipboard& clipboard = app.platform.clipboard;
    const ClipboardRead<ClipboardFormats> offered = clipboard.Formats(kReadDeadlineMs);
    // A browser's copy pastes with its formatting too, read from its HTML.
    const std::string rtf =
        offered.Got() ? OfferedRichTextAsRtf(clipboard, offered.value, kReadDeadlineMs) : "";
    if (!rtf.empty()) {
        QTextDocument pasted;
        RtfReader().Read(rtf, pasted);
        editor->textCursor().insertFragment(QTextDocumentFragment(&pasted));
        TakeEditorSnapshot(app);
        return;
    }
    const ClipboardRead<std::string> text = clipboard.Text(kReadDeadlineMs);
    if (text.Got()) editor->textCursor().insertText(QString::fromStdString(text.value));
    TakeEditorSnapshot(app);
}

void SelectAllInEditor(App& app) {
    if (QTextEdit* editor = Editor(app)) editor->selectAll();
}

void DeleteEditorSelection(App& app) {
    QTextEdit* editor = Editor(app);
    if (editor == nullptr || RefuseReadOnlyPanel(app, *editor)) return;
    app.state.captureSuppressed = 1;
    editor->textCursor().removeSelectedText();
    app.state.captureSuppressed = 0;
}

}  // namespace tessaro
