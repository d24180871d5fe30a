/*
 * Runs one copy of the program for a benchmark and observes it from outside, through its database
 * file, /proc and the X window tree. Start sets dataFolder and pid, which the other methods rely
 * on, so it comes first. Stop ends the process but leaves the folder in place, so StoredTexts
 * still works after it.
 */
#include "BenchProgram.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "XvfbSession.h"

// Xlib's macros (Status, Bool) clash with Qt's headers: it comes last.
#include <X11/Xlib.h>

namespace tessaro::bench {

bool BenchProgram::Start(const std::string& tessaro, Display* display) {
    const std::string root = home.path().toStdString();
    dataFolder = PrepareHome(root);
    // Discards events still queued from an earlier run, so the wait below sees only those of this
    // start.
    XSync(display, True);
    const auto start = std::chrono::steady_clock::now();
    pid = LaunchTessaro(tessaro, root);
    if (WaitForMainWindow(display, start, 60) < 0) return false;
    // Settled: the first start has stored its welcome clip.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return true;
}

void BenchProgram::Stop() {
    // A pid of -1 passed to kill would signal every process we may signal; the reset below makes a
    // second Stop harmless.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

std::vector<std::string> BenchProgram::StoredTexts() const {
    std::vector<std::string> texts;
    sqlite3* database = nullptr;
    const std::string path = dataFolder + "/qvclips.db";
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(database, "SELECT cText FROM cTbl ORDER BY cKey", -1, &query, nullptr);
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW)
            texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        sqlite3_finalize(query);
    }
    sqlite3_close(database);
    return texts;
}

double ProcessorMs(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // The text after the parenthesis begins with field 3, so counting starts there; 14 and 15 are
    // user and system ticks. With 100 ticks a second, 20 + 5 ticks give 250 ms.
    for (int index = 3; fields >> field && index <= 15; ++index)
        if (index == 14 || index == 15) ticks += std::stod(field);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

unsigned long FindMainWindow(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (IsMainWindow(display, children[i])) found = children[i];
    // Xlib allocated the list, so it is freed whether or not a window matched.
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace tessaro::bench
