// Figures for the database file commands on a large library: a clip database of about 500 MB
// (100,000 clips of 5,000 characters) is backed up through the online backup (as the backup
// command does), and a restore's preparation (the copy beside the database in use and its
// check) is timed on the backup. Prints the times; never passes or fails.
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BenchDatabase.h"
#include "store/ClipSchema.h"
#include "store/DatabaseFiles.h"

namespace tessaro {
namespace {

double Seconds(QElapsedTimer& timer) {
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    return seconds;
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    const int clips = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::size_t length = argc > 2 ? static_cast<std::size_t>(std::atoi(argv[2])) : 5000;
    BenchDatabase database([clips, length](SqlLayer& sql, Connection connection) {
        CreateClipTables(sql, connection);
        InsertSetRow(sql, connection, "qv_clips");
        InsertRows(sql, connection,
                   "insert into cTbl values (NULL, '2026-12-15  10:00:00', 'qv_clips', 'N', 'N', "
                   "'N', 'bench', ' ', ?, ' ', ' ', NULL)",
                   clips, [&sql, length](Statement insert, int i) {
                       std::string text = BenchClipText(i);
                       while (text.size() < length) text += text;
                       text.resize(length);
                       sql.BindText(insert, 1, text);
                   });
    });
    const std::string source = database.Path();
    const std::string backup = source + ".dbk";
    const std::string restoring = source + ".restoring";
    const double megabytes = static_cast<double>(std::filesystem::file_size(source)) / 1e6;
    std::atomic<int> percent{0};
    QElapsedTimer timer;
    timer.start();
    const FileOutcome backedUp = BackupDatabaseFile(source, backup, percent);
    const double backupSeconds = Seconds(timer);
    const FileOutcome copied = CopyWholeFile(backup, restoring, percent);
    const double copySeconds = Seconds(timer);
    const std::string fault = ClipDatabaseFault(restoring);
    const double checkSeconds = Seconds(timer);
    if (!backedUp.done || !copied.done || !fault.empty()) {
        std::fprintf(stderr, "failed: %s %s %s\n", backedUp.reason.c_str(), copied.reason.c_str(),
                     fault.c_str());
        return 1;
    }
    std::printf("Backup of a %.0f MB database (%d clips): %.2f s\n", megabytes, clips,
                backupSeconds);
    std::printf("Restore preparation of it: copy %.2f s, check %.2f s\n", copySeconds,
                checkSeconds);
    std::filesystem::remove(backup);
    std::filesystem::remove(restoring);
    return 0;
}
