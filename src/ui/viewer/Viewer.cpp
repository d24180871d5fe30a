#include "ui/viewer/Viewer.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

#include "base/TextCut.h"
#include "capture/ClipboardSession.h"
#include "context/App.h"
#include "library/pictures/PictureCodec.h"
#include "rtf/RtfReader.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/Popups.h"
#include "ui/viewer/DisplayLines.h"
#include "ui/viewer/PictureFit.h"
#include "ui/viewer/TextPanel.h"
#include "ui/viewer/WebPages.h"

namespace tessaro {
namespace {

// The picture area the clip's picture is fitted into.
constexpr int kPictureWidth = 530;
constexpr int kPictureHeight = 170;

// The "Text" tab comes to the front unless clips are being dragged or the "Clip Sets" tab shows.
void ShowTextTabUnlessBusy(App& app, MainControls& controls) {
    if (app.state.dragActive == 0 && controls.viewerPanel->currentIndex() != kSetsTab)
        controls.viewerPanel->setCurrentIndex(kTextTab);
}

void ShowImageTabUnlessBusy(App& app, MainControls& controls) {
    if (app.state.dragActive == 0 && controls.viewerPanel->currentIndex() != kSetsTab)
        controls.viewerPanel->setCurrentIndex(kImageTab);
}

// The viewer's note below a text it does not show as it is.
std::string ShortenedViewNote(std::size_t textBytes, bool cut, bool linesBroken) {
    const std::string longest = std::to_string(kLongestShownLine) + " characters";
    if (!cut)
        return "[Lines longer than " + longest +
               " are shown broken into parts here; the clip holds them whole.]";
    std::string note = "[Only the first " + std::to_string(kLongestShownText >> 10) +
                       " KB of this " + MegabytesText(textBytes) + " MB text is shown here";
    if (linesBroken) note += ", its lines longer than " + longest + " broken into parts";
    return note + "; the clip holds all of it.]";
}

void CaretToStart(MainControls& controls) {
    controls.textEditor->moveCursor(QTextCursor::Start);
}

// The clipboard is given what was placed so far and the capture may go on again.
void AbandonShow(App& app, ClipboardSession& clipboard) {
    ShowActionFailed(app);
    clipboard.Close();
    app.state.captureSuppressed = 0;
}

bool ReadWholeClip(App& app, const ClipListEntry& entry) {
    // An edited text clip being stored already has its values in the working clip.
    const bool keepWorking = app.capture.replaceInProgress == 1 && entry.textWhole() == "Y" &&
                             entry.rtfFlag() != "Y" && entry.imageFlag() != "Y";
    if (keepWorking) return true;
    return app.repository.ReadClip() == 1;
}

// Shows the clip's picture (and puts it on the clipboard); false when its bytes do not decode.
bool ShowPicture(App& app, MainControls& controls, ClipboardSession& clipboard) {
    WorkingClip& working = app.clips.working;
    DecodedPicture decoded = DecodePicture(working.picture.data(), working.picture.size());
    if (!decoded.ok) return false;
    app.state.pictureShown = 1;
    app.state.decodedPicture = decoded.image;
    if (clipboard.IsOpen()) clipboard.PutPicture(decoded.image);
    const QImage shown =
        FitPicture(decoded.image, kPictureWidth, kPictureHeight, palette::colourLightGrey);
    ShowImageTabUnlessBusy(app, controls);
    controls.pictureBox->setPixmap(QPixmap::fromImage(shown));
    if (working.pictureOwned) {
        std::vector<unsigned char>().swap(working.picture);
        working.pictureOwned = false;
    }
    return true;
}

// The tab that fits what is shown, once the clip is in the panels.
void ShowTabForClip(App& app, MainControls& controls) {
    if (app.state.dragActive != 0) return;
    if (controls.clipList->SelectedCount() == 0) {
        controls.viewerPanel->setCurrentIndex(kTextTab);
    } else if (CurrentClipIsPicture(app)) {
        controls.viewerPanel->setCurrentIndex(kImageTab);
        controls.textEditor->clear();
    } else {
        controls.viewerPanel->setCurrentIndex(kTextTab);
        controls.pictureBox->clear();
    }
}

}  // namespace

void ShowClip(App& app) {
    AppState& state = app.state;
    MainControls* controls = ControlsOf(app);
    state.decodedPicture = QImage();
    if (controls != nullptr) controls->pictureBox->clear();
    state.infoShown = 0;
    state.pictureShown = 0;
    app.richText.rtfCaptured = 0;

    const int count = static_cast<int>(app.clips.entries.size());
    if (controls == nullptr || count == 0 || state.currentIndex < 0 ||
        controls->clipModel->LineCount() == 0) {
        state.currentIndex = 0;
        return;
    }
    controls->textEditor->clear();
    if (state.currentIndex >= controls->clipModel->LineCount())
        state.currentIndex = controls->clipModel->LineCount() - 1;

    ClipboardSession clipboard(app.platform.clipboardWriter, app.capture);
    if (state.copyOnShow == 1) clipboard.Open();

    SelectEntryOfLine(app);
    const ClipListEntry entry = app.clips.entries[static_cast<std::size_t>(state.currentEntry)];
    app.clips.workKey = entry.key();
    app.capture.capturedText = entry.text();

    ResetWebView(app);
    ShowTextTabUnlessBusy(app, *controls);
    RefreshIndicators(app);

    app.capture.capturedText = RightTrimmed(app.capture.capturedText);
    ShowPlainText(app);
    controls->clipList->setFont(app.fonts.list);
    controls->clipList->SelectLine(state.currentIndex);
    UpdateSourceItem(app);

    state.captureSuppressed = 1;
    CaretToStart(*controls);
    BuildTextPopup(app, TextPopupKind::ClipShown);

    if (!ReadWholeClip(app, entry)) {
        AbandonShow(app, clipboard);
        return;
    }
    WorkingClip& working = app.clips.working;
    if (entry.rtfFlag() == "Y") {
        if (clipboard.IsOpen()) clipboard.PutRtf(working.rtf);
        ShowTextTabUnlessBusy(app, *controls);
    }
    if (app.capture.keepViewer == 0) {
        controls->textEditor->clear();
        ShowPlainText(app);
        CaretToStart(*controls);
    }
    app.capture.capturedText = working.text;
    if (clipboard.IsOpen()) clipboard.PutText(app.capture.capturedText);
    if (entry.rtfFlag() == "N") {
        controls->textEditor->clear();
        ShowPlainText(app);
        CaretToStart(*controls);
    }
    if (entry.rtfFlag() == "Y") {
        app.richText.capturedRtf = working.rtf;
        ShowRichText(app, working.rtf);
    }
    if (entry.imageFlag() == "Y" && !ShowPicture(app, *controls, clipboard)) {
        AbandonShow(app, clipboard);
        return;
    }
    clipboard.Close();
    state.captureSuppressed = 0;

    ShowTabForClip(app, *controls);
    SizeTabs(app);
    RefreshIndicators(app);
}

void ShowCapturedPicture(App& app, const QImage& picture, bool canBeStoredByHand) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    // Fitted from the picture as it is: the working picture keeps its full size, so a picture
    // stored by hand later is stored whole, not as the thumbnail shown.
    const QImage shown =
        FitPicture(picture, kPictureWidth, kPictureHeight, palette::colourLightGrey);
    AppState& state = app.state;
    // The current clip is that of line `currentIndex`: the new clip when it was stored.
    SelectEntryOfLine(app);
    ResetWebView(app);
    if (state.dragActive == 0 && controls->viewerPanel->currentIndex() != kSetsTab) {
        // A capture is no command: what the picture guard of the indicator refresh says about
        // the current clip (a picture shown but not stored is no clip) is not shown.
        const std::string statusText = state.statusText;
        const QColor statusBack = state.statusBack, statusFore = state.statusFore;
        // Through the "Text" tab, so the indicators are drawn for a tab change as on any show.
        controls->viewerPanel->setCurrentIndex(kTextTab);
        RefreshIndicators(app);
        controls->viewerPanel->setCurrentIndex(kImageTab);
        RefreshIndicators(app);
        ShowStatusText(app, statusText, statusBack, statusFore);
    }
    DrawButton(app, ButtonId::AddItem, app.captions[ButtonId::AddItem],
               canBeStoredByHand ? ButtonScheme::Available : ButtonScheme::Unavailable);
    controls->pictureBox->setPixmap(QPixmap::fromImage(shown));
}

