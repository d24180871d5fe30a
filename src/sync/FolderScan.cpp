#include "sync/FolderScan.h"

#include <QCryptographicHash>
#include <iterator>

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
}

FolderScan::Step FolderScan::ApplyNext(SqlLayer& sql, Connection database, int most) {
    ForDatabase(database);
    Step step;
    int read = 0;
    const std::map<std::string, FileStamp> files = ListVersionFiles(followed_.folder);
    const std::string resumeAfter = std::move(resumeAfter_);
    resumeAfter_.clear();
    for (auto file = resumeAfter.empty() ? files.begin() : files.upper_bound(resumeAfter);
         file != files.end(); ++file) {
        const auto& [name, stamp] = *file;
        const auto settled = settled_.find(name);
        if (settled != settled_.end() && settled->second == stamp) continue;
        if (read == most) {
            // The next step goes on from here, so skipped files are read once per round.
            resumeAfter_ = std::prev(file)->first;
            step.more = true;
            break;
        }
        ++read;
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
    return step;
}

void FolderScan::NoteWritten(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        settled_[name] = StampOf(followed_.folder + "/" + name);
}

}  // namespace tessaro
