#pragma once

#include <string>

namespace tessaro {

class App;

// The transfer modes: where the selected clips go.
enum TransferMode { kDuplicateMode = 0, kMoveMode = 1, kTrashMode = 2, kCombineMode = 3 };

// Transfers the selected clips of the clip list in `mode`; with none selected, says so in a box.
void StartTransfer(App& app, int mode);

// "Dup In Target" and "Move To Target": into the open target set, or, without one, into the set
// that the next click in the sets list picks.
void TransferToTarget(App& app, int mode);

// The set picked in the sets list for a pending transfer (`pendingSetPick` "A").
void TransferToPickedSet(App& app, const std::string& pickedSet);

// Clips dropped on a set of the sets list: duplicated with Ctrl held, else moved.
void TransferDroppedClips(App& app, const std::string& set, bool ctrlHeld);

// "Move To Trash": the selected clips go to the trash set (or for good, out of the trash set).
void MoveSelectedToTrash(App& app);

// Duplicates, moves, trashes or combines the selected lines of the clip list as `transferMode`
// says (duplicates and moves go to `transferTarget`). The rows change in one transaction: all
// of them, or none when the database refuses one.
void RunTransfer(App& app);

inline constexpr const char* kNothingSelected =
    "Unable to detect any selected items, please try again";
inline constexpr const char* kTargetIsActiveSet = "Target set may not be the active set.";
inline constexpr const char* kNoValidTarget = "No Valid Target selected for Move";

}  // namespace tessaro
