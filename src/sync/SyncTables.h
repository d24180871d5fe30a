#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/SqlLayer.h"

namespace tessaro {

// When a clip version was made: versions of one clip are ordered by time (milliseconds since
// the epoch), then by the id of the device that wrote it; the greatest is the clip.
struct VersionStamp {
    long long time = 0;
    std::string device;

    bool operator<(const VersionStamp& other) const {
        return time != other.time ? time < other.time : device < other.device;
    }
    bool operator==(const VersionStamp& other) const {
        return time == other.time && device == other.device;
    }
};

// 16 random hexadecimal digits, from the system's source of randomness.
std::string RandomId();

// Makes the tables of the synchronisation when they are missing: the device's id, the folder
// each set follows, the map of clips to local rows, and the rows changed since they were last
// looked at (kept by triggers on the clip table, for the followed sets only). A database of an
// earlier version gains them at its first synchronisation and stays valid for it. False when
// they cannot be made.
bool CreateSyncTables(SqlLayer& sql, Connection database);

// The id this library writes its versions under: made once, at random. It is kept with the
// place it was made for (`place`: the machine and the database file); a database copied to
// another place gets an id of its own there, so two copies never write under one id. Empty
// when it cannot be read or kept.
std::string DeviceIdOf(SqlLayer& sql, Connection database, const std::string& place);

// Records that `set` follows `folder`. A set pointed at another folder than before forgets what
// it knew of the old one's clips (its rows stay). False on a database failure.
bool FollowFolder(SqlLayer& sql, Connection database, const std::string& set,
                  const std::string& folder);
// The set no longer follows its folder: its changes are no longer noted.
bool StopFollowing(SqlLayer& sql, Connection database, const std::string& set);

// What the library knows of one clip of a followed set: its local row (0: none) and the
// greatest version applied to or written from it.
struct ClipMapping {
    bool found = false;
    std::string clipId;
    long long key = 0;
    VersionStamp applied;
    bool deleted = false;
    std::string contentHash;  // of the row as it was when the version was applied or written
};
ClipMapping MappingOfClip(SqlLayer& sql, Connection database, const std::string& set,
                          const std::string& clipId);
ClipMapping MappingOfKey(SqlLayer& sql, Connection database, const std::string& set,
                         long long key);
bool SaveMapping(SqlLayer& sql, Connection database, const std::string& set,
                 const ClipMapping& mapping);

// The keys that may differ from what was last written for `set`: every row of the set and
// every row the set's clips were last seen in.
std::vector<long long> KeysOfFollowedSet(SqlLayer& sql, Connection database,
                                         const std::string& set);
// Whether any row changed since the last TakeChangedKeys; a look that writes nothing.
bool AnyChangedKeys(SqlLayer& sql, Connection database);
// The rows changed since the last call, which forgets them (a rolled back transaction keeps
// them); false on a database failure.
bool TakeChangedKeys(SqlLayer& sql, Connection database, std::vector<long long>& keys);

// Notes rows as changed again, for the next export; false on a database failure.
bool NoteChangedKeys(SqlLayer& sql, Connection database, const std::vector<long long>& keys);

// Runs `work` in one transaction, committed when it returns no failure and rolled back
// otherwise; the failure, or the engine's words when the transaction could not be had or
// committed, else empty.
std::string InTransaction(SqlLayer& sql, Connection database,
                          const std::function<std::string()>& work);

}  // namespace tessaro
