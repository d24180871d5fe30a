#pragma once

#include <string>

#include "store/SqlLayer.h"

namespace tessaro {

// The table statements of the clip database.
namespace schema {
inline constexpr const char* kCreateClipTable =
    "Create Table IF NOT EXISTS cTbl (cKey INTEGER PRIMARY KEY AUTOINCREMENT, cDate text, "
    "cSet text, cRTFsw text, cHTMLsw text, cImageSW text, cSource Text, cNote text, cText text, "
    "cRTF Blob, cHTML text, cImage Blob)";
inline constexpr const char* kCreateSetsTable =
    "Create Table IF NOT EXISTS Sets (setName Text Unique, setID INTEGER PRIMARY KEY "
    "AUTOINCREMENT)";
// Loading a set, counting the clips of every set and deleting a set look rows up by their set;
// without this index each of them reads the whole clip table. Files of earlier versions get it
// at their next open; it changes nothing else in the file, and versions that do not know it keep
// it up to date as they write.
inline constexpr const char* kCreateSetIndex =
    "CREATE INDEX IF NOT EXISTS cTbl_cSet ON cTbl (cSet)";
}  // namespace schema

// Creates both tables and the set index when missing; results are ignored (an existing database
// keeps its tables, and a read-only one is read without the index).
void CreateClipTables(SqlLayer& sql, Connection connection);

// What an open database holds, looked at before anything is written to it.
enum class SchemaState {
    Usable,       // both tables
    Empty,        // no table at all: a new library, filled by CreateClipTables
    Unreadable,   // not a database, or a damaged one; `reason` gives the engine's words
    NoClipTable,  // no cTbl: a foreign database, or one that lost its clips
    NoSetsTable,  // clips without their list of sets
};
SchemaState InspectSchema(SqlLayer& sql, Connection connection, std::string& reason);

// Makes the Sets table again from the set names the clips carry, in the order the sets were
// first used; returns how many sets it holds, or -1 when it could not be made (`reason` says
// why, and nothing was changed).
int RebuildSetsFromClips(SqlLayer& sql, Connection connection, std::string& reason);

// Adds a row for a set name. An existing name is refused by the unique constraint, which is the
// normal case, so the result is only informative: 1 inserted, 0 not.
int InsertSetRow(SqlLayer& sql, Connection connection, const std::string& setName);

}  // namespace tessaro
