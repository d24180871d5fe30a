#pragma once

namespace tessaro {

class App;

// The menu commands that do more than call one operation.

// Up and Down arrow: the line above or below becomes current and is shown; in the text editor
// the key moves the caret instead.
void LineUp(App& app);
void LineDown(App& app);
// Delete: in the text editor the key deletes there; otherwise the selected clips go to the trash.
void DeleteKey(App& app);
// "Copy Clip Source to Clipboard": the current line's note or source goes through the editor
// onto the clipboard.
void CopyClipSource(App& app);
// "Turn off/on clip collecting" of the menu bar and the tray menu.
void ToggleCollectingFromMenu(App& app);
void ToggleTooltipsSetting(App& app);
// Help menu items and the version check that show their page.
void OpenHomePage(App& app);
void CheckForNewVersion(App& app);
void ShowAbout(App& app);
// The help page shipped with the program, in the "Online Help" tab.
void ShowHelp(App& app);
// "Add/Remove Sequence Numbers to Notes".
void SequenceNotesCommand(App& app, bool remove);

}  // namespace tessaro
