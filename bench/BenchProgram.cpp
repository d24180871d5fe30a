/*
 * Runs the measured program in a temporary home and observes it from outside, through its process
 * id, database file, dialog log, /proc and the X window tree. Start records the pid that Stop
 * signals and clears; a later Start reuses the same home, so stored clips carry over. Each
 * database query opens its own read-only connection, so it can run beside the program and sees
 * only committed rows.
 */
#include "BenchProgram.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "XvfbSession.h"

// Xlib's macros (Status, Bool) clash with Qt's headers: it comes last.
#include <X11/Xlib.h>

namespace tessaro::bench {
namespace {

// Hands each row that `query` answers to `take`, through a read-only connection of our own.
template <typename Take>
void ReadRows(const std::string& path, const std::string& query, Take take) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        // A query that fails to compile leaves `rows` null: `take` is then never called, and
        // finalizing null does nothing.
        sqlite3_prepare_v2(database, query.c_str(), -1, &rows, nullptr);
        while (rows != nullptr && sqlite3_step(rows) == SQLITE_ROW) take(rows);
        sqlite3_finalize(rows);
    }
    // Also needed when opening failed, as SQLite usually hands out a handle even then.
    sqlite3_close(database);
}

}  // namespace

// `home` is declared before `dataFolder`, so the folder exists when its path is used here.
BenchProgram::BenchProgram() : dataFolder(PrepareHome(home.path().toStdString())) {}

void BenchProgram::Fill(const Prefill& prefill) const {
    FillClipDatabase(DatabasePath(), prefill);
}

bool BenchProgram::Start(const std::string& tessaro, Display* display) {
    // BoxLogged searches the whole log, so boxes of an earlier run must go first.
    std::remove(DialogLog(home.path().toStdString()).c_str());
    // True discards the events still queued from before this start.
    XSync(display, True);
    const auto start = std::chrono::steady_clock::now();
    pid = LaunchTessaro(tessaro, home.path().toStdString());
    if (WaitForMainWindow(display, start, 60) < 0) return false;
    // Settled: the first start has stored its welcome clip.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return true;
}

void BenchProgram::Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Reaping waits for the exit, so a caller can then read or remove the files without the
    // program writing to them.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

std::vector<std::string> BenchProgram::StoredTexts() const {
    std::vector<std::string> texts;
    ReadRows(DatabasePath(), "SELECT cText FROM cTbl ORDER BY cKey", [&texts](sqlite3_stmt* row) {
        texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
    });
    return texts;
}

long long BenchProgram::QueryNumber(const std::string& query) const {
    long long number = -1;
    ReadRows(DatabasePath(), query, [&number](sqlite3_stmt* row) {
        if (number < 0) number = sqlite3_column_int64(row, 0);
    });
    return number;
}

bool BenchProgram::BoxLogged(const std::string& text) const {
    std::ifstream log(DialogLog(home.path().toStdString()));
    const std::string logged((std::istreambuf_iterator<char>(log)),
                             std::istreambuf_iterator<char>());
    return logged.find(text) != std::string::npos;
}

double ProcessorMs(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // The state, field 3, comes first after the parenthesis; fields 14 and 15 are user and system
    // time in clock ticks. At 100 ticks per second, 25 ticks give 250 ms.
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
