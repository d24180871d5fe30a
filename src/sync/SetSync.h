#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/ClipLibrary.h"
#include "store/SqlLayer.h"

namespace tessaro {

class FolderScan;

// Keeps sets in step with folders that a replicator (Syncthing) copies between a person's
// devices. Every change to a followed set's clips becomes a new version file in its folder;
// the folder is watched, and the versions other devices wrote are applied to the set of the
// same name, each in a transaction of its own on the clip library's thread. Nothing of it runs
// on the window's thread but the bookkeeping.
class SetSync : public QObject {
    Q_OBJECT

  public:
    // `database` is the window's connection: the jobs go to the file it has open.
    SetSync(ClipLibrary& library, const Connection& database);
    ~SetSync() override;
    SetSync(const SetSync&) = delete;
    SetSync& operator=(const SetSync&) = delete;

    // Starts following `folder` for `setName` (or points the set at another folder): every clip
    // of the set is written there, and the folder's versions are applied. The trash set is
    // never followed.
    void Follow(const std::string& setName, const QString& folder);
    void Stop(const std::string& setName);
    // The file at the database's path was replaced (a backup restored in its place): it is set
    // up again, every followed set is written to it and its folder read again from the start.
    void DatabaseReplaced();
    bool IsFollowed(const std::string& setName) const;
    // Empty when the set is not followed.
    QString FolderOf(const std::string& setName) const;
    // The program is ending: nothing more is watched, read or written (what is queued already
    // is done). The sets stay followed for the next start, which writes what was left.
    void Halt();

  signals:
    // Versions of other devices were applied to the set and committed.
    void ClipsArrived(const std::string& setName);
    // A version file was left unapplied (damaged, half-written, of a newer format); told once
    // for each content of the file, which is read again when it changes.
    void FileSkipped(const QString& fileName, const QString& reason);

  private:
    struct Followed;
    struct WorkerSide;
    using Done = std::function<void(const std::string& failure)>;

    void Queue(ClipLibrary::Job job, Done done);
    void JobHeard(ClipLibrary::RequestId request, const std::string& reason);
    void ExportLocalChanges();
    std::vector<std::shared_ptr<FolderScan>> FollowedScans() const;
    void PathChanged(const QString& path);
    void Scan(const std::string& setName);
    void ScanStepDone(const std::string& setName, const std::shared_ptr<FolderScan>& scan,
                      const std::string& failure, int changed, bool more);
    void Untrack(const std::string& setName);

    ClipLibrary& library_;
    const Connection& database_;
    std::shared_ptr<WorkerSide> worker_;  // touched by the library's thread alone
    std::map<std::string, std::unique_ptr<Followed>> followed_;
    std::map<ClipLibrary::RequestId, Done> pending_;
    QFileSystemWatcher watcher_;
    bool othersWrote_ = false;  // a write not of ours was announced
    bool exporting_ = false;
    bool exportAgain_ = false;
    bool halted_ = false;
};

}  // namespace tessaro
