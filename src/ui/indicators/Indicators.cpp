/*
 * Redraws the main window's buttons, indicator labels and tab titles from the app state. Buttons
 * go through DrawButton, which turns a scheme into colours and has DrawButtonCaption paint them;
 * labels go through ShowIndicator. The refresh functions first draw a plain look and then draw
 * over it where the state asks for another, so the last step wins and their order matters. Without
 * a main window nothing is drawn.
 */
#include "ui/indicators/Indicators.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/Guards.h"

namespace tessaro {
namespace {

// The buttons that switch together between usable and grey in RefreshIndicators. AddItem shares
// their colours but is drawn separately, as it follows other conditions.
constexpr ButtonId kTextTools[] = {ButtonId::Cut,         ButtonId::Copy,   ButtonId::Paste,
                                   ButtonId::ReplaceClip, ButtonId::Delete, ButtonId::Find,
                                   ButtonId::SelectAll};

// Starts from the label's own palette, so the colour roles not set here keep their values.
void ShowIndicator(QLabel* label, const std::string& text, const QColor& back,
                   const QColor& fore = palette::colourBlack) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText, fore);
    label->setPalette(colours);
    label->setText(QString::fromStdString(text));
}

void ShowCollectingPicture(MainControls& controls, const char* picture) {
    // Decoding the picture again on every refresh would cost more than the refresh itself.
    const QString name = QLatin1String(picture);
    // The button itself remembers the name of its picture in a dynamic property. Before the first
    // call the property is unset and reads as an empty string, so the first picture is loaded.
    if (controls.collectingButton->property("pictureName").toString() == name) return;
    controls.collectingButton->setProperty("pictureName", name);
    // A picture set on this button by another route would leave the remembered name stale, and the
    // next refresh could then skip loading.
    controls.collectingButton->SetPicture(QImage(QStringLiteral(":/tessaro/") + name));
}

// "'Set' Actions" reads "Clip Content" while the "Clip Sets" tab shows.
void DrawSetActionsButton(App& app, MainControls& controls) {
    // Asks the panel rather than state.currentTab, which is brought up to date only in
    // RefreshIndicators and may lag behind here.
    if (controls.viewerPanel->currentIndex() == kSetsTab)
        DrawButton(app, ButtonId::SetActions, "Clip Content", ButtonScheme::Available);
    else
        DrawButton(app, ButtonId::SetActions, app.captions[ButtonId::SetActions],
                   ButtonScheme::SetAction);
}

// The buttons that act on the clips of the list: in their own colours while it holds clips,
// grey when it is empty (their commands then only say so).
void DrawClipButtons(App& app) {
    const bool empty = ClipCount(app) == 0;
    // The scheme beside each button is the one used while the list holds clips.
    const std::pair<ButtonId, ButtonScheme> buttons[] = {
        {ButtonId::ClipToClipboard, ButtonScheme::Available},
        {ButtonId::EditNote, ButtonScheme::Available},
        {ButtonId::CombineSelected, ButtonScheme::Available},
        {ButtonId::MoveToTarget, ButtonScheme::SetAction},
        {ButtonId::DupInTarget, ButtonScheme::SetAction},
        {ButtonId::MoveToTrash, ButtonScheme::WarningTrash},
    };
    for (const auto& [id, scheme] : buttons)
        DrawButton(app, id, app.captions[id], empty ? ButtonScheme::Unavailable : scheme);
}

void ShowSetIndicatorsWithoutTarget(App& app, MainControls& controls) {
    ShowIndicator(controls.activeSetIndicator, app.state.activeSet, palette::colourCyan);
    // A space instead of a name, with the window's colour behind it, makes the target indicator
    // look empty.
    ShowIndicator(controls.targetIndicator, " ", palette::FromWindowsColour(app.settings.winColor));
}

}  // namespace

void DrawButton(App& app, ButtonId id, const std::string& caption, ButtonScheme scheme,
                const QFont* font) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    const SchemeColours colours = ColoursOf(scheme);
    DrawButtonCaption(*controls->Button(id), caption, colours.fore, colours.back,
                      font == nullptr ? app.fonts.button : *font);
}

