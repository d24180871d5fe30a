#include "platform/CopySource.h"

#include <algorithm>

namespace tessaro {
namespace {

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// At most `count` characters of a UTF-8 text, never cut inside a character.
std::string UpToCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && characters++ == count) return text.substr(0, at);
    }
    return text;
}

}  // namespace

std::string SourceTitleOf(WindowSystem& windows, WindowId window) {
    return TrimBlanks(UpToCharacters(windows.WindowTitle(window), 255));
}

std::string ProgramNameOf(const std::string& programFile) {
    const std::string path = TrimBlanks(programFile);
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
