#include "app/lifecycle/ClipTables.h"

#include "base/FixedNames.h"
#include "context/App.h"
#include "store/ClipSchema.h"
#include "store/MaintenanceWrites.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/SetListing.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/SelectedClip.h"

namespace tessaro {

namespace {

void InsertWelcomeClip(App& app) {
    // InsertClip takes no arguments, so the welcome clip is passed through the shared working
    // clip.
    WorkingClip& clip = app.clips.working;
    clip.date = app.state.timestampText;
    clip.set = app.state.activeSet;
    clip.rtfFlag = clip.htmlFlag = clip.imageFlag = "N";
    clip.source = "Tessaro";
    clip.note = "Tessaro allows you to enter a note to associate with a clip";
    clip.text = "Tessaro, your number 1 clipboard assistant";
    clip.rtf = clip.html = " ";
    if (app.repository.InsertClip() != 1) ShowActionFailed(app);
    clip.rtfFlag = clip.htmlFlag = clip.imageFlag = clip.source = clip.note = clip.text = clip.rtf =
        " ";
    clip.html = "N";
}

}  // namespace

void CreateTables(App& app) {
    {
        // The tables and sets every library holds, and a new library's first clip: work on the
        // file as a whole, done on the window's own connection before anything reads it.
        MaintenanceWrites startup(app.state.database);
        CreateClipTables(app.sql, app.state.database);
        if (app.state.databaseIsNew == 1) app.state.activeSet = names::mainSet;
        // An existing name is refused by the table's unique constraint, which leaves it alone.
        InsertSetRow(app.sql, app.state.database, app.state.activeSet);
        InsertSetRow(app.sql, app.state.database, names::trashSet);
        if (app.state.databaseIsNew == 1) InsertWelcomeClip(app);
    }
    // Listed after the welcome clip, so the main set's count includes it.
    ListSets(app);
    app.repository.LoadActiveSet();
}

void ReloadView(App& app) {
    app.repository.LoadActiveSet();
    app.state.currentIndex = 0;
    ReselectCurrentLine(app);
    RebuildTrayMenu(app);
}

}  // namespace tessaro
