#pragma once

#include <string>

#include "library/ClipRecords.h"
#include "store/SqlLayer.h"

namespace tessaro {

// The insert of one clip row; the engine assigns the key (parameter 1).
constexpr char kClipInsertStatement[] = "insert into cTbl values (?, ?, ?,?,?,?,?,?,?,?,?,?);";

// Binds every column of `clip` to a prepared kClipInsertStatement. The text and rich text are
// bound in place (they may be many megabytes): `clip` must stay unchanged until the statement
// has been stepped. Returns why a value was refused, in the engine's words where it was the
// engine that refused; empty when everything is bound.
std::string BindClipRow(SqlLayer& sql, Connection database, Statement statement,
                        const WorkingClip& clip);

}  // namespace tessaro
