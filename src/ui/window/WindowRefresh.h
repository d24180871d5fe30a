#pragma once

namespace tessaro {

class App;

// Changes that redraw several parts of the window at once, so they sit above all of them.

// Closes the target set and shows the window without one: the indicators, the menus and the
// sets list.
void CloseTarget(App& app);

// The viewer panel shows another tab: the about page on "Online Help", then the indicators.
void ViewerTabChanged(App& app);

}  // namespace tessaro
