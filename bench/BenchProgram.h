#pragma once

#include <sys/types.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

struct _XDisplay;

namespace tessaro::bench {

// The program under test in a private home of its own, on the display `display` names.
struct BenchProgram {
    QTemporaryDir home;
    std::string dataFolder;
    pid_t pid = -1;

    // Starts it and waits until its main window is shown and its first start has settled.
    bool Start(const std::string& tessaro, _XDisplay* display);
    // Ends it the way a session end does.
    void Stop();
    // Texts of the clips stored so far, oldest first (read through a connection of our own).
    std::vector<std::string> StoredTexts() const;
};

// User plus system time of the process, in milliseconds.
double ProcessorMs(pid_t pid);

// The first top-level window that is Tessaro's main window; 0 when there is none.
unsigned long FindMainWindow(_XDisplay* display);

}  // namespace tessaro::bench
