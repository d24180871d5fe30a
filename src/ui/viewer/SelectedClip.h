#pragma once

namespace tessaro {

class App;

// The clip list's chosen line and the clip the viewer shows, kept one: each takes the list's
// selection over into the application state (ClipSelection) and then shows the clip.

void ShowSelectedClip(App& app);
void ShowCurrentClip(App& app);
void CopySelectedClip(App& app);
// A click on the list: 0 when no line is current, else the clip is shown (and copied while a
// list paste runs) and 1.
int ShowClickedClip(App& app);
// Selects line `currentIndex` alone and scrolls it into view.
void ReselectCurrentLine(App& app);
// The arrow keys: shows the clip of `currentIndex`.
void ShowLineAt(App& app);
// Starts the list paste at the newest clip.
void StartListAtTop(App& app);
// Dragged line `source` was dropped on line `target` (-1: below the last line); its clip is
// shown.
void DropClipLine(App& app, int source, int target);

}  // namespace tessaro
