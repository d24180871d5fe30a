#pragma once

namespace tessaro {

class App;

// Fills the sets list from the database: the most recently added set on the first line, each
// with the number of its clips and, for a synchronised set, its mark. Run at start-up and
// whenever a set is added.
void ListSets(App& app);

// The sets list, when it is in view, counted afresh; the set chosen there stays chosen.
void RecountSetsInView(App& app);

// Redraws the marks of the synchronised sets after their names ("[synchronised, up to date]"):
// whether the set is synchronised and what the replicating engine last said of its folder. The
// lines and the selection stay.
void MarkSynchronisedSets(App& app);

}  // namespace tessaro
