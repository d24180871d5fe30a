#pragma once

#include <QPoint>

namespace tessaro {

class App;

// Clicks in the sets list of the "Clip Sets" tab, and clips dropped on it. After each event the
// status values return to the active set.

// A left click finishes what `pendingSetPick` waits for.
void SetsListClicked(App& app);
void SetsListDoubleClicked(App& app);
void SetsListRightClicked(App& app, const QPoint& globalPosition);
// Clips of the clip list dropped on `line` (-1: below the last set).
void ClipsDroppedOnSet(App& app, int line, bool ctrlHeld);

}  // namespace tessaro
