#pragma once

namespace tessaro {

class App;
class OptionsWindow;

// A check box of the options window was clicked: its setting changes at once, so the capture,
// list paste and sound follow it before the options are approved.
void ApplyOptionCheckBox(App& app, int id, bool checked);

// The colour chooser with the program's custom colours: the colour chosen (which also becomes
// "ToolTipBG"), or "winColor" when cancelled. The tooltips are made anew either way.
long long ChooseWindowColour(App& app);

// The approve button: the settings the window leaves for last, the main window's colour and
// tooltips, the settings file; then the window closes and the main window is usable again.
void ApproveOptions(App& app, OptionsWindow& window);

}  // namespace tessaro
