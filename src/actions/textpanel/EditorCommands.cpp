#include "actions/textpanel/EditorCommands.h"

#include <QTextDocumentFragment>

#include "actions/textpanel/ClipReplace.h"
#include "capture/CapturePipeline.h"
#include "capture/OfferedRichText.h"
#include "context/App.h"
#include "rtf/RichTextHtml.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/DisplayLines.h"
#include "ui/viewer/EditorSnapshot.h"
#include "ui/viewer/TextPanelContent.h"

namespace tessaro {
namespace {

constexpr int kReadDeadlineMs = CapturePipeline::kReadDeadlineMs;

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

bool RefuseReadOnlyPanel(App& app) {
    if (!TextPanelIsReadOnly(app)) return false;
    ShowActionFailed(app);
    return true;
}

void CutEditorSelection(App& app) {
    if (RequireTextClip(app) == 0) return;
    QTextCursor selection = TextPanelSelection(app);
    // Cutting nothing changes nothing (it must not store whatever the clipboard held).
    if (!selection.hasSelection()) return;
    // The rest of the panel would be stored in place of the clip.
    if (RefuseReadOnlyPanel(app)) return;
    AppState& state = app.state;
    CaptureState& capture = app.capture;

    state.captureSuppressed = 1;
    state.editLine = CurrentClipLine(app);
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
    const int linesBefore = ClipCount(app);
    app.collector.Pipeline().CaptureTextNow();

    // The edited clip moves down only when the cut text became a line above it; a cut text that
    // was not stored (a duplicate, a loop, a failed insert) leaves it where it was.
    if (ClipCount(app) > linesBefore) state.replaceLine += 1;
    state.currentIndex = state.replaceLine;
    SelectOnlyClipLine(app, state.currentIndex);

    state.captureSuppressed = 0;
    app.clips.workKey = state.replaceKey;
    FinishReplace(app);
    capture.keepViewer = 0;
}

void CopyEditorSelection(App& app) {
    if (RequireTextClip(app) == 0) return;
    const QTextCursor selection = TextPanelSelection(app);
    // Copying nothing leaves the clipboard as it is, so there is nothing to capture either.
    if (!selection.hasSelection()) return;
    app.state.editLine = CurrentClipLine(app);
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
    app.collector.Monitor().OnClipboardNotification();
    // The selection's line is there when the command is done, as for Cut.
    app.collector.Pipeline().SettleStores();
    app.capture.keepViewer = 0;
}

void PasteIntoEditor(App& app) {
    if (TextPanelSelection(app).isNull() || RefuseReadOnlyPanel(app)) return;
    Clipboard& clipboard = app.platform.clipboard;
    const ClipboardRead<ClipboardFormats> offered = clipboard.Formats(kReadDeadlineMs);
    // A browser's copy pastes with its formatting too, read from its HTML.
    const std::string rtf =
        offered.Got() ? OfferedRichTextAsRtf(clipboard, offered.value, kReadDeadlineMs) : "";
    if (!rtf.empty()) {
        QTextDocument pasted;
        RtfReader().Read(rtf, pasted);
        TextPanelSelection(app).insertFragment(QTextDocumentFragment(&pasted));
        TakeEditorSnapshot(app);
        return;
    }
    const ClipboardRead<std::string> text = clipboard.Text(kReadDeadlineMs);
    if (text.Got()) TextPanelSelection(app).insertText(QString::fromStdString(text.value));
    TakeEditorSnapshot(app);
}

void SelectAllInEditor(App& app) {
    SelectAllInTextPanel(app);
}

void DeleteEditorSelection(App& app) {
    if (TextPanelSelection(app).isNull() || RefuseReadOnlyPanel(app)) return;
    app.state.captureSuppressed = 1;
    TextPanelSelection(app).removeSelectedText();
    app.state.captureSuppressed = 0;
}

}  // namespace tessaro
