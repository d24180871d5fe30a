#pragma once

#include <sys/types.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "PrefilledDatabase.h"

struct _XDisplay;

namespace tessaro::bench {

// The program under test in a private home of its own, on the display `display` names. Every
// box it shows is also written to its dialog log.
struct BenchProgram {
    QTemporaryDir home;
    std::string dataFolder;
    pid_t pid = -1;

    BenchProgram();
    // Makes the clip database hold what `prefill` asks for, before the first start.
    void Fill(const Prefill& prefill) const;
    // Starts it and waits until its main window is shown and its first start has settled. It may
    // be started again after Stop, on what the last run left.
    bool Start(const std::string& tessaro, _XDisplay* display);
    // Ends it the way a session end does.
    void Stop();
    // Texts of the clips stored so far, oldest first (read through a connection of our own).
    std::vector<std::string> StoredTexts() const;
    // The first column of the first row `query` answers in the database as committed so far
    // (read through a connection of our own); -1 without one.
    long long QueryNumber(const std::string& query) const;
    // Whether a box showing `text` has been logged since the last start (it is logged a moment
    // before it is shown).
    bool BoxLogged(const std::string& text) const;
    std::string DatabasePath() const { return dataFolder + "/qvclips.db"; }
};

// User plus system time of the process, in milliseconds.
double ProcessorMs(pid_t pid);

// The first top-level window that is Tessaro's main window; 0 when there is none.
unsigned long FindMainWindow(_XDisplay* display);

}  // namespace tessaro::bench
