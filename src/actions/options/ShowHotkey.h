#pragma once

namespace tessaro {

class App;
class OptionsWindow;

// Tries whether the key of `code` can be registered under `id`, leaving nothing registered:
// 1 when it can; 0 after telling the user why not (another program holds it, or the hotkey
// table still holds `id`).
int TestHotkey(App& app, int id, long long code);
// Registers the key of `code` under `id`: `id` on success, else 0.
int RegisterShowHotkey(App& app, int id, long long code);
// Gives back the key of table entry `entry` and empties the entry: `entry` on success, else 0
// with the entry left as it was.
int UnregisterHotkeyEntry(App& app, int entry);

// At start: the "showWin" hotkey is registered; one another program holds is dropped for this
// run ("showWin" 0), without a word.
void RegisterShowHotkeyAtStartup(App& app);

// The options window's hotkey field now holds `fieldCode`: the old hotkey goes, the new one is
// tested and registered, and text 1021 describes it ("None " for none). On failure the user is
// told and "showWin" is 0.
void ChangeShowHotkey(App& app, OptionsWindow& window, long long fieldCode);

}  // namespace tessaro
