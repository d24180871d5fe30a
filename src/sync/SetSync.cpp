#include "sync/SetSync.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimer>
#include <chrono>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "base/FixedNames.h"
#include "sync/FolderScan.h"
#include "sync/SetExport.h"
#include "sync/SyncTables.h"

namespace tessaro {
namespace {

// Changes of a folder come in bursts (a replicator renames file after file): they are read
// together, once the folder has been quiet this long or at most this often.
constexpr int kSettleMs = 100;
// Files applied per job: a capture waits behind one job at most.
constexpr int kFilesPerStep = 25;
// While a long run of files is applied, the set is told of the arrivals at most this often.
constexpr qint64 kArrivalNoticeMs = 1000;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The library's thread's own state: the database it last worked on, its device id there, and
// the sets it has set up there. Another database (a restore, an alternate one) is set up anew.
struct SetSync::WorkerSide {
    std::string databasePath;
    std::string device;
    std::set<std::string> preparedSets;  // "<set>\n<folder>"

    // The next job sets up the database again, whatever file it was before.
    void ForgetDatabase() {
        databasePath.clear();
        device.clear();
        preparedSets.clear();
    }

    // The device id for `database`; empty when it cannot be had.
    std::string DeviceFor(SqlLayer& sql, Connection database) {
        const std::string path = SqlLayer::FileOf(database);
        if (path != databasePath || device.empty()) {
            databasePath = path;
            preparedSets.clear();
            device = CreateSyncTables(sql, database)
                         ? DeviceIdOf(sql, database,
                                      QSysInfo::machineUniqueId().toStdString() + "|" + path)
                         : std::string();
        }
        return device;
    }

    // Makes the database follow the scan's folder for its set, writing every clip of the set that
    // differs from what was last written, once per database; the failure, else empty.
    std::string Prepare(SqlLayer& sql, Connection database, FolderScan& scan) {
        const std::string device = DeviceFor(sql, database);
        if (device.empty()) return "the synchronisation's tables cannot be kept: " + sql.LastMessage();
        const FollowedSet& target = scan.Followed();
        const std::string name = target.set + "\n" + target.folder;
        if (preparedSets.count(name) > 0) return {};
        bool complete = false;
        const std::string failure = InTransaction(sql, database, [&]() -> std::string {
            if (!FollowFolder(sql, database, target.set, target.folder))
                return sql.EngineText(database);
            const ExportOutcome exported =
                ExportChanges(sql, database, device, target,
                              KeysOfFollowedSet(sql, database, target.set), NowMs());
            scan.NoteWritten(exported.written);
            complete = exported.unwritten.empty();
            return exported.failure;
        });
        // Rows whose files could not be written are tried again at the next job.
        if (failure.empty() && complete) preparedSets.insert(name);
        return failure;
    }

    // Writes the versions the rows changed since the last export call for, into every followed
    // folder; the failure, else empty. Rows whose files could not be written stay noted.
    std::string ExportPending(SqlLayer& sql, Connection database,
                              const std::vector<std::shared_ptr<FolderScan>>& scans) {
        for (const std::shared_ptr<FolderScan>& scan : scans) {
            const std::string unprepared = Prepare(sql, database, *scan);
            if (!unprepared.empty()) return unprepared;
        }
        // Most announcements are of other sets' clips: nothing is written for them.
        if (!AnyChangedKeys(sql, database)) return {};
        return InTransaction(sql, database, [&]() -> std::string {
            std::vector<long long> keys;
            if (!TakeChangedKeys(sql, database, keys)) return sql.EngineText(database);
            if (keys.empty()) return {};
            const long long now = NowMs();
            for (const std::shared_ptr<FolderScan>& scan : scans) {
                const ExportOutcome exported =
                    ExportChanges(sql, database, device, scan->Followed(), keys, now);
                scan->NoteWritten(exported.written);
                if (!exported.failure.empty()) return exported.failure;
                if (!NoteChangedKeys(sql, database, exported.unwritten))
                    return sql.EngineText(database);
            }
            return {};
        });
    }

