#include "library/ClipRepository.h"

#include <mutex>
#include <new>
#include <string_view>

#include "base/FixedNames.h"
#include "library/ClipRowBinding.h"
#include "library/pictures/PictureCodec.h"
#include "library/PictureWorkFile.h"
#include "library/SetEntries.h"
#include "library/SetQueries.h"
#include "store/ClipSchema.h"

namespace tessaro {
namespace {

constexpr char kReadStatement[] = "SELECT * FROM cTbl WHERE cKey = ?";
constexpr char kUpdateFailed[] = "Database Insert Error - Insert failed For Value ";
constexpr char kNoMemoryForImage[] = "There is not enough memory available to read the image.";
constexpr int kInsertAttempts = 3;
constexpr int kPictureColumn = 11;

std::string BlankWhenEmpty(const std::string& text) {
    return text.empty() ? " " : text;
}

// A column of zero bytes reads as the single blank that stands for "none". The view lasts until
// the statement steps on.
std::string_view ColumnViewOrBlank(SqlLayer& sql, Statement statement, int column) {
    const char* text = sql.ColumnText(statement, column);
    const int bytes = sql.ColumnBytes(statement, column);
    if (text == nullptr || bytes <= 0) return " ";
    return {text, static_cast<std::size_t>(bytes)};
}

std::string ColumnOrBlank(SqlLayer& sql, Statement statement, int column) {
    return std::string(ColumnViewOrBlank(sql, statement, column));
}

// One column of one row set to `value`; 1 done (also when no row has the key), else 0.
int WriteColumn(SqlLayer& sql, Connection database, const char* column, const std::string& key,
                const std::string& value) {
    return sql.ExecuteWithValues(std::string("UPDATE cTbl SET ") + column + " = ? WHERE cKey = ?;",
                                 database, {value, key});
}

int DeleteRow(SqlLayer& sql, Connection database, const std::string& key) {
    return sql.ExecuteWithValues("DELETE FROM cTbl WHERE cKey = ?", database, {key});
}

// A new row of the ten columns after the key (the engine gives the key); 1 stored, else 0.
int InsertEditedRow(SqlLayer& sql, Connection database, const std::vector<std::string>& columns) {
    Statement statement = sql.Prepare(database, "INSERT into cTbl values (?, ?, ?,?,?,?,?,?,?,?,?,?);");
    if (statement == nullptr) return 0;
    int parameter = 2;
    bool bound = true;
    for (const std::string& value : columns)
        bound = bound && sql.BindText(statement, parameter++, value) == 1;
    const bool stepped = bound && sql.Step(statement) == SQLITE_DONE;
    // Finalising repeats a failed step's result, so the last message tells the failure.
    sql.Finalize(statement);
    return stepped && sql.LastMessage() == "OK" ? 1 : 0;
}

}  // namespace

void ClipRepository::ReportDatabaseFailure(const std::string& text) {
    emit events_.FailureBoxComing();
    c_.dialogs.ShowMessage(names::appName, text);
}

void ClipRepository::CompleteForInsert(WorkingClip& clip) const {
    if (clip.date.empty()) clip.date = c_.timestampText;
    if (clip.set.empty()) clip.set = c_.activeSet;
    clip.source = BlankWhenEmpty(clip.source);
    clip.note = BlankWhenEmpty(clip.note);
    // The text stays the capture's own bytes: it is bound in place, never copied.
    if (clip.text.empty()) clip.text = " ";
    clip.html = " ";
    clip.htmlFlag = "N";
    // The rich text always comes from the capture under way, never from the caller.
    const bool keepRichText = c_.saveHtml && c_.capture.rtfCaptured == 1;
    clip.rtfFlag = keepRichText ? "Y" : "N";
    clip.rtf = keepRichText ? c_.capture.capturedRtf : " ";
    if (clip.imageFlag.empty()) clip.imageFlag = "N";
}

int ClipRepository::InsertClip() {
    SqlLayer& sql = c_.sql;
    WorkingClip& clip = c_.clips.working;
    Statement statement = sql.Prepare(c_.database, kClipInsertStatement);
    CompleteForInsert(clip);

    if (statement != nullptr) {
        // A value the engine refuses (a picture past its size limit) would leave a row that says
        // more than it holds, a picture flag without bytes: the insert fails instead.
        const std::string refused = BindClipRow(sql, c_.database, statement, clip);
        if (!refused.empty()) return RefuseInsert(statement, refused);
        // Without picture bytes the row keeps the flag already bound.
        if (clip.picture.empty()) clip.imageFlag = "N";
    }

    bool finished = false;
    for (int attempt = 0; attempt < kInsertAttempts && !finished; ++attempt) {
        const int result = sql.Step(statement);
        finished = result == SQLITE_DONE || result == 0;
        if (!finished) ReportDatabaseFailure("Entering Database timing error correction routine. ");
    }
    if (!finished) {
        emit events_.RestartNeeded();
        return 0;
    }
    sql.Finalize(statement);
    // Finalising repeats the step's failure, with the engine's own words for it.
    if (sql.LastMessage() != "OK") return RefuseInsert(nullptr, sql.EngineText(c_.database));
    if (clip.imageFlag == "Y" && clip.pictureOwned) {
        std::vector<unsigned char>().swap(clip.picture);
        clip.pictureOwned = false;
    }
    c_.clips.lastInsertKey = std::to_string(sql.LastInsertKey(c_.database));
    return 1;
}

int ClipRepository::RefuseInsert(Statement statement, const std::string& reason) {
    if (statement != nullptr) c_.sql.Finalize(statement);
    ReportRefusedInsert(reason);
    return 0;
}

void ClipRepository::ReportRefusedInsert(const std::string& reason) {
    // The engine's reason (a full disk, a read-only file, a lock) tells the user what to do; the
    // support address alone did not.
    ReportDatabaseFailure("Unable to finalize Database transaction: " + reason +
                          ".\r\nThe clip was not stored. Please notify " + names::supportAddress +
                          " if this goes on.");
    emit events_.ActionFailed();
}

int ClipRepository::ReadClip() {
    if (c_.clips.entries.empty()) return 0;
    SqlLayer& sql = c_.sql;
    WorkingClip& clip = c_.clips.working;
    readFailed_ = false;
    const bool justWritten = !c_.clips.workingRowKey.empty() && c_.clips.workingRowKey == c_.clips.workKey;
    c_.clips.workingRowKey.clear();
    if (justWritten) return 1;

    Statement statement = sql.Prepare(c_.database, kReadStatement);
    // A key that cannot be bound would read the row of no key: that is a failed read.
    const int stepped = sql.BindText(statement, 1, c_.clips.workKey) == 1 ? sql.Step(statement) : 0;
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
        readFailed_ = true;
        emit events_.ActionFailed();
        sql.Finalize(statement);
        return 0;
    }
    // A key without a row leaves every field " ".
    clip.date = ColumnOrBlank(sql, statement, 1);
    clip.rtfFlag = ColumnOrBlank(sql, statement, 3);
    clip.htmlFlag = ColumnOrBlank(sql, statement, 4);
    clip.imageFlag = ColumnOrBlank(sql, statement, 5);
    clip.source = ColumnOrBlank(sql, statement, 6);
    clip.note = ColumnOrBlank(sql, statement, 7);
    // Read back after its capture, a text of many megabytes is the one the clip already holds:
    // it keeps those bytes (shared with the capture) instead of a second copy.
    const std::string_view text = ColumnViewOrBlank(sql, statement, 8);
    if (clip.text != text) clip.text = std::string(text);
    clip.rtf = ColumnOrBlank(sql, statement, 9);
    clip.html = ColumnOrBlank(sql, statement, 10);

