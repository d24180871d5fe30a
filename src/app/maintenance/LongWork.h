#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "store/DatabaseFiles.h"

namespace tessaro {

class App;

// Runs `work` on a thread of its own while the progress window shows `text`, and returns what
// it gave. The exit routine waits for it (`longWorkRunning`).
FileOutcome RunLongWork(App& app, const std::string& text,
                        const std::function<FileOutcome(std::atomic<int>& percent)>& work);

// True, with "Please Wait" on the status line, while long work runs. The progress window
// appears (and shuts the window off) only after a moment, and a second backup or restore
// started before then would share the first one's files and end its mark: the commands on the
// database file ask this first.
bool RefusedWhileLongWorkRuns(App& app);

}  // namespace tessaro