    void Forget(const std::string& set) {
        for (auto name = preparedSets.begin(); name != preparedSets.end();)
            name = name->compare(0, set.size() + 1, set + "\n") == 0 ? preparedSets.erase(name)
                                                                     : std::next(name);
    }
};

struct SetSync::Followed {
    QString folder;
    std::shared_ptr<FolderScan> scan;  // used by the library's thread alone
    QTimer settle;
    bool ready = false;     // the set's first export is done
    bool scanning = false;  // a step of the scan is queued
    bool scanAgain = false;
    int arrived = 0;  // versions applied and not yet told
    QElapsedTimer sinceTold;
    std::set<QString> watchedFiles;
};

SetSync::SetSync(ClipLibrary& library, const Connection& database)
    : library_(library), database_(database), worker_(std::make_shared<WorkerSide>()) {
    connect(&library_, &ClipLibrary::JobFinished, this, &SetSync::JobHeard);
    connect(&library_, &ClipLibrary::ClipInserted, this, [this] { othersWrote_ = true; });
    connect(&library_, &ClipLibrary::ResultsAnnounced, this, [this] {
        if (!othersWrote_ || followed_.empty()) return;
        othersWrote_ = false;
        ExportLocalChanges();
    });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SetSync::PathChanged);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SetSync::PathChanged);
}

SetSync::~SetSync() = default;

void SetSync::Halt() {
    halted_ = true;
    for (const auto& entry : followed_) entry.second->settle.stop();
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
}

void SetSync::Queue(ClipLibrary::Job job, Done done) {
    // After a halt the library may already have let go of the file (the exit compresses it).
    if (halted_) return;
    const std::string path = SqlLayer::FileOf(database_);
    if (path.empty()) {
        done("no database is open");
        return;
    }
    pending_.emplace(library_.RunJob(path, std::move(job)), std::move(done));
}

void SetSync::JobHeard(ClipLibrary::RequestId request, const std::string& reason) {
    const auto found = pending_.find(request);
    if (found == pending_.end()) {
        othersWrote_ = true;
        return;
    }
    const Done done = std::move(found->second);
    pending_.erase(found);
    done(reason);
}

void SetSync::Follow(const std::string& setName, const QString& folder) {
    if (setName == names::trashSet || setName.empty() || folder.isEmpty()) return;
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (FolderOf(setName) == cleanFolder) return;
    Untrack(setName);
    QDir().mkpath(cleanFolder);
    auto followed = std::make_unique<Followed>();
    followed->folder = cleanFolder;
    const FollowedSet target{setName, cleanFolder.toStdString()};
    followed->scan = std::make_shared<FolderScan>(target);
    followed->settle.setSingleShot(true);
    followed->settle.setInterval(kSettleMs);
    connect(&followed->settle, &QTimer::timeout, this, [this, setName] { Scan(setName); });
    const std::shared_ptr<FolderScan> scan = followed->scan;
    followed_[setName] = std::move(followed);
    if (!watcher_.directories().contains(cleanFolder)) watcher_.addPath(cleanFolder);
    // Every clip the set holds now is written (those written before and unchanged are not),
    // then the folder is read.
    const std::shared_ptr<WorkerSide> worker = worker_;
    Queue(
        [worker, scan](SqlLayer& sql, Connection database) -> std::string {
            worker->Forget(scan->Followed().set);
            return worker->Prepare(sql, database, *scan);
        },
        [this, setName, scan](const std::string&) {
            const auto found = followed_.find(setName);
            if (found == followed_.end() || found->second->scan != scan) return;
            found->second->ready = true;
            Scan(setName);
        });
}

void SetSync::Stop(const std::string& setName) {
    if (followed_.find(setName) == followed_.end()) return;
    Untrack(setName);
    const std::shared_ptr<WorkerSide> worker = worker_;
    Queue(
        [worker, setName](SqlLayer& sql, Connection database) -> std::string {
            worker->Forget(setName);
            CreateSyncTables(sql, database);
            return StopFollowing(sql, database, setName) ? std::string() : sql.EngineText(database);
        },
        [](const std::string&) {});
}

void SetSync::DatabaseReplaced() {
    if (halted_) return;
    const std::shared_ptr<WorkerSide> worker = worker_;
    Queue(
        [worker](SqlLayer&, Connection) {
            worker->ForgetDatabase();
            return std::string();
        },
        [](const std::string&) {});
    // Followed afresh: a new scan has applied none of the folder's files to the new file.
    std::vector<std::pair<std::string, QString>> followed;
    for (const auto& [setName, entry] : followed_) followed.emplace_back(setName, entry->folder);
    for (const auto& [setName, folder] : followed) {
        Untrack(setName);
        Follow(setName, folder);
    }
}

