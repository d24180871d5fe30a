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

}  // namespace tessaro
