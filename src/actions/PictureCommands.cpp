#include "actions/PictureCommands.h"

#include <QTabWidget>

#include "context/App.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/window/MainControls.h"

namespace tessaro {
namespace {

bool ImageTabShows(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls != nullptr && controls->viewerPanel->currentIndex() == kImageTab;
}

}  // namespace

void SavePictureOfCurrentClip(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0 || !ImageTabShows(app)) return;
    ShowCurrentClip(app);
    // SavePictureFile comes with the export commands.
}

void SavePictureFromPopup(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0) return;
    // SavePictureFile comes with the export commands.
}

void AddPictureItem(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0) return;
    if (ImageTabShows(app) && app.clips.working.imageFlag == "Y" &&
        app.settings.saveImages == "N" && CurrentClipLine(app) == 1) {
        // Storing the clipboard picture as a new clip comes with the picture capture.
    }
}

void SavePictureInClipList(App& app) {
    app.state.combineMode = 0;
    if (RequirePictureClip(app) == 0 || app.settings.saveImages == "Y") return;
    // Storing the clipboard picture as a new clip comes with the picture capture.
}

}  // namespace tessaro
