// Figures for capturing clipboard changes with the real program on its own Xvfb display (no
// window manager): this process is the other program. It gives the CLIPBOARD selection a new
// owner window every N ms, 300 times, each window with a text of its own, and answers every
// request the server routes to a window with that window's text (the request was made while it
// owned the clipboard). Only the last few owner windows exist at a time, as with programs that
// copy: the capture looks through the windows of the desktop on each change. Reported per spacing
// N: the share of the texts stored as clips, and the latency from each change to the commit of its
// row. The database commits through its write-ahead log, whose readers never block the writer: on
// each inotify IN_MODIFY of the log, a read-only connection of our own counts the rows until the
// count grows (the row becomes visible once the log is synced, so it retries a few milliseconds)
// and notes the time for each new row. The k-th commit belongs to the k-th new row; the row's text
// tells which change it was. Also the program's processor time while idle, from /proc/PID/stat,
// before the first burst and after the last. With --clips N the database holds N clips of 60 to
// 400 characters before each start (the counting reads only the rows after them). Prints figures
// only.
//
//   bench_clipboard_capture <path to tessaro> [--clips N] [spacings in ms...]
//                                                  (default no clips, spacings 0 10 50 200)
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Includes Xlib, whose macros clash with Qt's headers: it comes last.
#include "BenchProgram.h"
#include "TextOwner.h"
#include "XvfbSession.h"

using tessaro::bench::BenchProgram;
using tessaro::bench::ProcessorMs;

namespace {

constexpr int kTexts = 300;
constexpr int kIdleSeconds = 10;
// The burst is over once no row has been committed for this long.
constexpr auto kQuietAfterBurst = std::chrono::seconds(3);
// A commit is visible once its log write is synced; a write that shows no new row within this
// time was no commit of a clip (a checkpoint, a rewritten log header).
constexpr auto kCommitVisibleWithin = std::chrono::milliseconds(100);
using Clock = std::chrono::steady_clock;

double IdleProcessorMs(pid_t pid) {
    const double before = ProcessorMs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    return ProcessorMs(pid) - before;
}

std::string TextOf(int index, int spacingMs) {
    return "Clipboard bench text " + std::to_string(index) + " of " + std::to_string(kTexts) +
           ", " + std::to_string(spacingMs) + " ms apart";
}

int IndexOf(const std::string& text) {
    int index = -1;
    return std::sscanf(text.c_str(), "Clipboard bench text %d", &index) == 1 ? index : -1;
}

// The other program switching owners at its pace, and the commits seen.
class Switcher {
  public:
    Switcher(Display* display, int spacingMs, const std::string& dataFolder)
        : display_(display), spacingMs_(spacingMs) {
        inotify_ = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(inotify_, dataFolder.c_str(), IN_MODIFY);
        const std::string path = dataFolder + "/qvclips.db";
        sqlite3_open_v2(path.c_str(), &reader_, SQLITE_OPEN_READONLY, nullptr);
        // Counting every row of a large database would take longer than a commit: only the rows
        // after the newest at the start are counted.
        sqlite3_prepare_v2(reader_, "SELECT count(*) FROM cTbl WHERE cKey > ?", -1, &count_,
                           nullptr);
        sqlite3_bind_int64(count_, 1, NewestKey());
        rows_ = CountRows();
    }

    ~Switcher() {
        sqlite3_finalize(count_);
        sqlite3_close(reader_);
        close(inotify_);
    }

    void Run() {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kTexts; ++i) {
            ServeUntil(start + std::chrono::milliseconds(spacingMs_) * i);
            changes_.push_back(Clock::now());
            owners_.Copy(TextOf(i, spacingMs_));
        }
        Clock::time_point lastCommit = Clock::now();
        while (Clock::now() - lastCommit < kQuietAfterBurst) {
            const std::size_t before = commits_.size();
            ServeUntil(Clock::now() + std::chrono::milliseconds(100));
            if (commits_.size() != before) lastCommit = Clock::now();
        }
    }

    const std::vector<Clock::time_point>& Changes() const { return changes_; }
    const std::vector<Clock::time_point>& Commits() const { return commits_; }

  private:
    void ServeUntil(Clock::time_point until) {
        for (;;) {
            owners_.AnswerPending();
            ReadCommits();
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return;
            pollfd sources[] = {{ConnectionNumber(display_), POLLIN, 0}, {inotify_, POLLIN, 0}};
            poll(sources, 2, Counting() ? 1 : static_cast<int>(left.count()) + 1);
        }
    }

