#include "sync/VersionApply.h"

#include "base/FixedNames.h"
#include "store/ClipSchema.h"
#include "sync/SyncStatement.h"

namespace tessaro {
namespace {

// Writes the version's clip; its mapping is filled with where it went and what it holds.
bool WriteClip(SqlLayer& sql, Connection database, const std::string& set,
               const ClipVersion& version, ClipMapping& mapping, bool& changed) {
    ClipRow row;
    if (mapping.key > 0 && !ReadClipRow(sql, database, mapping.key, row)) return false;
    if (version.deleted) {
        mapping.contentHash.clear();
        if (!row.found || row.set != set) return true;
        changed = true;
        return SyncStatement(sql, database, "UPDATE cTbl SET cSet = ? WHERE cKey = ?")
            .Bind({names::trashSet, std::to_string(mapping.key)})
            .Run();
    }
    changed = true;
    // A clip a deletion sent to the trash comes back from there; one the user moved to another
    // set stays there, and the set gets the clip anew.
    if (row.found && (row.set == set || row.set == names::trashSet)) {
        if (!UpdateClipRow(sql, database, mapping.key, set, version.content)) return false;
    } else {
        InsertSetRow(sql, database, set);
        mapping.key = InsertClipRow(sql, database, set, version.content);
        if (mapping.key == 0) return false;
    }
    // The hash of the row as read back, as the export compares it.
    if (!ReadClipRow(sql, database, mapping.key, row) || !row.found) return false;
    mapping.contentHash = ContentHash(row.content);
    return true;
}

}  // namespace

ApplyOutcome ApplyVersion(SqlLayer& sql, Connection database, const std::string& set,
                          const ClipVersion& version) {
    ApplyOutcome outcome;
    outcome.failure = InTransaction(sql, database, [&]() -> std::string {
        ClipMapping mapping = MappingOfClip(sql, database, set, version.clipId);
        if (mapping.found && !(mapping.applied < version.stamp)) return {};
        mapping.found = true;
        mapping.clipId = version.clipId;
        mapping.applied = version.stamp;
        mapping.deleted = version.deleted;
        if (WriteClip(sql, database, set, version, mapping, outcome.changed) &&
            SaveMapping(sql, database, set, mapping))
            return {};
        return sql.EngineText(database);
    });
    if (!outcome.failure.empty()) outcome.changed = false;
    return outcome;
}

}  // namespace tessaro
