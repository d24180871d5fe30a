#pragma once

#include <vector>

namespace tessaro {

class App;

// "Combine Selected Clips": joins the texts of the selected clips, in list order, into one new
// clip at the top of the list, shown and put on the clipboard.
void CombineSelected(App& app);

// Combines the clips of `lines` (top first). False when they could not be combined: nothing was
// stored and the line that stopped it is shown again.
bool CombineLines(App& app, const std::vector<int>& lines);

inline constexpr const char* kCombinedSource = "Tessaro Combined";

}  // namespace tessaro