    void ReadCommits() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(inotify_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::string(event->name) == "qvclips.db-wal")
                    countUntil_ = Clock::now() + kCommitVisibleWithin;
                at += sizeof(inotify_event) + event->len;
            }
        }
        if (!Counting()) return;
        const long long rows = CountRows();
        if (rows <= rows_) return;
        commits_.insert(commits_.end(), static_cast<std::size_t>(rows - rows_), Clock::now());
        rows_ = rows;
        countUntil_ = Clock::time_point();
    }

    // The frames are written before the log is synced and the commit made visible: after a
    // write of the log the rows are counted again every millisecond for a short while.
    bool Counting() const { return Clock::now() < countUntil_; }

    long long NewestKey() {
        long long key = 0;
        sqlite3_stmt* newest = nullptr;
        sqlite3_prepare_v2(reader_, "SELECT coalesce(max(cKey), 0) FROM cTbl", -1, &newest,
                           nullptr);
        if (newest != nullptr && sqlite3_step(newest) == SQLITE_ROW)
            key = sqlite3_column_int64(newest, 0);
        sqlite3_finalize(newest);
        return key;
    }

    long long CountRows() {
        long long rows = rows_;
        if (sqlite3_step(count_) == SQLITE_ROW) rows = sqlite3_column_int64(count_, 0);
        sqlite3_reset(count_);
        return rows;
    }

    Display* display_;
    int spacingMs_;
    tessaro::bench::TextOwners owners_{display_};
    int inotify_ = -1;
    sqlite3* reader_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    long long rows_ = 0;
    Clock::time_point countUntil_;
    std::vector<Clock::time_point> changes_;
    std::vector<Clock::time_point> commits_;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

void Measure(const std::string& tessaro, Display* display, int spacingMs, bool withIdle,
             int prefilledClips) {
    BenchProgram program;
    tessaro::bench::Prefill prefill;
    prefill.clips = prefilledClips;
    if (prefilledClips > 0) program.Fill(prefill);
    if (!program.Start(tessaro, display)) {
        std::printf("%5d ms: the program did not show its window\n", spacingMs);
        return;
    }
    const double idleBefore = withIdle ? IdleProcessorMs(program.pid) : -1;
    const std::size_t rowsBefore = program.StoredTexts().size();
    Switcher switcher(display, spacingMs, program.dataFolder);
    switcher.Run();
    const double idleAfter = withIdle ? IdleProcessorMs(program.pid) : -1;
    program.Stop();

    const std::vector<std::string> texts = program.StoredTexts();
    const std::vector<Clock::time_point>& commits = switcher.Commits();
    std::vector<bool> captured(kTexts, false);
    std::vector<double> latencies;
    const std::size_t newRows = texts.size() - std::min(texts.size(), rowsBefore);
    const bool commitsMatch = commits.size() == newRows;
    for (std::size_t row = rowsBefore; row < texts.size(); ++row) {
        const int index = IndexOf(texts[row]);
        if (index < 0 || index >= kTexts) continue;
        captured[static_cast<std::size_t>(index)] = true;
        if (!commitsMatch) continue;
        const auto latency =
            commits[row - rowsBefore] - switcher.Changes()[static_cast<std::size_t>(index)];
        latencies.push_back(std::chrono::duration<double, std::milli>(latency).count());
    }
    const auto count = std::count(captured.begin(), captured.end(), true);
    std::printf("%5d ms | %4ld of %d = %5.1f%% | %4zu ", spacingMs, static_cast<long>(count),
                kTexts, 100.0 * static_cast<double>(count) / kTexts, newRows);
    if (commitsMatch && !latencies.empty())
        std::printf("| %7.1f %7.1f %7.1f %7.1f", Percentile(latencies, 0),
                    Percentile(latencies, 0.5), Percentile(latencies, 0.95),
                    Percentile(latencies, 1));
    else
        std::printf("| %zu commits for %zu rows: no latency", commits.size(), newRows);
    if (withIdle)
        std::printf(" | idle %ds: %.0f ms before, %.0f ms after", kIdleSeconds, idleBefore,
                    idleAfter);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <path to tessaro> [--clips N] [spacings in ms...]\n",
                     argv[0]);
        return 2;
    }
    const std::string tessaro = argv[1];
    int prefilledClips = 0;
    std::vector<int> spacings;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--clips" && i + 1 < argc)
            prefilledClips = std::atoi(argv[++i]);
        else
            spacings.push_back(std::atoi(argv[i]));
    }
    if (spacings.empty()) spacings = {0, 10, 50, 200};

    std::string displayName;
    pid_t xvfb = -1;
    Display* display = tessaro::bench::OpenPrivateDisplay(displayName, xvfb);
    if (display == nullptr) return 1;

    std::printf(
        "Clipboard capture: %d distinct texts, a new owner every N ms; a fresh program\n"
        "for each N, its database holding %d clips before. Latency: clipboard change to\n"
        "committed row, in ms.\n",
        kTexts, prefilledClips);
    std::printf("    N    | captured            | rows | min     median  p95     max\n");
    for (std::size_t i = 0; i < spacings.size(); ++i)
        Measure(tessaro, display, spacings[i], i == 0, prefilledClips);
    tessaro::bench::ClosePrivateDisplay(display, xvfb);
    return 0;
}
