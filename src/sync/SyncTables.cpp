#include "sync/SyncTables.h"

#include <QRandomGenerator>
#include <cstdio>

#include "sync/SyncStatement.h"

namespace tessaro {
namespace {

constexpr const char* kCreateStatements[] = {
    "CREATE TABLE IF NOT EXISTS SyncDevice (deviceId TEXT NOT NULL, place TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS SyncSets (setName TEXT PRIMARY KEY, folder TEXT NOT NULL, "
    "following INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS SyncClips (setName TEXT NOT NULL, clipId TEXT NOT NULL, "
    "cKey INTEGER, versionTime INTEGER NOT NULL, versionDevice TEXT NOT NULL, "
    "deleted INTEGER NOT NULL, contentHash TEXT, PRIMARY KEY (setName, clipId))",
    "CREATE INDEX IF NOT EXISTS SyncClips_key ON SyncClips (setName, cKey)",
    "CREATE TABLE IF NOT EXISTS SyncChanged (cKey INTEGER PRIMARY KEY)",
    // Only rows that are or were in a followed set are noted: other sets cost nothing.
    "CREATE TRIGGER IF NOT EXISTS SyncNoteInsert AFTER INSERT ON cTbl WHEN EXISTS (SELECT 1 "
    "FROM SyncSets WHERE following = 1 AND setName = new.cSet) BEGIN INSERT OR IGNORE INTO "
    "SyncChanged VALUES (new.cKey); END",
    "CREATE TRIGGER IF NOT EXISTS SyncNoteUpdate AFTER UPDATE ON cTbl WHEN EXISTS (SELECT 1 "
    "FROM SyncSets WHERE following = 1 AND setName IN (new.cSet, old.cSet)) BEGIN INSERT OR "
    "IGNORE INTO SyncChanged VALUES (old.cKey); END",
    "CREATE TRIGGER IF NOT EXISTS SyncNoteDelete AFTER DELETE ON cTbl WHEN EXISTS (SELECT 1 "
    "FROM SyncSets WHERE following = 1 AND setName = old.cSet) BEGIN INSERT OR IGNORE INTO "
    "SyncChanged VALUES (old.cKey); END",
};

ClipMapping MappingFrom(SyncStatement& row) {
    ClipMapping mapping;
    mapping.found = true;
    mapping.clipId = row.Text(0);
    mapping.key = row.Number(1);
    mapping.applied.time = row.Number(2);
    mapping.applied.device = row.Text(3);
    mapping.deleted = row.Number(4) != 0;
    mapping.contentHash = row.Text(5);
    return mapping;
}

constexpr const char* kMappingColumns =
    "SELECT clipId, cKey, versionTime, versionDevice, deleted, contentHash FROM SyncClips ";

}  // namespace

std::string RandomId() {
    char id[17];
    std::snprintf(id, sizeof id, "%016llx",
                  static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
    return id;
}

bool CreateSyncTables(SqlLayer& sql, Connection database) {
    for (const char* statement : kCreateStatements)
        if (sql.Execute(statement, database) != 1) return false;
    return true;
}

std::string DeviceIdOf(SqlLayer& sql, Connection database, const std::string& place) {
    {
        SyncStatement known(sql, database, "SELECT deviceId, place FROM SyncDevice LIMIT 1");
        const int stepped = known.Step();
        if (stepped == 0) return {};
        if (stepped == SQLITE_ROW && known.Text(1) == place) return known.Text(0);
    }
    const std::string id = RandomId();
    if (sql.Execute("DELETE FROM SyncDevice", database) != 1) return {};
    SyncStatement keep(sql, database, "INSERT INTO SyncDevice (deviceId, place) VALUES (?, ?)");
    return keep.Bind({id, place}).Run() ? id : std::string();
}

bool FollowFolder(SqlLayer& sql, Connection database, const std::string& set,
                  const std::string& folder) {
    std::string before;
    {
        SyncStatement known(sql, database, "SELECT folder FROM SyncSets WHERE setName = ?");
        const int stepped = known.Bind({set}).Step();
        if (stepped == 0) return false;
        if (stepped == SQLITE_ROW) before = known.Text(0);
    }
    if (!before.empty() && before != folder &&
        !SyncStatement(sql, database, "DELETE FROM SyncClips WHERE setName = ?").Bind({set}).Run())
        return false;
    return SyncStatement(sql, database,
                         "INSERT OR REPLACE INTO SyncSets (setName, folder, following) "
                         "VALUES (?, ?, 1)")
        .Bind({set, folder})
        .Run();
}

bool StopFollowing(SqlLayer& sql, Connection database, const std::string& set) {
    return SyncStatement(sql, database, "UPDATE SyncSets SET following = 0 WHERE setName = ?")
        .Bind({set})
        .Run();
}

ClipMapping MappingOfClip(SqlLayer& sql, Connection database, const std::string& set,
                          const std::string& clipId) {
    SyncStatement row(sql, database,
                      (std::string(kMappingColumns) + "WHERE setName = ? AND clipId = ?").c_str());
    return row.Bind({set, clipId}).Step() == SQLITE_ROW ? MappingFrom(row) : ClipMapping{};
}

ClipMapping MappingOfKey(SqlLayer& sql, Connection database, const std::string& set,
                         long long key) {
    SyncStatement row(sql, database,
                      (std::string(kMappingColumns) + "WHERE setName = ? AND cKey = ?").c_str());
    return row.Bind({set, std::to_string(key)}).Step() == SQLITE_ROW ? MappingFrom(row)
                                                                      : ClipMapping{};
}

bool SaveMapping(SqlLayer& sql, Connection database, const std::string& set,
                 const ClipMapping& mapping) {
    return SyncStatement(sql, database,
                         "INSERT OR REPLACE INTO SyncClips (setName, clipId, cKey, versionTime, "
                         "versionDevice, deleted, contentHash) VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind({set, mapping.clipId, std::to_string(mapping.key),
               std::to_string(mapping.applied.time), mapping.applied.device,
               mapping.deleted ? "1" : "0", mapping.contentHash})
        .Run();
}

std::vector<long long> KeysOfFollowedSet(SqlLayer& sql, Connection database,
                                         const std::string& set) {
    std::vector<long long> keys;
    SyncStatement rows(sql, database,
                       "SELECT cKey FROM cTbl WHERE cSet = ? UNION SELECT cKey FROM SyncClips "
                       "WHERE setName = ? AND deleted = 0 AND cKey > 0");
    rows.Bind({set, set});
    while (rows.Step() == SQLITE_ROW) keys.push_back(rows.Number(0));
    return keys;
}

bool AnyChangedKeys(SqlLayer& sql, Connection database) {
    SyncStatement any(sql, database, "SELECT EXISTS (SELECT 1 FROM SyncChanged)");
    // A failure counts as a change: the export that follows reports it.
    return any.Step() != SQLITE_ROW || any.Number(0) != 0;
}

bool TakeChangedKeys(SqlLayer& sql, Connection database, std::vector<long long>& keys) {
    {
        SyncStatement rows(sql, database, "SELECT cKey FROM SyncChanged");
        int stepped = 0;
        while ((stepped = rows.Step()) == SQLITE_ROW) keys.push_back(rows.Number(0));
        if (stepped != SQLITE_DONE) return false;
    }
    return sql.Execute("DELETE FROM SyncChanged", database) == 1;
}

bool NoteChangedKeys(SqlLayer& sql, Connection database, const std::vector<long long>& keys) {
    for (const long long key : keys)
        if (!SyncStatement(sql, database, "INSERT OR IGNORE INTO SyncChanged VALUES (?)")
                 .Bind({std::to_string(key)})
                 .Run())
            return false;
    return true;
}

std::string InTransaction(SqlLayer& sql, Connection database,
                          const std::function<std::string()>& work) {
    if (sql.Execute("BEGIN IMMEDIATE", database) != 1) return sql.EngineText(database);
    std::string failure = work();
    if (failure.empty() && sql.Execute("COMMIT", database) == 1) return {};
    if (failure.empty()) failure = sql.EngineText(database);
    sql.Execute("ROLLBACK", database);
    return failure;
}

}  // namespace tessaro
