/*
 * Builds a clip database through one connection: tables first, then the set rows, then the clips,
 * whose texts, sources and notes follow from the row index, so equal requests give equal clips.
 */
#include "PrefilledDatabase.h"

#include "BenchDatabase.h"
#include "store/ClipSchema.h"
#include "store/SqlLayer.h"

namespace tessaro::bench {

void FillClipDatabase(const std::string& path, const Prefill& prefill) {
    SqlLayer sql;
    Connection connection = sql.CreateDatabase(path, 1);
    CreateClipTables(sql, connection);
    InsertSetRow(sql, connection, "qv_clips");
    InsertSetRow(sql, connection, "qv_trash");
    for (const std::string& set : prefill.sets) InsertSetRow(sql, connection, set);
    const std::string words = "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
    InsertRows(
        sql, connection,
        "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText) "
        "VALUES ('2026-12-15  10:00:00', 'qv_clips', 'N', 'N', 'N', ?, ?, ?)",
        prefill.clips, [&](Statement insert, int i) {
            // Without a fixed length the index spreads sizes over 60 to 399: i = 10 gives 370 %
            // 340 = 30, so 90 characters.
            const std::size_t length =
                prefill.length > 0 ? prefill.length : 60 + static_cast<std::size_t>(i * 37 % 340);
            std::string text = "Clip " + std::to_string(i) + ": ";
            while (text.size() < length) text += words;
            // The loop can overshoot by part of a phrase; this cuts to the exact length.
            text.resize(length);
            sql.BindText(insert, 1, "Editor - document " + std::to_string(i % 50));
            sql.BindText(insert, 2, i % 10 == 0 ? "note " + std::to_string(i) : std::string(" "));
            sql.BindText(insert, 3, text);
        });
    sql.CloseDatabase(connection);
}

}  // namespace tessaro::bench
