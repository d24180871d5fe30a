#pragma once

#include <QColor>
#include <QImage>
#include <atomic>
#include <map>
#include <optional>
#include <string>

#include "base/Palette.h"
#include "platform/FolderSyncStatus.h"
#include "state/HotkeyTable.h"
#include "state/SearchState.h"
#include "store/SqlLayer.h"

namespace tessaro {

// The state several subsystems read and write, one record for the whole run.
struct AppState {
    std::string activeSet;
    std::string targetSet;
    int targetOpen = 0;
    int closeTargetDisabled = 1;
    std::string transferTarget;
    int transferMode = 0;        // 0 duplicate, 1 move, 2 move to the trash set, 3 combine
    std::string pendingSetPick;  // "A", "S", "T" or empty
    // The set of the sets-list line taken last by the set commands; they fall back on it when
    // they run with no line selected.
    std::string lastPickedSet;
    int collecting = 1;
    int combineMode = 0;
    int listPasteOn = 0;
    int captureSuppressed = 0;
    // Ctrl+V presses in list paste whose paste has not taken its clip yet, oldest first.
    int pastePressesWaiting = 0;
    int selectedCount = 0;
    int currentIndex = 0;
    int infoShown = 0;
    int currentTab = 0;
    int dragActive = 0;
    int quitRequested = 0;
    // The exit routine runs: the window is going on purpose, and a second exit ends at once.
    bool exitRoutineStarted = false;
    int emptyTrashOnExit = 0;
    int compressOnExit = 0;
    // A backup or restore works on another thread; the exit routine waits for it.
    int longWorkRunning = 0;
    // Written by the main thread while the progress animation reads it.
    std::atomic<int> compressDone{0};
    Connection database = nullptr;
    int databaseIsNew = 0;
    std::string statusText;
    QColor statusBack = palette::colourCyan;
    QColor statusFore = palette::colourBlack;
    int doubleClickWindow = 0;
    std::string timestampText;
    int lineWidthBase = 110;
    int lineWidthMax = 70;
    std::string printFolder;
    std::string userDataFolder;
    std::string vendorFolder;
    std::string listHeader;
    // The global hotkeys this program holds.
    HotkeyTable hotkeyTable;
    // The colour chosen in the options window, for the main window once the options are approved.
    long long pendingColour = 0;

    // The clip list (what its lines show and how they are sorted is kept by the list itself).
    int copyOnShow = 0;
    int currentEntry = -1;  // the entry SelectEntryOfLine made current; -1 none
    int sortDirection = 1;  // 1 ascending, -1 descending, for the next sort of the same column
    int sortColumn = -1;    // column of the last sort; -1 none yet

    // The viewer panels.
    int pictureShown = 0;
    QImage decodedPicture;  // the current clip's picture as stored
    // `shownText` when the add-item button last stored the shown picture by hand; none since the
    // last picture came from the clipboard, so each captured picture can be stored once.
    std::optional<std::string> imageSavedShownText;
    int emptyWebPageShown = 0;  // the web view shows the temporary page holding "<body></body>"
    std::string shownText;      // what the text panel was given last (plain, rich or information)
    // The text of the menu item that opens the current clip's web source; empty when not offered.
    std::string sourceItemText;

    // Editing through the text panel.
    std::string editedText;
    std::string editedRtf;
    std::string replaceKey;
    int replaceLine = 0;
    int editLine = 0;
    // Clips just taken out of the list by a transfer; the refill then keeps `currentIndex`.
    int removedCount = 0;
    // Combining the selected clips: whether they can still be combined, and the line shown
    // again when they cannot.
    int combineOk = 0;
    int combineFailLine = 0;
    // The "> " marks after "Working" in the status line while a long command runs.
    std::string progressMarks;
    int progressStep = 0;
    // The note box was closed with its "Open URL" button.
    int openUrlPressed = 0;
    // Finding and replacing text, and the walk of "Search Clips".
    SearchState search;

    // Size of the buttons in the main window's left column; captions are measured against it.
    int buttonWidth = 112;
    int buttonHeight = 18;
    // What the replicating engine last said of each synchronised set's folder, by set name;
    // a set not in it has not been answered for yet.
    std::map<std::string, FolderReplication> syncReplication;
};

// List paste is over: the paste advance's suppression goes with it, so the next copies in other
// programs are captured, and presses still waiting for their paste are forgotten.
inline void EndListPaste(AppState& state) {
    state.listPasteOn = 0;
    state.captureSuppressed = 0;
    state.pastePressesWaiting = 0;
}

}  // namespace tessaro