void ClearViewer(App& app) {
    // The lines go first: they point into the entries.
    ClearClipListLines(app);
    RefreshIndicators(app);
    app.clips.entries.clear();
    app.state.currentEntry = -1;
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    ResetWebView(app);
    ShowTextTabUnlessBusy(app, *controls);
    RefreshIndicators(app);
    app.state.infoShown = 0;
}

void ResetWebView(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    controls->pictureBox->clear();
    ShowEmptyWebPage(app);
    controls->textEditor->clear();
    controls->textEditor->setReadOnly(false);
}

void ClearPictureBox(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->pictureBox->clear();
}

void ShowPlainText(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    SetTextPanelColours(*controls->textEditor, palette::colourCream);
    SetEditorFont(app);
    QTextEdit& editor = *controls->textEditor;
    const std::string& text = app.capture.capturedText;
    // Laying out many megabytes, or one line of a megabyte, would keep the window from
    // answering for seconds: the panel shows the beginning, with long lines broken.
    const std::size_t shownBytes = CharacterBoundaryBefore(text, kLongestShownText);
    const DisplayText display =
        BreakLongLines(QString::fromUtf8(text.data(), static_cast<qsizetype>(shownBytes)),
                       kLongestShownLine, kDisplayLineLength);
    if (shownBytes == text.size() && display.breaks.empty()) {
        // The text as it is: no line break is added after it (the editor lets the caret go to
        // the end anyway, and an added break would end up in every edited clip).
        editor.setReadOnly(false);
        editor.setPlainText(QString::fromStdString(text));
        app.state.shownText = text;
        return;
    }
    // What is shown is not the clip's text: it cannot be edited, so none of it is ever stored.
    const std::string note =
        ShortenedViewNote(text.size(), shownBytes < text.size(), !display.breaks.empty());
    ShowWithViewerNote(editor, display, QString::fromStdString(note));
    app.state.shownText = display.text.toStdString() + "\n\n" + note;
}