    if (clip.imageFlag == "Y" && sql.ColumnBytes(statement, kPictureColumn) > 0)
        return ReadPictureColumn(statement);
    // No picture bytes: the picture buffer is left as it was.
    sql.Finalize(statement);
    if (sql.LastMessage() == "OK") return 1;
    emit events_.ActionFailed();
    return 0;
}

int ClipRepository::ReadPictureColumn(Statement statement) {
    SqlLayer& sql = c_.sql;
    WorkingClip& clip = c_.clips.working;
    const int size = sql.ColumnBytes(statement, kPictureColumn);
    if (clip.pictureOwned) {
        std::vector<unsigned char>().swap(clip.picture);
        clip.pictureOwned = false;
    }
    const auto* bytes =
        static_cast<const unsigned char*>(sql.ColumnBlob(statement, kPictureColumn));
    try {
        if (bytes == nullptr) throw std::bad_alloc();
        clip.picture.assign(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        ReportDatabaseFailure(kNoMemoryForImage);
        sql.Finalize(statement);
        return 0;
    }
    clip.pictureOwned = true;
    sql.Finalize(statement);
    if (sql.LastMessage() != "OK") {
        emit events_.ActionFailed();
        return 0;
    }
    // The stored bytes are decoded and written again with today's encoder, so the buffer and the
    // work file always hold the format the settings ask for.
    const DecodedPicture decoded = DecodePicture(clip.picture.data(), clip.picture.size());
    if (!decoded.ok) {
        emit events_.ActionFailed();
        return 0;
    }
    const WorkFileLoad load = LoadThroughLockedWorkFile(
        c_.library.PictureWorkFileLock(), decoded.image,
        c_.usePng ? PictureFormat::Png : PictureFormat::Jpeg, PictureWorkFile(), clip);
    if (ReportWorkFileLoad(load, c_.dialogs, [this] { emit events_.FailureBoxComing(); }) != 1) {
        emit events_.ActionFailed();
        return 0;
    }
    clip.pictureOwned = true;
    return 1;
}

int ClipRepository::ReadClipText() {
    SqlLayer& sql = c_.sql;
    StoredClip& stored = c_.clips.stored;
    readFailed_ = false;
    Statement statement = sql.Prepare(c_.database, kReadStatement);
    // A key that cannot be bound would read the row of no key: that is a failed read.
    const int stepped = sql.BindText(statement, 1, c_.clips.workKey) == 1 ? sql.Step(statement) : 0;
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
        sql.Finalize(statement);
        emit events_.RestartNeeded();
        return 0;
    }
    if (stepped == SQLITE_ROW) {  // no row: the fields keep what they held
        stored.date = ColumnOrBlank(sql, statement, 1);
        stored.rtfFlag = ColumnOrBlank(sql, statement, 3);
        stored.htmlFlag = ColumnOrBlank(sql, statement, 4);
        stored.imageFlag = ColumnOrBlank(sql, statement, 5);
        stored.source = ColumnOrBlank(sql, statement, 6);
        stored.note = ColumnOrBlank(sql, statement, 7);
        stored.text = ColumnOrBlank(sql, statement, 8);
    }
    stored.html = " ";
    sql.Finalize(statement);
    return 1;
}