void DrawInitialButtons(App& app) {
    // Each button gets the common look first, and the special ones are drawn over it below. The
    // first drawing also creates the button's picture in the size the button has at that moment,
    // so the layout must be settled before this runs.
    for (int index = 0; index < kButtonCount; ++index) {
        const auto id = static_cast<ButtonId>(index);
        DrawButton(app, id, app.captions[id], ButtonScheme::Available);
    }
    for (ButtonId id : kTextTools) DrawButton(app, id, app.captions[id], ButtonScheme::TextTools);
    DrawButton(app, ButtonId::AddItem, app.captions[ButtonId::AddItem], ButtonScheme::TextTools);
    // SaveImage is drawn in the small font here and in RefreshIndicators; leaving the font out in
    // one place would make the caption change size between refreshes.
    DrawButton(app, ButtonId::SaveImage, app.captions[ButtonId::SaveImage], ButtonScheme::TextTools,
               &app.fonts.small);
    DrawButton(app, ButtonId::AdditionalInfo, "Additional Info", ButtonScheme::InfoPaleBlue);
}

void RefreshIndicators(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    AppState& state = app.state;
    const ButtonCaptions& captions = app.captions;
    const int clips = ClipCount(app);

    // Plain looks to begin with: ListPaste may be drawn over just below, SetActions is drawn again
    // near the end.
    for (ButtonId id : {ButtonId::SetActions, ButtonId::ListPaste})
        DrawButton(app, id, captions[id], ButtonScheme::Available);
    DrawClipButtons(app);
    if (clips != 0 && state.listPasteOn != 0)
        DrawButton(app, ButtonId::ListPaste, "List Paste On", ButtonScheme::ListPasteRunning);
    controls->clipCounter->setText(QString::number(clips));

    if (state.collecting == 1) {
        ShowIndicator(controls->collectingIndicator, "Active",
                      controls->client->palette().color(QPalette::Window));
    } else {
        ShowIndicator(controls->collectingIndicator, "Inactive",
                      controls->client->palette().color(QPalette::Window), palette::colourRed);
    }

    // Stored before the tests below, which read it; a caller need not update it after switching
    // tabs, as long as it refreshes.
    state.currentTab = controls->viewerPanel->currentIndex();
    // These are the help and sets tabs (2 and 3), where there is no clip to give information on:
    // the button goes blank and grey.
    if (state.currentTab > kImageTab) {
        DrawButton(app, ButtonId::AdditionalInfo, "", ButtonScheme::Unavailable);
        DrawButton(app, ButtonId::AddItem, captions[ButtonId::AddItem], ButtonScheme::Unavailable);
    }
    // One reason is enough to grey the text tools. With the text tab in front, 3 clips, infoShown
    // 0, no image and list paste off they are coloured; with 0 clips, or with the image tab in
    // front, they turn grey.
    if (state.currentTab != kTextTab || state.infoShown == 1 || clips == 0 ||
        app.clips.working.imageFlag == "Y" || state.listPasteOn != 0) {
        for (ButtonId id : kTextTools) DrawButton(app, id, captions[id], ButtonScheme::Unavailable);
    } else {
        DrawButton(app, ButtonId::AddItem, captions[ButtonId::AddItem], ButtonScheme::TextTools);
        for (ButtonId id : kTextTools) DrawButton(app, id, captions[id], ButtonScheme::TextTools);
    }

    // One picture per refresh: combining shows over the collecting state.
    ShowCollectingPicture(*controls, state.combineMode != 0  ? "combining.png"
                                     : state.collecting == 1 ? "active.png"
                                                             : "inactive.png");
    // Only the indicator's text is replaced here, so its colour still tells whether collecting is
    // on: black when active, red when not.
    if (state.combineMode != 0) {
        DrawButton(app, ButtonId::CombineCaptures, "Combining", ButtonScheme::Combining);
        controls->collectingIndicator->setText(QStringLiteral("Combining"));
    } else {
        DrawButton(app, ButtonId::CombineCaptures, captions[ButtonId::CombineCaptures],
                   ButtonScheme::Available);
    }
    // Comes last because list paste takes precedence in the text. With collecting, combining and
    // list paste all on, the indicator is set to "Active", "Combining" and finally "ListPaste",
    // while the picture stays "combining.png".
    if (state.listPasteOn != 0) controls->collectingIndicator->setText(QStringLiteral("ListPaste"));

    // The other two tabs were dealt with above, so the blank caption drawn there stays.
    if (state.currentTab == kTextTab || state.currentTab == kImageTab) {
        if (state.infoShown == 1)
            DrawButton(app, ButtonId::AdditionalInfo, "Clip Content", ButtonScheme::InfoCream);
        else
            DrawButton(app, ButtonId::AdditionalInfo, "Additional Info",
                       ButtonScheme::InfoPaleBlue);
    }

    // The tab is tested first, so RequirePictureClip is not called while another tab is in front.
    const bool pictureShowable = state.currentTab == kImageTab && RequirePictureClip(app) == 1;
    DrawButton(app, ButtonId::SaveImage, captions[ButtonId::SaveImage],
               pictureShowable ? ButtonScheme::TextTools : ButtonScheme::Unavailable,
               &app.fonts.small);

    DrawSetActionsButton(app, *controls);
    SizeTabs(app);
    ShowStatus(app);
    // Left to the end, since it may hand the keyboard focus to the clip list.
    RefreshSetIndicators(app);
}