void ShowRichText(App& app, const std::string& rtf) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    SetTextPanelColours(*controls->textEditor, palette::colourPaleBlue);
    SetEditorFont(app);
    controls->textEditor->setReadOnly(false);
    RtfReader().Read(rtf, *controls->textEditor->document());
    // What was just shown is the stored clip, not an edit of it.
    controls->textEditor->document()->setModified(false);
    app.state.shownText = rtf;
}

void SetEditorFont(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    controls->textEditor->setFont(app.fonts.list);
    controls->textEditor->document()->setDefaultFont(app.fonts.list);
    ForgetTextPanelFormat(*controls->textEditor);
}

void RefillClipList(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    AppState& state = app.state;
    RefillClipListLines(app);
    RefreshIndicators(app);
    if (controls->clipModel->LineCount() > 1) {
        ResetWebView(app);
        ShowTextTabUnlessBusy(app, *controls);
        RefreshIndicators(app);
    }
    if (controls->clipModel->LineCount() > 0) {
        if (state.removedCount == 0 && app.capture.replaceInProgress == 0) state.currentIndex = 0;
        ShowClip(app);
        state.captureSuppressed = 0;
        if (state.databaseIsNew == 1 && app.settings.clipsConverted == "N") {
            ShowAboutPage(app);
            controls->viewerPanel->setCurrentIndex(kHelpTab);
            state.databaseIsNew = 0;
        }
    }
    ResetColumnTitles(app);
    controls->clipList->ClearLineSelection();
    if (state.currentIndex < 0) state.currentIndex = 0;
    if (controls->clipModel->LineCount() > 0) {
        controls->clipList->SelectLine(state.currentIndex);
        UpdateSourceItem(app);
    }
}

void SelectEditorRange(App& app, int firstLine, int firstChar, int lastLine, int lastChar) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    SelectTextPanelRange(*controls->textEditor, firstLine, firstChar, lastLine, lastChar);
}

void ColourEditorSelection(App& app, const QColor& colour) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QTextCharFormat format;
    format.setForeground(colour);
    controls->textEditor->textCursor().mergeCharFormat(format);
}

}  // namespace tessaro