std::string ClipRepository::Change(ClipLibrary::RowWrite write) {
    // Without a connection of the window's there is no file to change.
    if (c_.database == nullptr) return "no database is open";
    return c_.library.ChangeRowsNow(SqlLayer::FileOf(c_.database), std::move(write));
}

std::string ClipRepository::ChangeColumn(const char* column, const std::string& value) {
    const std::string key = c_.clips.workKey;
    return Change([&](SqlLayer& sql, Connection database, RowChanges& changes) {
        if (WriteColumn(sql, database, column, key, value) != 1) return sql.LastMessage();
        changes.changed.push_back(key);
        return std::string();
    });
}

int ClipRepository::UpdateClipText(const std::string& text) {
    const std::string refused = ChangeColumn("cText", text);
    if (refused.empty()) return 1;
    c_.dialogs.ShowMessage(names::appName, kUpdateFailed + refused);
    emit events_.ActionFailed();
    return 0;
}

int ClipRepository::UpdateClipNote(const std::string& note, NoteKind kind) {
    const std::string refused = ChangeColumn("cNote", note);
    if (refused.empty()) return 1;
    const char* prefix = kind == NoteKind::Sequence
                             ? "Database Note Update Error - Insert failed For Value "
                             : kUpdateFailed;
    c_.dialogs.ShowMessage(names::appName, prefix + refused);
    return 0;
}

