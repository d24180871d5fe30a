#include "sync/SetExport.h"

#include <algorithm>

#include "sync/ClipContent.h"
#include "sync/ClipVersion.h"
#include "sync/SyncTables.h"
#include "sync/VersionFiles.h"

namespace tessaro {
namespace {

// The version the row `key` calls for, if any; false when it is as last written.
bool VersionCalledFor(SqlLayer& sql, Connection database, const std::string& device,
                      const std::string& set, long long key, long long nowMs,
                      ClipMapping& mapping, ClipVersion& version, std::string& failure) {
    ClipRow row;
    if (!ReadClipRow(sql, database, key, row)) {
        failure = sql.EngineText(database);
        return false;
    }
    mapping = MappingOfKey(sql, database, set, key);
    const bool inSet = row.found && row.set == set;
    std::string hash;
    if (inSet) {
        hash = ContentHash(row.content);
        if (mapping.found && !mapping.deleted && mapping.contentHash == hash) return false;
    } else if (!mapping.found || mapping.deleted) {
        return false;
    }
    if (!mapping.found) {
        mapping.found = true;
        // Not the key: a database restored from a backup hands out keys again that its clips
        // had before, and the folder still holds those clips.
        mapping.clipId = device + "-" + RandomId();
    }
    version.clipId = mapping.clipId;
    version.stamp = VersionStamp{std::max(nowMs, mapping.applied.time + 1), device};
    version.deleted = !inSet;
    version.set = set;
    if (inSet) version.content = std::move(row.content);
    mapping.key = key;
    mapping.applied = version.stamp;
    mapping.deleted = !inSet;
    mapping.contentHash = hash;
    return true;
}

}  // namespace

ExportOutcome ExportChanges(SqlLayer& sql, Connection database, const std::string& device,
                            const FollowedSet& target, const std::vector<long long>& keys,
                            long long nowMs) {
    ExportOutcome outcome;
    for (const long long key : keys) {
        ClipMapping mapping;
        ClipVersion version;
        if (!VersionCalledFor(sql, database, device, target.set, key, nowMs, mapping, version,
                              outcome.failure)) {
            if (!outcome.failure.empty()) break;
            continue;
        }
        if (!WriteVersionFiles(target.folder, version)) {
            // The map keeps the clip's last version: the key is tried again later.
            outcome.unwritten.push_back(key);
            continue;
        }
        outcome.written.push_back(VersionFileName(version));
        if (!SaveMapping(sql, database, target.set, mapping)) {
            outcome.failure = sql.EngineText(database);
            break;
        }
    }
    return outcome;
}

}  // namespace tessaro
