#pragma once

namespace tessaro {

class App;

// The checks a command on clips runs first: 1 when it may go on; 0 after showing why not in the
// status line.
int RequireClips(App& app);
int RequireTextClip(App& app);
int RequirePictureClip(App& app);

// The number of lines in the clip list.
int ClipCount(App& app);
// The clip list's current (selected) line; -1 when none, or without a window.
int CurrentClipLine(App& app);
// Whether the entry made current last is a picture clip.
bool CurrentClipIsPicture(App& app);

}  // namespace tessaro
