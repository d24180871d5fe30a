#pragma once

namespace tessaro {

class App;

// Choosing the active set and the target set from the sets list. Each takes the selected line,
// or, with none selected, the set picked last.

// "Change Active Set": opens the selected set as the active set; with none selected, waits for
// the next click in the sets list (`pendingSetPick` "S").
void ChangeActiveSetCommand(App& app);

// Makes the set the active one: its clips fill the clip list, new captures go into it, and the
// settings file holds it at once. Opening the target set closes the target.
void OpenActiveSet(App& app);

// "Open Target Set" / "Close Target Set": closes an open target; otherwise chooses the selected
// set, or waits for the next click in the sets list (`pendingSetPick` "T").
void TargetCommand(App& app);

// Makes the set the target of move and duplicate commands; 1 when it became the target, 0 when
// it was refused (no set, a missing set, or the active set).
int ChooseTarget(App& app);

}  // namespace tessaro
