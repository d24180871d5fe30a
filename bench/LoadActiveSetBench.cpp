// Figures for loading a large set into the clip list: 100,000 text clips of about 200 characters,
// 1% of them with a 200 KB picture. Prints the median load time and the memory the process grew
// by; never passes or fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "library/ClipRepository.h"
#include "store/ClipSchema.h"

namespace tessaro {
namespace {

// Stands in for the user while the repository works: questions get No, Cancel or an empty choice
// at once, so no box can hold up a timed load. Messages go to stderr, which keeps stdout for the
// figures.
class CountingDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string&, const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    DialogAnswer AskYesNo(const std::string&, const std::string&) override {
        return DialogAnswer::No;
    }
    DialogAnswer AskYesNoCancel(const std::string&, const std::string&) override {
        return DialogAnswer::Cancel;
    }
    TextAnswer AskText(const TextQuestion& question) override {
        return {question.defaultText, false};
    }
    std::string ChooseFileToOpen(const std::string&, const std::string&, const std::string&,
                                 bool) override {
        return {};
    }
    std::vector<std::string> ChooseFilesToOpen(const std::string&, const std::string&,
                                               const std::string&) override {
        return {};
    }
    std::string ChooseProgram(const std::string&, const std::string&) override { return {}; }
    std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }
    std::optional<Rgb> ChooseColour(const Rgb&, const std::vector<Rgb>&) override {
        return std::nullopt;
    }
    SaveFileChoice ChooseFileToSave(const std::string&, const std::string&,
                                    const std::string&) override {
        return {};
    }
};

// Finds the VmRSS line of the Linux status file and reads the number after its six-character
// label: std::stol skips the blanks and stops before the unit, so "VmRSS:   5120 kB" gives 5120.
// The result is 0 when the file or the line is absent.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void FillDatabase(SqlLayer& sql, Connection connection, int clips) {
    CreateClipTables(sql, connection);
    // This name, the one in the insert below and activeSet in main must stay the same, or the load
    // would look for a set other than the one filled here.
    InsertSetRow(sql, connection, "qv_clips");
    // The fixed seed gives the same picture bytes on every start, so figures from separate starts
    // compare like with like.
    std::mt19937 random(7);
    std::vector<unsigned char> picture(200 * 1024);
    for (unsigned char& byte : picture) byte = static_cast<unsigned char>(random());
    InsertRows(sql, connection,
               "insert into cTbl values (NULL, '2026-12-15  10:00:00', 'qv_clips', 'N', 'N', ?, "
               "'bench', ' ', ?, ' ', ' ', ?)",
               clips, [&sql, &picture](Statement insert, int i) {
                   // Clips 0, 100, 200 and so on carry the picture: 1,000 of 100,000 clips, each
                   // with the same 204,800 bytes, or about 205 MB of blobs in the table.
                   const bool withPicture = i % 100 == 0;
                   sql.BindText(insert, 1, withPicture ? "Y" : "N");
                   sql.BindText(insert, 2, BenchClipText(i));
                   if (withPicture)
                       sql.BindBlob(insert, 3, picture.data(), static_cast<int>(picture.size()));
               });
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    const int clips = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    BenchDatabase database(
        [clips](SqlLayer& sql, Connection connection) { FillDatabase(sql, connection, clips); });
    SqlLayer& sql = database.sql;
    Connection& connection = database.connection;

    // The objects handed to the repository are declared before it, so they are destroyed after it.
    // The entries are also read here directly: emptied before each load and counted at the end.
    ClipRecords records;
    CapturedRichText capture;
    CountingDialogs dialogs;
    std::string activeSet = "qv_clips", transferTarget, timestamp, dataFolder;
    const int emptyTrash = 0;
    const bool saveHtml = false, usePng = false;
    ClipLibrary library;
    // Nobody listens to what the repository announces.
    ClipRepository repository(RepositoryContext{sql, connection, records, capture, dialogs,
                                                activeSet, transferTarget, emptyTrash, timestamp,
                                                saveHtml, usePng, dataFolder, library});

    std::vector<double> seconds;
    long growth = 0;
    for (int run = 0; run < runs; ++run) {
        // Clearing alone would keep the list's capacity, and later runs would skip the cost of
        // growing it. Both steps, and the memory reading after them, come before the clock starts
        // and stay out of the measured time.
        records.entries.clear();
        records.entries.shrink_to_fit();
        const long before = ResidentKilobytes();
        const auto start = std::chrono::steady_clock::now();
        repository.LoadActiveSet();
        const auto end = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(end - start).count());
        if (run == 0) growth = ResidentKilobytes() - before;  // first load: nothing reused yet
    }
    // Sorting puts the median at the middle index, 2 of 5 runs, so one slow load hardly moves it.
    // There must be at least one run for these elements to exist.
    std::sort(seconds.begin(), seconds.end());
    std::printf(
        "LoadActiveSet: %zu entries, median %.3f s (min %.3f, max %.3f) over %d runs, "
        "memory growth %.1f MB on the first load\n",
        records.entries.size(), seconds[seconds.size() / 2], seconds.front(), seconds.back(), runs,
        growth / 1024.0);
    return 0;
}