void SetSync::Untrack(const std::string& setName) {
    const auto found = followed_.find(setName);
    if (found == followed_.end()) return;
    const std::unique_ptr<Followed> followed = std::move(found->second);
    followed_.erase(found);
    for (const QString& file : followed->watchedFiles) watcher_.removePath(file);
    for (const auto& [other, kept] : followed_)
        if (kept->folder == followed->folder) return;
    watcher_.removePath(followed->folder);
}

bool SetSync::IsFollowed(const std::string& setName) const {
    return followed_.find(setName) != followed_.end();
}

QString SetSync::FolderOf(const std::string& setName) const {
    const auto found = followed_.find(setName);
    return found == followed_.end() ? QString() : found->second->folder;
}

void SetSync::ExportLocalChanges() {
    if (exporting_) {
        exportAgain_ = true;
        return;
    }
    if (followed_.empty()) return;
    exporting_ = true;
    const std::shared_ptr<WorkerSide> worker = worker_;
    Queue(
        [worker, scans = FollowedScans()](SqlLayer& sql, Connection database) {
            return worker->ExportPending(sql, database, scans);
        },
        [this](const std::string&) {
            exporting_ = false;
            if (!exportAgain_) return;
            exportAgain_ = false;
            ExportLocalChanges();
        });
}

std::vector<std::shared_ptr<FolderScan>> SetSync::FollowedScans() const {
    // A set whose first export is still queued is set up by the time a later job runs.
    std::vector<std::shared_ptr<FolderScan>> scans;
    for (const auto& [setName, followed] : followed_) scans.push_back(followed->scan);
    return scans;
}

void SetSync::PathChanged(const QString& path) {
    for (const auto& [setName, followed] : followed_) {
        const bool ours = path == followed->folder || followed->watchedFiles.count(path) > 0;
        if (ours && !followed->settle.isActive()) followed->settle.start();
    }
}

void SetSync::Scan(const std::string& setName) {
    const auto found = followed_.find(setName);
    if (found == followed_.end() || !found->second->ready) return;
    Followed& followed = *found->second;
    if (followed.scanning) {
        followed.scanAgain = true;
        return;
    }
    followed.scanning = true;
    if (!followed.sinceTold.isValid()) followed.sinceTold.start();
    const std::shared_ptr<FolderScan> scan = followed.scan;
    const auto step = std::make_shared<FolderScan::Step>();
    Queue(
        [worker = worker_, scans = FollowedScans(), scan, step](SqlLayer& sql,
                                                                Connection database) {
            // Local changes not yet written go first: a version that arrives is weighed against
            // them, never written over them.
            step->failure = worker->ExportPending(sql, database, scans);
            if (step->failure.empty()) *step = scan->ApplyNext(sql, database, kFilesPerStep);
            return step->failure;
        },
        [this, setName, scan, step](const std::string& failure) {
            for (const auto& [name, reason] : step->newlySkipped)
                emit FileSkipped(QString::fromStdString(name), QString::fromStdString(reason));
            const auto again = followed_.find(setName);
            if (again != followed_.end() && again->second->scan == scan) {
                Followed& followed = *again->second;
                for (const std::string& name : step->skipped) {
                    const QString path = followed.folder + "/" + QString::fromStdString(name);
                    if (followed.watchedFiles.insert(path).second) watcher_.addPath(path);
                }
            }
            ScanStepDone(setName, scan, failure, step->changed, step->more);
        });
}

void SetSync::ScanStepDone(const std::string& setName, const std::shared_ptr<FolderScan>& scan,
                           const std::string& failure, int changed, bool more) {
    const auto found = followed_.find(setName);
    if (found == followed_.end() || found->second->scan != scan) return;
    Followed& followed = *found->second;
    followed.scanning = false;
    followed.arrived += changed;
    const bool goOn = failure.empty() && (more || followed.scanAgain);
    followed.scanAgain = false;
    const bool tell = followed.arrived > 0 && (!goOn || followed.sinceTold.elapsed() >= kArrivalNoticeMs);
    if (tell) {
        followed.arrived = 0;
        followed.sinceTold.restart();
    }
    // A database that refused is tried again at the folder's next change. The scan goes on
    // before the set is told: a receiver may stop following it.
    if (goOn) Scan(setName);
    if (tell) emit ClipsArrived(setName);
}

}  // namespace tessaro
