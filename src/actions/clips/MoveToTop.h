#pragma once

namespace tessaro {

class App;

// Moving a clip to the top of the clip list: its entry becomes the newest of the in-memory list
// (the database keeps its rows, so the next load shows key order again).

// A double-click on a line and "Clip To Clipboard": the clip of the current line goes on the
// clipboard and to the top; line 0 is selected.
void MoveClipToTop(App& app);

// A clip item of the tray menu: the clip of `line` goes on the clipboard and to the top, and is
// shown again there.
void MoveTrayClipToTop(App& app, int line);

}  // namespace tessaro
