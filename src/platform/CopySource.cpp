#include "platform/CopySource.h"

#include <algorithm>

#include "base/TextCut.h"

namespace tessaro {

std::string SourceTitleOf(WindowSystem& windows, WindowId window) {
    return Trimmed(FirstCharacters(windows.WindowTitle(window), 255));
}

std::string ProgramNameOf(const std::string& programFile) {
    const std::string path = Trimmed(programFile);
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsCopyOfExcludedProgram(WindowSystem& windows, const std::string& sourceTitle,
                             const std::string& excludedProgram,
                             std::vector<WindowId>& seenWindows) {
    // Without a name there is no need to walk the desktop's windows on every copy.
    if (excludedProgram.empty()) return false;
    for (WindowId window : windows.TopLevelWindows()) {
        const WindowId root = windows.RootOwner(window);
        if (std::find(seenWindows.begin(), seenWindows.end(), root) == seenWindows.end())
            seenWindows.push_back(root);
    }
    for (WindowId window : seenWindows) {
        // The title is compared first: reading a window's program costs a round trip.
        const std::string text = windows.WindowTitle(window);
        if (text.empty() || text != sourceTitle) continue;
        if (ProgramNameOf(windows.ProgramFileOfWindow(window)) == excludedProgram) return true;
    }
    return false;
}

}  // namespace tessaro