int ClipRepository::ReplaceClip(const std::string& oldKey, const std::string& newText,
                                const std::string& newRtf, bool deleteOld) {
    const StoredClip& stored = c_.clips.stored;
    c_.clips.working.set = c_.activeSet;
    const std::string set = c_.activeSet;
    // The old row goes for good when asked, or when it is in the trash already.
    const bool deleting = deleteOld || set == names::trashSet;
    const std::vector<std::string> columns = {stored.date,     set,           stored.rtfFlag,
                                              stored.htmlFlag, stored.imageFlag, stored.source,
                                              stored.note,     newText,       newRtf,
                                              stored.html};
    // The edited row and the old one's retirement go together: a refusal of either leaves the
    // clip as it is stored, with no second row of it.
    bool retireRefused = false;
    std::string newKey;
    const std::string refused = Change([&](SqlLayer& sql, Connection database, RowChanges& changes) {
        if (InsertEditedRow(sql, database, columns) != 1) return sql.LastMessage();
        newKey = std::to_string(sql.LastInsertKey(database));
        changes.inserted.push_back(newKey);
        const int retired = deleting ? DeleteRow(sql, database, oldKey)
                                     : WriteColumn(sql, database, "cSet", oldKey, names::trashSet);
        if (retired != 1) {
            retireRefused = true;
            return sql.LastMessage();
        }
        changes.replaced.emplace_back(oldKey, newKey);
        (deleting ? changes.removed : changes.changed).push_back(oldKey);
        return std::string();
    });
    if (!refused.empty()) {
        // Nothing was stored, so the edit must not look as if it had been.
        if (retireRefused && !deleting)
            c_.dialogs.ShowMessage(names::appName, kUpdateFailed + refused);
        emit events_.ActionFailed();
        return 0;
    }

    c_.transferTarget = names::trashSet;
    c_.clips.lastInsertKey = newKey;
    c_.clips.workKey = newKey;
    if (ReadClip() == 1) return 1;
    emit events_.ActionFailed();
    return 0;
}

std::vector<SetCount> ClipRepository::ListedSets() {
    return tessaro::ListedSets(c_.sql, c_.database);
}

void ClipRepository::EmptyTrash() {
    if (c_.emptyTrashOnExit == 0) return;
    // Only the exit empties the trash, with the window gone: no line is told of the rows.
    const std::string refused = Change([](SqlLayer& sql, Connection database, RowChanges&) {
        if (sql.ExecuteWithValues("DELETE FROM cTbl WHERE cSet = ?", database,
                                  {names::trashSet}) != 1)
            return sql.LastMessage();
        return std::string();
    });
    if (!refused.empty())
        c_.dialogs.ShowMessage(names::appName, "Database Delete not done = " + refused);
}

void ClipRepository::LoadActiveSet() {
    emit events_.SetLoadStarted();
    if (!SetRowExists(c_.sql, c_.database, c_.activeSet)) {
        c_.dialogs.ShowMessage(names::appName, "Active set " + c_.activeSet +
                                                   " not found in database. Using default.");
        c_.activeSet = names::mainSet;
        // Looked up once more; when even the default set is missing its row is made, so the
        // next load finds it instead of asking again.
        if (!SetRowExists(c_.sql, c_.database, c_.activeSet)) {
            const std::string set = c_.activeSet;
            Change([&set](SqlLayer& sql, Connection database, RowChanges& changes) {
                if (InsertSetRow(sql, database, set) != 1) return sql.LastMessage();
                changes.sets = true;
                return std::string();
            });
        }
    }
    c_.clips.entries.clear();
    ++c_.clips.listingsLoaded;
    AppendEntries();
    emit events_.SetLoaded();
}

void ClipRepository::AppendEntries() {
    const SetEntriesRead read =
        AppendSetEntries(c_.sql, c_.database, c_.activeSet, c_.clips.entries);
    if (read.outcome == SetEntriesRead::Outcome::Refused) {
        c_.dialogs.ShowMessage(names::appName, "Error in database = " + read.reason);
    } else if (read.outcome == SetEntriesRead::Outcome::NoMemory) {
        ReportDatabaseFailure(
            "There is not enough memory available to initialize the Clip Listing. The program "
            "cannot continue.");
        emit events_.ExitNeeded();
    }
}

}  // namespace tessaro
