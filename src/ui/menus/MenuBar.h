#pragma once

class QMainWindow;

namespace tessaro {

class App;

// The main window's menu bar: File, Edit (with its two submenus), Options, Exit and Help. It is
// built whole each time: when a target set is opened or closed, when collecting is toggled and
// when the current clip's web source comes or goes.
void BuildMenuBar(App& app);
// The same for a window that the app does not hold yet (while it is being created).
void BuildMenuBarOf(App& app, QMainWindow& window);

// The menu bar with the clip and sets popups, after the target set was opened or closed.
void RebuildMenus(App& app);

// After the current line changed: the item that opens the clip's web source is offered while the
// line's second column starts with "http"; the menu bar and the clip popup are rebuilt only
// when that changes.
void UpdateSourceItem(App& app);

// The text of the item that opens a clip's web source.
inline constexpr const char* kOpenSourceText = "Open Clip Source In Browser";

}  // namespace tessaro
