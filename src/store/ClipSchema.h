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
}  // namespace schema

// Creates both tables when missing; results are ignored (an existing database keeps its tables).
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
