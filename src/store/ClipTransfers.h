#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/SqlLayer.h"

namespace tessaro {

// Work on many clips at once. Each call is one transaction: every row changes, or, when the
// database refuses one of them midway, none does.
struct RowsOutcome {
    bool done = false;
    std::string reason;  // the engine's words when not done
};

// Called after each row, to show that the work goes on.
using RowProgress = std::function<void()>;

// New rows in `set` holding everything the clips `keys` hold (date, source, note, text, rich
// text, picture), made in the order of `keys`.
RowsOutcome CopyClipRows(SqlLayer& sql, Connection connection, const std::vector<std::string>& keys,
                         const std::string& set, const RowProgress& progress);

// The clips `keys` belong to `set` from now on.
RowsOutcome MoveClipRows(SqlLayer& sql, Connection connection, const std::vector<std::string>& keys,
                         const std::string& set, const RowProgress& progress);

// The clips `keys` are deleted for good.
RowsOutcome DeleteClipRows(SqlLayer& sql, Connection connection,
                           const std::vector<std::string>& keys, const RowProgress& progress);

// The notes of the clips `keys` rewritten: `rewrite(i, storedNote)` gives the new note of
// keys[i]. A key without a row is passed over.
using NoteRewrite = std::function<std::string(std::size_t index, const std::string& storedNote)>;
RowsOutcome RewriteNotes(SqlLayer& sql, Connection connection, const std::vector<std::string>& keys,
                         const NoteRewrite& rewrite, const RowProgress& progress);

}  // namespace tessaro
