#include "actions/clips/PictureCommands.h"

#include "actions/filesout/PictureFile.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/SelectedClip.h"

namespace tessaro {
namespace {

// After a picture was stored by hand: the list keeps its current line, and the status says
// whether a row was written (a dropped or failed capture is no "Image Saved").
void ReportStoredPicture(App& app, bool stored) {
    ReselectCurrentLine(app);
    if (stored)
        ShowStatusText(app, "Image Saved", palette::colourCyan, palette::colourBlack);
    else
        ShowActionFailed(app);
}

}  // namespace

bool StoreShownPicture(App& app) {
    // "SaveImages" is on for the moment of this one capture only.
    app.settings.saveImages = "Y";
    bool stored = false;
    app.collector.Pipeline().CapturePicture(CapturePipeline::PictureOrigin::ByHand, &stored);
    app.settings.saveImages = "N";
    return stored;
}

void SavePictureOfCurrentClip(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0 || !ViewerShows(app, kImageTab)) return;
    ShowCurrentClip(app);
    SavePictureAsFile(app);
}

void SavePictureFromPopup(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0) return;
    SavePictureAsFile(app);
}

void AddPictureItem(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0) return;
    if (ViewerShows(app, kImageTab) && app.clips.working.imageFlag == "Y" &&
        app.settings.saveImages == "N" && CurrentClipLine(app) == 1)
        ReportStoredPicture(app, StoreShownPicture(app));
}

void SavePictureInClipList(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0 || app.settings.saveImages == "Y") return;
    ReportStoredPicture(app, StoreShownPicture(app));
}

void AddShownPictureItem(App& app) {
    AppState& state = app.state;
    const bool stored = StoreShownPicture(app);
    if (stored) state.imageSavedShownText = state.shownText;
    ReportStoredPicture(app, stored);
}

}  // namespace tessaro
