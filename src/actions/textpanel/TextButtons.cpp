#include "actions/textpanel/TextButtons.h"

#include "actions/textpanel/ClipReplace.h"
#include "actions/clips/PictureCommands.h"
#include "actions/textpanel/EditorCommands.h"
#include "capture/ListTitles.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/TextPanelContent.h"

namespace tessaro {
namespace {

// The editor separates its lines with line feeds alone.
std::string WithLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

}  // namespace

void TextToolClicked(App& app, ButtonId id) {
    AppState& state = app.state;
    state.combineMode = 0;
    if (!ViewerShows(app, kTextTab)) return;
    // Copy runs its own guard.
    if (id == ButtonId::Copy) {
        CopyEditorSelection(app);
        return;
    }
    if (RequireTextClip(app) == 0) return;
    switch (id) {
        case ButtonId::Cut:
            CutEditorSelection(app);
            break;
        case ButtonId::Paste:
            PasteIntoEditor(app);
            break;
        case ButtonId::ReplaceClip: {
            const int line = CurrentClipLine(app);
            const int entry = EntryOfClipLine(app, line);
            if (entry >= 0 && entry < static_cast<int>(app.clips.entries.size()))
                state.replaceKey = app.clips.entries[static_cast<std::size_t>(entry)].key();
            state.replaceLine = line;
            ReplaceCurrentClip(app);
            break;
        }
        case ButtonId::Delete:
            DeleteEditorSelection(app);
            break;
        case ButtonId::SelectAll:
            SelectAllInEditor(app);
            break;
        default:
            break;
    }
}

void AddItemClicked(App& app) {
    AppState& state = app.state;
    state.combineMode = 0;
    if (ViewerShows(app, kTextTab) && state.pictureShown == 0) {
        const std::string text = TextPanelPlainText(app);
        if (IsShownText(text, state.shownText)) {
            ShowStatusText(app, "Duplicate", palette::colourWhite, palette::colourRed);
            return;
        }
        app.capture.captureSource = "Created by User";
        app.capture.capturedText = text;
        const int stored = app.collector.Pipeline().CaptureTextNow();
        // Outside a clipboard notification nobody else lets the capture go on again.
        state.captureSuppressed = 0;
        if (stored == 1)
            ShowStatusText(app, "Clip Saved", palette::colourCyan, palette::colourBlack);
        return;
    }
    if (ViewerShows(app, kImageTab) && state.pictureShown == 1 &&
        state.imageSavedShownText != state.shownText && app.settings.saveImages == "N" &&
        CurrentClipLine(app) == 0) {
        AddShownPictureItem(app);
        return;
    }
    ShowStatusText(app, "Invalid Selection", palette::colourWhite, palette::colourRed);
}

bool IsShownText(const std::string& editorText, const std::string& shownText) {
    return TrimLineBreaks(WithLineFeeds(editorText)) == TrimLineBreaks(WithLineFeeds(shownText));
}

}  // namespace tessaro
