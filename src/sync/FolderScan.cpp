#include "sync/FolderScan.h"

#include <QCryptographicHash>

#include "sync/SyncTables.h"
#include "sync/VersionApply.h"

namespace tessaro {
namespace {

std::string HashOfFile(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

}  // namespace

void FolderScan::ForDatabase(Connection database) {
    const std::string path = SqlLayer::FileOf(database);
    if (path == databasePath_) return;
    databasePath_ = path;
    settled_.clear();
    roundOpen_ = false;
}

FolderScan::Step FolderScan::ApplyNext(SqlLayer& sql, Connection database, int most) {
    ForDatabase(database);
    Step step;
    int read = 0;
    // A round of steps reads each new or changed file once, so a skipped one is not read again
    // until the next round; a file that comes while the round is under way is read in it too,
    // wherever its name sorts.
    if (!roundOpen_) readThisRound_.clear();
    roundOpen_ = true;
    const std::map<std::string, FileStamp> files = ListVersionFiles(followed_.folder);
    for (const auto& [name, stamp] : files) {
        const auto settled = settled_.find(name);
        if (settled != settled_.end() && settled->second == stamp) continue;
        const auto readBefore = readThisRound_.find(name);
        if (readBefore != readThisRound_.end() && readBefore->second == stamp) continue;
        if (read == most) {
            step.more = true;
            return step;
        }
        ++read;
        readThisRound_[name] = stamp;
        const DecodedVersion decoded =
            ReadVersionFile(followed_.folder, name, [&](const ClipVersion& version) {
                const ClipMapping applied = MappingOfClip(sql, database, followed_.set, version.clipId);
                return !applied.found || applied.applied < version.stamp;
            });
        if (decoded.verdict == VersionVerdict::Superseded) {
            settled_[name] = stamp;
            reported_.erase(name);
            continue;
        }
        if (decoded.verdict == VersionVerdict::Applicable) {
            const ApplyOutcome applied =
                ApplyVersion(sql, database, followed_.set, decoded.version);
            if (!applied.failure.empty()) {
                // The file is tried again in the round the folder's next change starts.
                roundOpen_ = false;
                step.failure = applied.failure;
                return step;
            }
            step.changed += applied.changed ? 1 : 0;
            settled_[name] = stamp;
            reported_.erase(name);
            continue;
        }
        // A newer format stays unreadable until the file changes; the others may be whole soon.
        if (decoded.verdict == VersionVerdict::NewerFormat) settled_[name] = stamp;
        step.skipped.push_back(name);
        // A picture on its way is no fault to tell of; the header is read again at each scan.
        if (decoded.verdict == VersionVerdict::PictureMissing) continue;
        const std::string content = HashOfFile(followed_.folder + "/" + name);
        std::string& reported = reported_[name];
        if (reported != content) {
            reported = content;
            step.newlySkipped.emplace_back(name, decoded.reason);
        }
    }
    roundOpen_ = false;
    return step;
}

void FolderScan::NoteWritten(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        settled_[name] = StampOf(followed_.folder + "/" + name);
}

}  // namespace tessaro
