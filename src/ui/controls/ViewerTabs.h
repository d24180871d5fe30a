#pragma once

namespace tessaro {

class App;

// The viewer panel's tabs, in their order.
enum ViewerTab { kTextTab = 0, kImageTab = 1, kHelpTab = 2, kSetsTab = 3 };

// Brings a tab of the viewer panel to the front; nothing without a main window.
void ShowViewerTab(App& app, ViewerTab tab);
// Whether the viewer panel shows `tab` now; false without a main window.
bool ViewerShows(App& app, ViewerTab tab);

}  // namespace tessaro
