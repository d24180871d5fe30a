#pragma once

#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace tessaro {

// Where a copy came from, as the capture credits it and as the excluded program is recognised:
// the one rule both the capture and the clipboard's reader thread apply.

// The title a copy made in `window` is credited to: the first 255 characters of the window's
// title, without blanks at either end; empty when it has none.
std::string SourceTitleOf(WindowSystem& windows, WindowId window);

// The name of a program file without its folder ("/usr/bin/gedit" -> "gedit"), blanks at either
// end of the path left out.
std::string ProgramNameOf(const std::string& programFile);

// True when a copy credited to `sourceTitle` comes from the program named `excludedProgram`: a
// window of the desktop with exactly that title belongs to it. An empty name excludes nothing (a
// window whose program cannot be read would otherwise match it). `seenWindows` is the caller's
// list of the top-level windows seen so far; each call adds those that are new.
bool IsCopyOfExcludedProgram(WindowSystem& windows, const std::string& sourceTitle,
                             const std::string& excludedProgram,
                             std::vector<WindowId>& seenWindows);

}  // namespace tessaro