void RefreshSetIndicators(App& app) {
    MainControls* controls = ControlsOf(app);
    const AppState& state = app.state;
    // Returning here also leaves the keyboard focus where it is.
    if (controls == nullptr || state.activeSet.empty()) return;
    if (state.targetSet.empty()) {
        ShowSetIndicatorsWithoutTarget(app, *controls);
    } else {
        // The "Active Set" and "Target" prefixes appear only when both sets are named; without a
        // target the active set's bare name is enough.
        ShowIndicator(controls->targetIndicator, " Target = " + state.targetSet,
                      palette::colourYellow);
        ShowIndicator(controls->activeSetIndicator, " Active Set = " + state.activeSet,
                      palette::colourCyan);
    }
    controls->clipList->setFocus();
}

void RefreshSetButtons(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    // Not just a redraw: dragActive is reset too, though only while there is a main window.
    app.state.dragActive = 0;
    const ButtonCaptions& captions = app.captions;
    for (ButtonId id : {ButtonId::CreateNewSet, ButtonId::OpenTargetSet, ButtonId::ChangeActiveSet})
        DrawButton(app, id, captions[id], ButtonScheme::SetAction);
    DrawButton(app, ButtonId::SearchClips, captions[ButtonId::SearchClips], ButtonScheme::Available);
    DrawButton(app, ButtonId::DeleteSet, captions[ButtonId::DeleteSet], ButtonScheme::WarningSet);
    DrawClipButtons(app);
    // Drawn over the plain caption from the loop above, so it has to follow it.
    if (app.state.targetOpen == 1)
        DrawButton(app, ButtonId::OpenTargetSet, "Close Target Set", ButtonScheme::SetAction);
    DrawSetActionsButton(app, *controls);
    SizeTabs(app);
    ShowStatus(app);
}

void ShowSetIndicatorsWithoutTarget(App& app) {
    // The call with two arguments picks the overload in the unnamed namespace, so this does not
    // call itself.
    if (MainControls* controls = ControlsOf(app)) ShowSetIndicatorsWithoutTarget(app, *controls);
}

void SizeTabs(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QTabBar* tabs = controls->viewerPanel->tabBar();
    tabs->setFont(app.fonts.small);
    tabs->setFixedHeight(20);
    const QString titles[] = {QStringLiteral("Text"), QStringLiteral("Image"),
                              QStringLiteral("Online Help"), QStringLiteral("Clip Sets")};
    // The titles are in ViewerTab order; a new tab needs a title here and a higher bound.
    for (int tab = 0; tab < 4; ++tab) controls->viewerPanel->setTabText(tab, titles[tab]);
}

void UseShortCaptions(App& app) {
    // The switch comes first because ListHeaderFor reads the caption just shortened. Both changes
    // are made even without a window, so one built later starts with the short forms.
    app.captions.UseShortCaptions();
    app.state.listHeader = ListHeaderFor(app.captions[ButtonId::ClipToClipboard]);
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    // Buttons showing a long caption get the short one in the same colours at once; the next
    // refresh draws everything anew anyway.
    const ButtonCaptions longCaptions;
    for (int index = 0; index < kButtonCount; ++index) {
        const auto id = static_cast<ButtonId>(index);
        PictureButton& button = *controls->Button(id);
        // Compared with a fresh set of long captions, as app.captions is short by now. A button
        // showing something else for the moment, such as "List Paste On", is left alone.
        if (button.Caption() != longCaptions[id]) continue;
        // Taken from the button and not from a scheme, so a grey button stays grey.
        const QColor fore = button.CaptionColour();
        const QColor back = button.BackColour();
        const QFont font = button.CaptionFont();
        DrawButtonCaption(button, app.captions[id], fore, back, font);
    }
}

}  // namespace tessaro
