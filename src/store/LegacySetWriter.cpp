/*
 * Stores an imported set through one transaction: Begin opens it, adds the set's row and prepares
 * the clip insert, Add runs that insert once per clip, and Commit makes the result lasting. open_
 * ties the steps together: it is true from a successful BEGIN until Commit or a refusal, and
 * without it Add and Commit return false. A failed Add goes to Refuse, which rolls everything
 * back, so later calls to Add do nothing.
 */
#include "store/LegacySetWriter.h"

#include <limits>

namespace tessaro {
namespace {

constexpr char kInsertClip[] =
    "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, "
    "cHTML, cImage) VALUES (?1, ?2, 'N', 'N', ?3, ?4, ' ', ?5, ' ', ' ', ?6)";

// A single blank stands for an empty text in the clip table.
const std::string& BlankWhenEmpty(const std::string& text) {
    // Static because callers bind the returned text without a copy, so it must outlive the step.
    static const std::string blank = " ";
    return text.empty() ? blank : text;
}

int Bind(Statement statement, int index, const std::string& text) {
    // With SQLITE_STATIC the engine keeps the pointer, so the text must stay unchanged until the
    // statement has been stepped.
    return sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

}  // namespace

LegacySetWriter::~LegacySetWriter() {
    sqlite3_finalize(insert_);
    if (open_) sql_.Execute("ROLLBACK", connection_);
}

void LegacySetWriter::Refuse(const std::string& reason) {
    reason_ = reason;
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is then on
    // again and a ROLLBACK would fail.
    if (open_ && !sqlite3_get_autocommit(connection_)) sql_.Execute("ROLLBACK", connection_);
    open_ = false;
}

LegacySetWriter::Start LegacySetWriter::Begin(const std::string& set, bool joinExisting) {
    set_ = set;
    // IMMEDIATE takes the write lock now, so a competing writer is met here and not at the first
    // insert.
    if (sql_.Execute("BEGIN IMMEDIATE", connection_) != 1) {
        reason_ = sql_.LastMessage();
        return Start::Refused;
    }
    open_ = true;
    // The unique name of the set: its refusal is told apart from other failures by the engine's
    // own code, read before the statement is finalised.
    Statement addSet = nullptr;
    int result = sqlite3_prepare_v2(connection_, "INSERT INTO Sets (setName) VALUES (?1)", -1,
                                    &addSet, nullptr);
    if (result == SQLITE_OK) result = Bind(addSet, 1, set_);
    if (result == SQLITE_OK) result = sqlite3_step(addSet);
    const bool taken = sqlite3_extended_errcode(connection_) == SQLITE_CONSTRAINT_UNIQUE;
    // When joining, the refused insert undoes only itself, and the transaction goes on with the
    // existing row.
    if (result != SQLITE_DONE && !(taken && joinExisting)) {
        reason_ = sqlite3_errmsg(connection_);
        sqlite3_finalize(addSet);
        Refuse(reason_);
        return taken ? Start::NameTaken : Start::Refused;
    }
    sqlite3_finalize(addSet);
    if (sqlite3_prepare_v2(connection_, kInsertClip, -1, &insert_, nullptr) != SQLITE_OK) {
        Refuse(sqlite3_errmsg(connection_));
        return Start::Refused;
    }
    return Start::Begun;
}

bool LegacySetWriter::Add(const LegacyClip& clip) {
    if (!open_) return false;
    const bool picture = !clip.picture.empty();
    if (clip.picture.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Refuse("the picture is larger than the database can hold");
        return false;
    }
    int result = Bind(insert_, 1, BlankWhenEmpty(clip.date));
    if (result == SQLITE_OK) result = Bind(insert_, 2, set_);
    // A literal, so the engine may read it in place until the step.
    if (result == SQLITE_OK)
        result = sqlite3_bind_text(insert_, 3, picture ? "Y" : "N", 1, SQLITE_STATIC);
    if (result == SQLITE_OK) result = Bind(insert_, 4, BlankWhenEmpty(clip.source));
    if (result == SQLITE_OK) result = Bind(insert_, 5, BlankWhenEmpty(clip.text));
    if (result == SQLITE_OK)
        result = picture ? sqlite3_bind_blob(insert_, 6, clip.picture.data(),
                                             static_cast<int>(clip.picture.size()), SQLITE_STATIC)
                         : sqlite3_bind_null(insert_, 6);
    if (result == SQLITE_OK) result = sqlite3_step(insert_);
    if (result != SQLITE_DONE) {
        Refuse(sqlite3_errmsg(connection_));
        return false;
    }
    sqlite3_reset(insert_);
    // Resetting keeps the bindings, which still point into this clip's strings; they are dropped
    // before the caller may free them.
    sqlite3_clear_bindings(insert_);
    return true;
}

bool LegacySetWriter::Commit() {
    if (!open_) return false;
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (sql_.Execute("COMMIT", connection_) != 1) {
        reason_ = sql_.LastMessage();
        // A refused COMMIT, for example while another connection is reading, can leave the
        // transaction open, and a later BEGIN on this connection would then fail.
        if (!sqlite3_get_autocommit(connection_)) sql_.Execute("ROLLBACK", connection_);
        open_ = false;
        return false;
    }
    open_ = false;
    return true;
}

}  // namespace tessaro
