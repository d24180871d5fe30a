// The clip repository on a real SQLite file: inserts with their fill-in rules and pictures, reads
// by key, updates, moves, replacements, the trash, loading a set into the clip list, and what the
// user sees when the database is locked or gone. The last group runs the repository inside the
// whole application, where a failed insert restarts the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lifecycle/DatabaseRestart.h"
#include "base/FixedNames.h"
#include "library/ClipRepository.h"
#include "store/ClipSchema.h"
#include "store/MaintenanceWrites.h"
#include "library/pictures/PictureCodec.h"
#include "support/HeldDatabase.h"
#include "support/TestHome.h"
#include "support/WritingConnection.h"

namespace tessaro {
namespace {

using Bytes = std::vector<unsigned char>;
using Value = std::optional<std::string>;  // nullopt: SQL NULL
using Row = std::vector<Value>;            // every column of a cTbl row, cKey first

// Positions in a Row, which follow the column order of cTbl because ReadRow selects with an
// asterisk. A column added to or moved in the table must be matched here. WithoutKey drops the
// first element, so in its result each position is one lower: the picture flag is at 5 in a full
// row and at 4 without the key.
enum Column {
    kKey,
    kDate,
    kSet,
    kRtfSw,
    kHtmlSw,
    kImageSw,
    kSource,
    kNote,
    kText,
    kRtf,
    kHtml,
    kImage
};

// What an insert stores as the date of a clip that brings none. It is fixed here so that whole
// rows can be compared with expected ones.
const char kTimestamp[] = "2024-03-05  14:07:09";
const char kTimingMessage[] = "Entering Database timing error correction routine. ";
// A read picture is recognised by these leading bytes, since the name of the work file does not
// change with the format. The PNG one also serves by itself as a damaged picture.
const Bytes kJpegSignature = {0xFF, 0xD8, 0xFF};
const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// What loading a set shows when all is well: no box, no failure.
const std::vector<std::string> kQuietLoad = {"load starts", "loaded"};

// The box of an insert the engine refused, with the engine's reason.
std::string RefusedInsert(const std::string& reason) {
    return "Unable to finalize Database transaction: " + reason +
           ".\r\nThe clip was not stored. Please notify " + names::supportAddress +
           " if this goes on.";
}

// The form in which RecordingScreen logs a message box titled Tessaro, so a box with another title
// fails the comparison too.
std::string Box(const std::string& text) {
    return "box Tessaro: " + text;
}

// What the repository announces and every box it shows, in one ordered log, so the order of
// raising, messages and status changes is visible.
class RecordingScreen : public Dialogs {
  public:
    // Ties each announcement to a fixed word in the log. The connected lambdas keep a pointer to
    // this screen, so it must outlive the events; the fixture declares it before the repository,
    // which makes it go later.
    void Record(RepositoryEvents& events) {
        const std::pair<void (RepositoryEvents::*)(), const char*> announcements[] = {
            {&RepositoryEvents::FailureBoxComing, "raise"},
            {&RepositoryEvents::ActionFailed, "Action Failed"},
            {&RepositoryEvents::SetLoadStarted, "load starts"},
            {&RepositoryEvents::SetLoaded, "loaded"},
            {&RepositoryEvents::RestartNeeded, "restart"},
            {&RepositoryEvents::ExitNeeded, "exit"},
        };
        // The entry is captured by value, which copies the pointer to the literal, so the local
        // array may go when Record returns. With sender and context on one thread Qt calls the
        // lambda directly, within the emit, which is what keeps signals and boxes in their true
        // order in the log.
        for (const auto& [signal, entry] : announcements)
            QObject::connect(&events, signal, &events, [this, entry] { log.push_back(entry); });
    }

    void ShowMessage(const std::string& title, const std::string& text) override {
        log.push_back("box " + title + ": " + text);
    }
    // Questions and choosers are logged and then answered with No, Cancel or nothing chosen. A
    // question that a test does not expect thus appears as an extra log entry instead of halting
    // the run for a user.
    DialogAnswer AskYesNo(const std::string&, const std::string& text) override {
        log.push_back("question " + text);
        return DialogAnswer::No;
    }
    DialogAnswer AskYesNoCancel(const std::string&, const std::string& text) override {
        log.push_back("question " + text);
        return DialogAnswer::Cancel;
    }
    TextAnswer AskText(const TextQuestion& question) override {
        log.push_back("input " + question.prompt);
        return {question.defaultText, false};
    }
    std::string ChooseFileToOpen(const std::string& title, const std::string&, const std::string&,
                                 bool) override {
        log.push_back("file requester " + title);
        return {};
    }
    std::vector<std::string> ChooseFilesToOpen(const std::string& title, const std::string&,
                                               const std::string&) override {
        log.push_back("file requester " + title);
        return {};
    }
    std::string ChooseProgram(const std::string& title, const std::string&) override {
        log.push_back("program requester " + title);
        return {};
    }
    std::string ChooseFolder(const std::string& title, const std::string&) override {
        log.push_back("folder requester " + title);
        return {};
    }
    std::optional<Rgb> ChooseColour(const Rgb&, const std::vector<Rgb>&) override {
        log.push_back("colour chooser");
        return std::nullopt;
    }
    SaveFileChoice ChooseFileToSave(const std::string& title, const std::string&,
                                    const std::string&) override {
        log.push_back("save requester " + title);
        return {};
    }

    std::vector<std::string> log;
};

// Rows read straight through the engine, apart from the layer under test.
std::optional<Row> ReadRow(Connection database, const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    // The key is bound as a parameter and the columns come in table order, the order that Column
    // and the expected rows count on. A key without a row leaves the result empty, which tests use
    // to see that a clip was deleted.
    sqlite3_prepare_v2(database, "SELECT * FROM cTbl WHERE cKey = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<Row> row;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        row.emplace();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // NULL becomes nullopt, so a missing picture can be told from an empty or blank text.
            if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
                row->push_back(std::nullopt);
                continue;
            }
            // The value is fetched before its byte count, because a conversion made by the fetch
            // can change the count. An integer such as the key comes out as its decimal text.
            // Copying by count keeps zero bytes inside pictures and texts, where a C string would
            // stop.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            row->push_back(std::string(bytes, bytes + sqlite3_column_bytes(statement, column)));
        }
    }
    sqlite3_finalize(statement);
    return row;
}

std::vector<Row> AllRows(Connection database) {
    std::vector<Row> rows;
    sqlite3_stmt* statement = nullptr;
    // Sorted by key, so two snapshots taken before and after a refused change can be compared
    // directly. The outer statement lists the keys and ReadRow uses a statement of its own for
    // each row, so the key text of the current step stays valid while it is being bound.
    sqlite3_prepare_v2(database, "SELECT cKey FROM cTbl ORDER BY cKey", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back(
            *ReadRow(database, reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    return rows;
}

// Every column but the key, for comparing a stored row with the values it should hold.
Row WithoutKey(const std::optional<Row>& row) {
    // A missing row turns into a Row without elements, which equals none of the eleven-column rows
    // the tests expect, so the comparison fails instead of reading through an empty optional.
    return row ? Row(row->begin() + 1, row->end()) : Row{};
}

// `count` characters cycling through one-, two- and three-byte UTF-8 characters.
std::string Characters(int count) {
    static const char* const kCycle[] = {"a", "\xC3\xA9", "\xE2\x82\xAC"};  // a, e-acute, euro
    std::string text;
    // Characters(5) is a, e-acute, euro, a, e-acute: five characters in 1+2+3+1+2 = 9 bytes. Code
    // that counts bytes where it should count characters thus gives a different cut.
    for (int i = 0; i < count; ++i) text += kCycle[i % 3];
    return text;
}

QImage Pattern() {
    // At three bytes a pixel a line takes 69 bytes, which QImage pads to 72, so code that ignores
    // the padding would skew the picture. The colour values stay within a byte: x * 11 reaches 242
    // and y * 23 reaches 230.
    QImage image(23, 11, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 11, y * 23, x ^ y));
    return image;
}

Bytes Encode(const QImage& image, PictureFormat format) {
    Bytes bytes;
    std::string error;
    // A failed encoding is recorded with the codec's reason but does not stop the test, as the
    // fatal ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(EncodePicture(image, format, bytes, error)) << error;
    return bytes;
}

bool StartsWith(const Bytes& bytes, const Bytes& prefix) {
    // The size is compared first because std::equal reads as many bytes as the prefix has,
    // whatever the length of the picture.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Runs a repository on a fresh database file, with plain members in the place of the application's
// state. Tests change activeSet, usePng, saveHtml, userDataFolder or the connection after
// construction and expect the repository to see it, so the context has to refer to these members
// and not copy them. They must stay declared before the repository, to be built earlier and
// destroyed later.
class ClipRepositoryTest : public ::testing::Test {
  protected:
    ClipRepositoryTest() {
        screen.Record(repository.Events());
        database = sql.CreateDatabase(databasePath, 0);
        // Tables come before the set rows that go into them. Both sets need their row, because
        // loading a set that has none shows a box and falls back to the default one.
        CreateClipTables(sql, database);
        InsertSetRow(sql, database, names::mainSet);
        InsertSetRow(sql, database, names::trashSet);
    }
    // A test that closes the connection itself must put nullptr or another open connection in the
    // member, or this would close it a second time.
    ~ClipRepositoryTest() override {
        // Closing refuses while a statement is still prepared, so a leaked one shows up here.
        if (database != nullptr) {
            EXPECT_EQ(sql.CloseDatabase(database), 1) << sql.LastMessage();
        }
    }

    // Inserts a clip through the repository and returns its key.
    std::string Insert(const std::string& text, const std::string& note = "",
                       const std::string& set = "") {
        // InsertClip takes its values from this record and writes the filled-in ones back, so
        // leftovers of an earlier insert or read must go first. An empty note is stored as a
        // single blank and an empty set becomes the active set, which is not the main one in every
        // test.
        clips.working = WorkingClip{};
        clips.working.text = text;
        clips.working.note = note;
        clips.working.set = set;
        EXPECT_EQ(repository.InsertClip(), 1);
        return clips.lastInsertKey;
    }
    std::string InsertPicture(const Bytes& picture) {
        clips.working = WorkingClip{};
        // Flag and bytes are given apart from each other, so an empty buffer yields a row whose
        // flag is Y while its picture column is NULL. The bytes are stored without being decoded,
        // which lets tests plant damaged pictures.
        clips.working.imageFlag = "Y";
        clips.working.text = "Image 23x11";
        clips.working.picture = picture;
        EXPECT_EQ(repository.InsertClip(), 1);
        return clips.lastInsertKey;
    }
    void Load(const std::string& set) {
        // Loading works from this member and may also change it: when the set is not found, it
        // holds the default set afterwards. Clearing the log here leaves just the messages of this
        // one load to compare.
        activeSet = set;
        screen.log.clear();
        repository.LoadActiveSet();
    }
    // ReadClip works on a line of the clip list, so one must be there.
    int Read(const std::string& key) {
        if (clips.entries.empty()) clips.entries.emplace_back();
        clips.workKey = key;
        return repository.ReadClip();
    }
    std::optional<Row> Stored(const std::string& key) { return ReadRow(database, key); }

    // Declared first, so it goes last, after the members that work with files in it; the path
    // below is also made from it.
    test::TempFolder folder;
    std::string databasePath = folder.File("clips.db");
    SqlLayer sql;
    Connection database = nullptr;
    ClipRecords clips;
    CapturedRichText capture;
    RecordingScreen screen;
    std::string activeSet = names::mainSet;
    std::string transferTarget;
    int emptyTrashOnExit = 0;
    std::string timestampText = kTimestamp;
    bool saveHtml = false;
    bool usePng = false;
    std::string userDataFolder = folder.Path();
    ClipLibrary library;
    ClipRepository repository{RepositoryContext{sql, database, clips, capture, screen, activeSet,
                                                transferTarget, emptyTrashOnExit, timestampText,
                                                saveHtml, usePng, userDataFolder, library}};
};

TEST_F(ClipRepositoryTest, ApostrophesInTextsNotesAndSetNamesRoundTripUnchanged) {
    // Apostrophes at the start, in the middle, at the end and doubled. The third value would end a
    // quoted literal and empty the table if it were pasted into a statement instead of bound.
    const std::vector<std::string> values = {"it's", "''", "'); DELETE FROM cTbl; --",
                                             "end with one'"};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        const std::string set = "Ann's " + value;
        InsertSetRow(sql, database, set);
        const std::string key = Insert(value, value, set);

        Load(set);
        EXPECT_EQ(screen.log, kQuietLoad);
        ASSERT_EQ(clips.entries.size(), 1u);
        EXPECT_EQ(clips.entries[0].text(), value);
        EXPECT_EQ(clips.entries[0].note(), value);
        ASSERT_EQ(Read(key), 1);
        EXPECT_EQ(clips.working.text, value);
        EXPECT_EQ(clips.working.note, value);

        // Both updates act on the clip that Read has just made the current one. The second Read
        // then fetches the row again, so the comparison sees what was stored and not what the
        // updates left in memory.
        repository.UpdateClipText(value + " edited");
        EXPECT_EQ(repository.UpdateClipNote(value + " noted", ClipRepository::NoteKind::Single), 1);
        ASSERT_EQ(Read(key), 1);
        EXPECT_EQ(clips.working.text, value + " edited");
        EXPECT_EQ(clips.working.note, value + " noted");
        // The log was last cleared by Load, so finding just the load's two entries shows that
        // neither the reads nor the updates announced a failure or opened a box.
        EXPECT_EQ(screen.log, kQuietLoad);
    }
    // One row per value must be left; had the text with the DELETE in it been run as a statement,
    // fewer would remain.
    EXPECT_EQ(AllRows(database).size(), values.size());
}

TEST_F(ClipRepositoryTest, InsertFillsInMissingValuesAndTakesRichTextOnlyFromTheCapture) {
    WorkingClip given;
    given.date = "2001-02-03  04:05:06";
    given.set = "qv_trash";
    given.source = "editor";
    given.note = "a note";
    given.text = "a text";
    given.rtfFlag = "Y";
    given.rtf = "{\\rtf1 from the caller}";
    given.htmlFlag = "Y";
    given.html = "<b>from the caller</b>";
    const std::string captured = "{\\rtf1 captured}";
    WorkingClip pictureWithoutBytes;
    pictureWithoutBytes.imageFlag = "Y";

    struct Case {
        const char* name;
        WorkingClip clip;
        bool saveHtml;
        int rtfCaptured;
        Row row;  // without the key
    };
    const Value none = std::nullopt;
    // Rows list date, set, the rtf, html and image flags, source, note, text, rtf, html and
    // picture. Rich text is stored when SaveHTML is on and the capture holds some, and then it is
    // the captured text: capture alone (fourth case) or the setting alone (second case) leaves
    // flag N and a blank. The caller's own rtf and html are dropped in these cases, whatever their
    // flags say.
    const std::vector<Case> cases = {
        {"an empty record takes the defaults",
         WorkingClip{},
         false,
         0,
         {kTimestamp, "qv_clips", "N", "N", "N", " ", " ", " ", " ", " ", none}},
        {"given values are kept, html and rich text are not",
         given,
         true,
         0,
         {given.date, "qv_trash", "N", "N", "N", "editor", "a note", "a text", " ", " ", none}},
        {"captured rich text with SaveHTML on",
         given,
         true,
         1,
         {given.date, "qv_trash", "Y", "N", "N", "editor", "a note", "a text", captured, " ",
          none}},
        {"captured rich text with SaveHTML off",
         given,
         false,
         1,
         {given.date, "qv_trash", "N", "N", "N", "editor", "a note", "a text", " ", " ", none}},
        {"a picture flag without picture bytes",
         pictureWithoutBytes,
         false,
         0,
         {kTimestamp, "qv_clips", "N", "N", "Y", " ", " ", " ", " ", " ", none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clips.working = c.clip;
        saveHtml = c.saveHtml;
        capture.rtfCaptured = c.rtfCaptured;
        // Set in every case, also where rtfCaptured is 0, so a repository that looked at the text
        // instead of the flag would store it in the second case and fail.
        capture.capturedRtf = captured;

        ASSERT_EQ(repository.InsertClip(), 1);

        const std::optional<Row> row = Stored(clips.lastInsertKey);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(WithoutKey(row), c.row);
        // The record holds what was stored, so later steps see the same values.
        const WorkingClip& after = clips.working;
        // Position 4, the picture flag, is left out because row and record differ there: in the
        // last case the row keeps Y while the record goes back to N. Position 10 is left out as
        // well, as the picture is not among the texts compared.
        EXPECT_EQ((Row{after.date, after.set, after.rtfFlag, after.htmlFlag, after.source,
                       after.note, after.text, after.rtf, after.html}),
                  (Row{c.row[0], c.row[1], c.row[2], c.row[3], c.row[5], c.row[6], c.row[7],
                       c.row[8], c.row[9]}));
        // A picture without bytes is no picture for the steps after the insert.
        EXPECT_EQ(after.imageFlag, "N");
    }
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(ClipRepositoryTest, PictureInsertStoresTheBytesAndReleasesAnOwnedBuffer) {
    const Bytes picture = Encode(Pattern(), PictureFormat::Png);
    // An owned buffer must be empty after the insert, while a borrowed one must still hold its
    // bytes because it belongs to someone else. The ownership mark is off afterwards in both
    // rounds, and the picture flag stays Y even though the owned bytes are gone from the record.
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned buffer" : "borrowed buffer");
        clips.working = WorkingClip{};
        clips.working.imageFlag = "Y";
        clips.working.picture = picture;
        clips.working.pictureOwned = owned;

        ASSERT_EQ(repository.InsertClip(), 1);

        const std::optional<Row> row = Stored(clips.lastInsertKey);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->at(kImageSw), "Y");
        EXPECT_EQ(row->at(kImage), std::string(picture.begin(), picture.end()));
        EXPECT_EQ(clips.working.imageFlag, "Y");
        EXPECT_EQ(clips.working.picture, owned ? Bytes{} : picture);
        EXPECT_FALSE(clips.working.pictureOwned);
    }
}

TEST_F(ClipRepositoryTest, AValueTheEngineRefusesStoresNothingAndSaysWhy) {
    // The engine's length limit, lowered, stands in for a picture or text too big for it.
    constexpr int kLimit = 4000;
    // The limit belongs to this one connection and not to the file. It covers a whole row as well
    // as a single value.
    sqlite3_limit(database, SQLITE_LIMIT_LENGTH, kLimit);
    const std::string kept = Insert("kept");
    // Taken after the one clip that fits, so a refused case has to leave exactly this clip, down
    // to the last column.
    const std::vector<Row> before = AllRows(database);
    // One byte over the limit. The content need not be a real picture, because an insert does not
    // decode it.
    const Bytes tooBig(kLimit + 1, 0x89);
    struct Case {
        const char* name;
        std::function<int(ClipRepository&, ClipRecords&)> run;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"text",
         [](ClipRepository& r, ClipRecords& c) {
             c.working = WorkingClip{};
             c.working.text = std::string(kLimit + 1, 't');
             return r.InsertClip();
         },
         {"raise", Box(RefusedInsert("string or blob too big")), "Action Failed"}},
        // The edit is written by the library's own connection, which the lowered limit of this
        // one does not reach: the engine refuses it there as it refuses a value too big.
        {"replacement",
         [&kept, this](ClipRepository& r, ClipRecords& c) {
             // ReadClipText needs a line in the clip list and the key of the clip, so both are put
             // in place before the clip is edited.
             c.entries.assign(1, ClipListEntry{});
             c.workKey = kept;
             EXPECT_EQ(r.ReadClipText(), 1);
             // RAISE(ABORT) undoes the statement and reports the given text. The new text has 4001
             // characters against a limit of 4000, so the trigger fires on the replacement row,
             // and the clip being replaced must then stay as it was.
             sql.Execute("CREATE TRIGGER tooBig BEFORE INSERT ON cTbl WHEN length(NEW.cText) > " +
                             std::to_string(kLimit) +
                             " BEGIN SELECT RAISE(ABORT, 'string or blob too big'); END",
                         database);
             // The result is held back until the trigger is dropped, so that the next case and the
             // last insert meet the plain table. A refused replacement announces Action Failed
             // without the box that a refused insert shows.
             const int replaced = r.ReplaceClip(kept, std::string(kLimit + 1, 'r'), " ", false);
             sql.Execute("DROP TRIGGER tooBig", database);
             return replaced;
         },
         {"Action Failed"}},
        // Stored, the row would carry a picture flag without picture bytes.
        {"picture",
         [&tooBig](ClipRepository& r, ClipRecords& c) {
             c.working = WorkingClip{};
             c.working.imageFlag = "Y";
             c.working.text = "Image 4001x1";
             c.working.picture = tooBig;
             c.working.pictureOwned = true;
             return r.InsertClip();
         },
         {"raise", Box(RefusedInsert("string or blob too big")), "Action Failed"}},
    };
    // The picture case has to stay last: the check after the loop looks at the buffer it left in
    // the working record, to see that a refused insert releases nothing even when the buffer was
    // marked as owned.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.log.clear();
        EXPECT_EQ(c.run(repository, clips), 0);
        EXPECT_EQ(screen.log, c.log);
        EXPECT_EQ(AllRows(database), before);
    }
    // The refused picture stays with the caller, and one the engine takes is stored whole.
    EXPECT_EQ(clips.working.picture, tooBig);
    // 2000 bytes, half the limit, leave room for the other columns, which count towards the size
    // of the row. The lowered limit is still in force here, so this also shows that the earlier
    // refusals did not block later inserts.
    const Bytes fits(kLimit / 2, 0x42);
    clips.working = WorkingClip{};
    clips.working.imageFlag = "Y";
    clips.working.picture = fits;
    ASSERT_EQ(repository.InsertClip(), 1);
    EXPECT_EQ(Stored(clips.lastInsertKey)->at(kImage), std::string(fits.begin(), fits.end()));
}

TEST_F(ClipRepositoryTest, LockedDatabaseRefusesEveryChangeWithTheOperationsOwnMessages) {
    const std::string key = Insert("kept", "kept note");
    // The clip in the trash gives EmptyTrash something to delete, so a delete that got past the
    // lock would change the snapshot.
    Insert("in the trash", "", names::trashSet);
    const std::vector<Row> before = AllRows(database);
    // With 0 here EmptyTrash would do nothing, and its case would see no message.
    emptyTrashOnExit = 1;
    // Stands for the result of operations that return nothing; it differs from the 0 and 1 that
    // the others give.
    constexpr int kNoResult = -1;
    const std::string lockedUpdate =
        Box("Database Insert Error - Insert failed For Value database is locked");

    // A read fails only while another program holds the whole file.
    enum class Lock { Writes, File };
    struct Case {
        const char* name;
        std::function<int(ClipRepository&)> run;
        int result;
        std::vector<std::string> log;
        Lock lock = Lock::Writes;
    };
    // The log tells who reports what. An insert raises the window before its box, a text update
    // shows its box and then Action Failed, and a note update shows a box alone. Of the two reads,
    // ReadClipText asks for a restart while ReadClip just announces Action Failed.
    const std::vector<Case> cases = {
        {"insert",
         [](ClipRepository& r) { return r.InsertClip(); },
         0,
         {"raise", Box(RefusedInsert("database is locked")), "Action Failed"}},
        {"text update",
         [](ClipRepository& r) {
             r.UpdateClipText("changed");
             return kNoResult;
         },
         kNoResult,
         {lockedUpdate, "Action Failed"}},
        {"single note",
         [](ClipRepository& r) {
             return r.UpdateClipNote("changed", ClipRepository::NoteKind::Single);
         },
         0,
         {lockedUpdate}},
        {"sequence note",
         [](ClipRepository& r) {
             return r.UpdateClipNote("changed", ClipRepository::NoteKind::Sequence);
         },
         0,
         {Box("Database Note Update Error - Insert failed For Value database is locked")}},
        {"empty trash",
         [](ClipRepository& r) {
             r.EmptyTrash();
             return kNoResult;
         },
         kNoResult,
         {Box("Database Delete not done = database is locked")}},
        {"read text columns",
         [](ClipRepository& r) { return r.ReadClipText(); },
         0,
         {"restart"},
         Lock::File},
        // The old clip stays where it is when its replacement could not be stored.
        {"replace",
         [&key](ClipRepository& r) { return r.ReplaceClip(key, "edited", " ", false); },
         0,
         {"Action Failed"}},
        {"read", [](ClipRepository& r) { return r.ReadClip(); }, 0, {"Action Failed"}, Lock::File},
    };
    // The plain read stays last, as the checks after the loop expect its failure to be the
    // repository's latest state and its key to be the current one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same start for each case: a new clip to insert, one list line, without which a read
        // gives up at once, and the stored clip as the current one for the updates and reads.
        clips.working = WorkingClip{};
        clips.working.text = "new clip";
        clips.entries.assign(1, ClipListEntry{});
        clips.workKey = key;
        transferTarget = names::trashSet;
        screen.log.clear();
        // Both locks live in the inner blocks, so they are gone before AllRows reads the table
        // below. With the file still held that read would bring no rows and look like lost clips.
        if (c.lock == Lock::File) {
            // The library's writer lets go of the file first, as before a restart.
            library.Release();
            test::HeldDatabase held(sql, database, databasePath);
            EXPECT_EQ(c.run(repository), c.result);
        } else {
            test::ExclusiveLock lock(databasePath);
            EXPECT_EQ(c.run(repository), c.result);
        }
        EXPECT_EQ(screen.log, c.log);
        EXPECT_EQ(AllRows(database), before);
    }
    EXPECT_TRUE(repository.ReadFailed());
    // Once the lock is gone the next read works and clears the failure.
    EXPECT_EQ(repository.ReadClip(), 1);
    EXPECT_EQ(clips.working.text, "kept");
    EXPECT_FALSE(repository.ReadFailed());
}

TEST_F(ClipRepositoryTest, WithoutAConnectionInsertRetriesThreeTimesThenRestarts) {
    // Closed and then cleared: the repository meets a null connection, and the fixture's
    // destructor finds nothing left to close.
    ASSERT_EQ(sql.CloseDatabase(database), 1);
    database = nullptr;
    // Without a list line ReadClip would return 0 for that reason alone, and its case would say
    // nothing about the missing connection.
    clips.entries.assign(1, ClipListEntry{});
    clips.workKey = "1";

    struct Case {
        const char* name;
        std::function<int(ClipRepository&)> run;
        std::vector<std::string> log;
    };
    // The insert makes three rounds, each raising the window and showing the timing box, and then
    // asks once for a restart, without Action Failed. ReadClipText asks for the restart straight
    // away. Replacing and reading just announce the failure.
    const std::vector<Case> cases = {
        {"insert",
         [](ClipRepository& r) { return r.InsertClip(); },
         {"raise", Box(kTimingMessage), "raise", Box(kTimingMessage), "raise", Box(kTimingMessage),
          "restart"}},
        {"read text columns", [](ClipRepository& r) { return r.ReadClipText(); }, {"restart"}},
        // Nothing could be stored, so the edit must not look saved.
        {"replace",
         [](ClipRepository& r) { return r.ReplaceClip("1", "new", " ", false); },
         {"Action Failed"}},
        {"read", [](ClipRepository& r) { return r.ReadClip(); }, {"Action Failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.log.clear();
        EXPECT_EQ(c.run(repository), 0);
        EXPECT_EQ(screen.log, c.log);
    }
}

TEST_F(ClipRepositoryTest, KeyWithoutARowReadsAsBlanksAndLeavesTheStoredClipAlone) {
    const std::string key = Insert("only clip");
    // Every text the read is to set starts with the same leftover, so a field it skipped would
    // show.
    clips.working.date = clips.working.rtfFlag = clips.working.htmlFlag = clips.working.imageFlag =
        clips.working.source = clips.working.note = clips.working.text = clips.working.rtf =
            clips.working.html = "left over";

    // The table holds one clip, so the key after it has no row. The read still counts as done and
    // returns 1; a caller tells such a key by the blanks and not by the result.
    EXPECT_EQ(Read(std::to_string(std::stoll(key) + 1)), 1);

    const WorkingClip& read = clips.working;
    EXPECT_EQ((std::vector<std::string>{read.date, read.rtfFlag, read.htmlFlag, read.imageFlag,
                                        read.source, read.note, read.text, read.rtf, read.html}),
              std::vector<std::string>(9, " "));
    EXPECT_FALSE(repository.ReadFailed());
    // Reading only the text columns of such a key keeps what the stored clip held.
    clips.stored.text = "earlier";
    // The two texts fare differently: stored.text keeps its earlier value while stored.html is set
    // to a blank, and the result is 1 although no row was found.
    EXPECT_EQ(repository.ReadClipText(), 1);
    EXPECT_EQ(clips.stored.text, "earlier");
    EXPECT_EQ(clips.stored.html, " ");
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(ClipRepositoryTest, ReadWithAnEmptyClipListReadsNothing) {
    const std::string key = Insert("stored");
    clips.working.text = "untouched";
    clips.entries.clear();
    // The key names a clip that exists, so the 0 can come from the empty list alone. A key without
    // a row would give 1 and replace the text with a blank.
    clips.workKey = key;

    EXPECT_EQ(repository.ReadClip(), 0);
    EXPECT_EQ(clips.working.text, "untouched");
}

TEST_F(ClipRepositoryTest, PictureClipWithoutPictureBytesLeavesTheBufferAlone) {
    const std::string key = InsertPicture({});
    ASSERT_EQ(Stored(key)->at(kImageSw), "Y");
    const Bytes earlier = Encode(Pattern(), PictureFormat::Jpeg);
    // A buffer from an earlier picture, marked as owned. Reading a clip with a NULL picture column
    // sets the flag and the texts but neither frees nor replaces this buffer, so afterwards the
    // flag is Y while the bytes are still the earlier ones.
    clips.working.picture = earlier;
    clips.working.pictureOwned = true;

    EXPECT_EQ(Read(key), 1);

    EXPECT_EQ(clips.working.imageFlag, "Y");
    EXPECT_EQ(clips.working.text, "Image 23x11");
    EXPECT_EQ(clips.working.picture, earlier);
    EXPECT_TRUE(clips.working.pictureOwned);
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(ClipRepositoryTest, ReadPictureIsReencodedInTheFormatTheSettingsAsk) {
    struct Case {
        PictureFormat stored;
        bool usePng;
        Bytes signature;
    };
    // Both conversions, and PNG kept as PNG. The setting decides the outcome and the stored format
    // does not.
    const std::vector<Case> cases = {
        {PictureFormat::Png, false, kJpegSignature},
        {PictureFormat::Jpeg, true, kPngSignature},
        {PictureFormat::Png, true, kPngSignature},
    };
    const QImage original = Pattern();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored == PictureFormat::Png ? "PNG" : "JPEG") + " stored, " +
                     (c.usePng ? "PNG" : "JPEG") + " wanted");
        const std::string key = InsertPicture(Encode(original, c.stored));
        // Set after the insert, because the format is chosen when the clip is read; the row keeps
        // the bytes as they were given.
        usePng = c.usePng;

        ASSERT_EQ(Read(key), 1);

        const Bytes& picture = clips.working.picture;
        EXPECT_TRUE(StartsWith(picture, c.signature));
        EXPECT_TRUE(clips.working.pictureOwned);
        // The read also writes the picture to a work file, whose name ends in .jpg for PNG bytes
        // too, so the format has to be told from the content. Folder and name are joined without a
        // separator, hence userDataFolder must end with a slash.
        const std::string workFile = test::ReadFile(userDataFolder + "tessaroimage.jpg");
        EXPECT_EQ(workFile, std::string(picture.begin(), picture.end()));
        const DecodedPicture decoded = DecodePicture(picture.data(), picture.size());
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.image.size(), original.size());
        // PNG all the way is lossless.
        if (c.stored == PictureFormat::Png && c.usePng) {
            // The decoder may pick another pixel layout, so its image is brought to the one
            // Pattern uses before the two are compared. When a JPEG is involved just the size is
            // checked, because that coding does not keep exact colours.
            EXPECT_EQ(decoded.image.convertToFormat(QImage::Format_RGB888), original);
        }
    }
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(ClipRepositoryTest, DamagedPictureFailsTheReadWithoutCrashing) {
    const Bytes png = Encode(Pattern(), PictureFormat::Png);
    const Bytes jpeg = Encode(Pattern(), PictureFormat::Jpeg);
    const std::string garbage = "neither a JPEG nor a PNG";
    // The four fail at different depths: no known signature, a signature with nothing behind it, a
    // picture that stops halfway, and a beginning without image data.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"not a picture", Bytes(garbage.begin(), garbage.end())},
        {"PNG signature only", kPngSignature},
        {"truncated PNG", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"JPEG header only", Bytes(jpeg.begin(), jpeg.begin() + 20)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // The insert succeeds with such bytes, so the damage first comes to light in the read.
        // That read must return 0 and announce Action Failed without opening a box.
        const std::string key = InsertPicture(bytes);
        screen.log.clear();

        EXPECT_EQ(Read(key), 0);
        EXPECT_EQ(screen.log, std::vector<std::string>{"Action Failed"});
    }
}

TEST_F(ClipRepositoryTest, PictureWorkFileThatCannotBeWrittenFailsTheRead) {
    const std::string key = InsertPicture(Encode(Pattern(), PictureFormat::Png));
    // The folder does not exist and the read does not create it. The stored picture is whole, so
    // the work file is the one thing that can fail here, and unlike a damaged picture it brings up
    // a box before Action Failed.
    userDataFolder = folder.File("missing folder/");
    screen.log.clear();

    EXPECT_EQ(Read(key), 0);

    EXPECT_EQ(screen.log,
              (std::vector<std::string>{"raise",
                                        Box("Failed to capture a copy of the image. Tessaro does "
                                            "not support that image format."),
                                        "Action Failed"}));
}

TEST_F(ClipRepositoryTest, ListEntriesHoldTheFirstThousandCharactersReadGivesTheWhole) {
    struct Case {
        int length;
        const char* whole;
    };
    // At exactly 1000 characters the entry holds the complete text and is still marked N, because
    // "whole" means fewer characters than the limit. Whoever relies on Y can use the entry's text
    // as it is; with N the clip has to be read.
    const std::vector<Case> cases = {{999, "Y"}, {1000, "N"}, {5000, "N"}};
    std::vector<std::string> keys;
    for (const Case& c : cases) keys.push_back(Insert(Characters(c.length)));

    Load(names::mainSet);

    ASSERT_EQ(clips.entries.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].length);
        // For the 5000-character clip the entry must hold 333 full cycles and one more letter:
        // 1000 characters in 333 * 6 + 1 = 1999 bytes. A cut made at 1000 bytes would be far
        // shorter.
        EXPECT_EQ(clips.entries[i].text(), Characters(std::min(cases[i].length, kListTextLimit)));
        EXPECT_EQ(clips.entries[i].textWhole(), cases[i].whole);
        // Entries come in key order, which is the order of insertion, so line i belongs to case i.
        clips.workKey = keys[i];
        ASSERT_EQ(repository.ReadClip(), 1);
        EXPECT_EQ(clips.working.text, Characters(cases[i].length));
    }
}

// Texts of every shape a file may hold, stored as they are: none, blobs, zero bytes, bytes that
// are not UTF-8. Each entry must keep what the engine's own substr() and length() make of its
// text, the rules the list has always been cut by: the characters the engine counts, up to a
// zero byte, a blob in bytes, and "whole" only below a thousand characters.
TEST_F(ClipRepositoryTest, ListEntriesCutEveryStoredTextAsTheEngineCountsItsCharacters) {
    const auto repeated = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    // The name and the blob mark go with a text that may be nullopt; the mark decides how the
    // bytes are bound, and with that how the engine counts them.
    struct Case {
        const char* name;
        Value text;
        bool blob;
    };
    // Texts with a zero byte are built with an explicit length, as a plain literal would end
    // there. The case of 999 characters takes 1000 bytes and is still whole. A lead byte takes the
    // continuation bytes after it along, so the text with 2000 of them counts as two characters.
    // The last blob is cut at 1000 bytes: 166 cycles make 996, a and e-acute bring it to 999, and
    // one byte of the euro sign follows.
    const std::vector<Case> cases = {
        {"none", std::nullopt, false},
        {"empty", std::string(), false},
        {"a zero byte first", std::string("\0after", 6), false},
        {"a zero byte inside", std::string("before\0after", 12), false},
        {"a zero byte before the thousandth character",
         std::string(500, 'a') + std::string(1, '\0') + std::string(1000, 'b'), false},
        {"a zero byte after it", Characters(1200) + std::string("\0z", 2), false},
        {"four-byte characters", repeated("\xF0\x9F\x98\x80", 1001), false},
        {"999 characters, the last of two bytes", std::string(998, 'a') + "\xC3\xA9", false},
        {"continuation bytes without a lead byte", std::string(1500, '\x80'), false},
        {"a lead byte with many continuation bytes", "\xC3" + std::string(2000, '\x80') + "z",
         false},
        {"lead bytes only", std::string(1200, '\xFF'), false},
        {"a character cut short at the end", std::string(998, 'a') + "\xE2\x82", false},
        {"a blob of 999 zero bytes", std::string(999, '\0'), true},
        {"a blob of 1000 bytes", std::string(1000, '\xC3'), true},
        {"a blob of multi-byte characters", Characters(1500), true},
    };
    sqlite3_stmt* insert = nullptr;
    // The rows go in past InsertClip, which would turn an empty text into a blank. Just the set
    // and the text are given, and the set is what makes the rows part of the load below.
    ASSERT_EQ(sqlite3_prepare_v2(database, "INSERT INTO cTbl (cSet, cText) VALUES (?, ?)", -1,
                                 &insert, nullptr),
              SQLITE_OK);
    for (const Case& c : cases) {
        sqlite3_bind_text(insert, 1, names::mainSet, -1, SQLITE_STATIC);
        // The bind call fixes the type of the stored value, and a column for text leaves a blob a
        // blob. The same bytes are therefore counted as characters in one case and as bytes in
        // another.
        if (!c.text)
            sqlite3_bind_null(insert, 2);
        else if (c.blob)
            sqlite3_bind_blob(insert, 2, c.text->data(), static_cast<int>(c.text->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(insert, 2, c.text->data(), static_cast<int>(c.text->size()),
                              SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << c.name;
        sqlite3_reset(insert);
    }
    // Must be finalized by hand, since the fixture's destructor cannot close the connection while
    // a statement is still prepared.
    sqlite3_finalize(insert);

    Load(names::mainSet);

    EXPECT_EQ(screen.log, kQuietLoad);
    ASSERT_EQ(clips.entries.size(), cases.size());
    sqlite3_stmt* engine = nullptr;
    // The expected cut comes from the engine itself and not from a table of results, so the test
    // holds for malformed UTF-8 without spelling out how its characters are counted.
    ASSERT_EQ(sqlite3_prepare_v2(database,
                                 "SELECT substr(cText, 1, 1000), length(cText) >= 1000 FROM cTbl "
                                 "WHERE cKey = ?",
                                 -1, &engine, nullptr),
              SQLITE_OK);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ClipListEntry& entry = clips.entries[i];
        sqlite3_bind_text(engine, 1, entry.key().c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(engine), SQLITE_ROW);
        const auto* cut = static_cast<const char*>(sqlite3_column_blob(engine, 0));
        // The engine gives a null pointer for NULL and for a value without bytes, and a
        // std::string may not be built from a null C string, so an empty literal takes its place.
        const std::string engineCut(cut == nullptr ? "" : cut,
                                    static_cast<std::size_t>(sqlite3_column_bytes(engine, 0)));
        // An entry shows a text of no bytes as the single blank that stands for "none".
        EXPECT_EQ(entry.text(), engineCut.empty() ? " " : engineCut);
        // For a NULL text the comparison in the query is NULL too, which reads as 0 here, so a
        // clip without text counts as whole.
        EXPECT_EQ(entry.textWhole(), sqlite3_column_int(engine, 1) == 1 ? "N" : "Y");
        sqlite3_reset(engine);
    }
    sqlite3_finalize(engine);
}

TEST_F(ClipRepositoryTest, ReplaceStoresTheEditAsANewRowAndRetiresTheOldOne) {
    struct Case {
        const char* name;
        bool deleteOld;
        std::string set;
        Value oldSetAfter;  // nullopt: the old row is gone
    };
    // Retiring means a move to the trash, unless deletion is asked for or the clip already lies in
    // the trash; then the row is removed. The expected nullopt stands for that removed row.
    const std::vector<Case> cases = {
        {"old row to the trash", false, "qv_clips", "qv_trash"},
        {"old row deleted on request", true, "qv_clips", std::nullopt},
        {"old row in the trash is deleted", false, "qv_trash", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clips below name no set and land in this one, so in the third case the old clip
        // starts out in the trash.
        activeSet = c.set;
        saveHtml = true;
        capture = CapturedRichText{1, "{\\rtf1 old}"};
        clips.working = WorkingClip{};
        clips.working.date = "2001-02-03  04:05:06";
        clips.working.source = "editor";
        clips.working.note = "Bob's note";
        clips.working.text = "old text";
        ASSERT_EQ(repository.InsertClip(), 1);
        const std::string oldKey = clips.lastInsertKey;
        // Cleared so that the later clip is plain, and so that the rich text of the replacement
        // can come from the argument of ReplaceClip alone.
        capture = CapturedRichText{};
        // A clip between the old row and the new one: keys run old, later, new, and the edited
        // clip must end up after both.
        Insert("a later clip");
        Load(c.set);
        ASSERT_EQ(clips.entries.size(), 2u);
        ASSERT_EQ(clips.entries[0].key(), oldKey);
        clips.workKey = oldKey;
        ASSERT_EQ(repository.ReadClipText(), 1);
        screen.log.clear();
        std::vector<std::pair<std::string, std::string>> replaced;
        const QMetaObject::Connection heard = QObject::connect(
            &library, &ClipLibrary::ClipReplaced, &library,
            [&replaced](const std::string& was, const std::string& is) {
                replaced.emplace_back(was, is);
            });

        EXPECT_EQ(repository.ReplaceClip(oldKey, "new text", "{\\rtf1 new}", c.deleteOld), 1);

        // The lambda refers to a vector that lives for one round while the library lives on, so
        // the connection has to end here; left in place, the next replacement would write to a
        // vector that is gone.
        QObject::disconnect(heard);
        const std::string newKey = clips.lastInsertKey;
        EXPECT_GT(std::stoll(newKey), std::stoll(oldKey));
        // Announced, so a list can follow the clip to its new row.
        EXPECT_EQ(replaced, (std::vector<std::pair<std::string, std::string>>{{oldKey, newKey}}));
        // ReplaceClip is given just the text and the rich text, so date, source and note must have
        // been carried over from the old clip. The set is kept as well, also when it is the trash.
        EXPECT_EQ(WithoutKey(Stored(newKey)),
                  (Row{"2001-02-03  04:05:06", c.set, "Y", "N", "N", "editor", "Bob's note",
                       "new text", "{\\rtf1 new}", " ", std::nullopt}));
        const std::optional<Row> old = Stored(oldKey);
        // A deleted row gives nullopt here, the same value the cases use for "gone", so a moved
        // and a deleted clip are checked by one comparison.
        EXPECT_EQ(old ? old->at(kSet) : std::nullopt, c.oldSetAfter);
        // The current key and the working record must follow the clip to its new row; a later
        // update by the old key would reach the retired row or none.
        EXPECT_EQ(clips.workKey, newKey);
        EXPECT_EQ(clips.working.text, "new text");
        EXPECT_EQ(clips.working.rtf, "{\\rtf1 new}");
        EXPECT_EQ(clips.working.note, "Bob's note");
        EXPECT_TRUE(screen.log.empty());
        // Emptied because the next round expects exactly two lines in its set.
        sql.Execute("DELETE FROM cTbl", database);
    }
}

TEST_F(ClipRepositoryTest, LoadListsTheActiveSetInKeyOrderWithEveryField) {
    saveHtml = true;
    capture = CapturedRichText{1, "{\\rtf1 rich}"};
    clips.working = WorkingClip{};
    clips.working.date = "2001-02-03  04:05:06";
    clips.working.source = "editor";
    clips.working.text = "rich clip";
    ASSERT_EQ(repository.InsertClip(), 1);
    const std::string richKey = clips.lastInsertKey;
    // Rich text stays captured until it is cleared, and without this the clips inserted next would
    // be stored with it too.
    capture = CapturedRichText{};
    Insert("in the trash", "", names::trashSet);
    const std::string pictureKey = InsertPicture(Encode(Pattern(), PictureFormat::Png));
    const std::string plainKey = Insert("plain", "with a note");
    ClipListEntry stale;
    stale.Set(ClipListEntry::kKey, "stale");
    stale.Set(ClipListEntry::kMark, "D");
    // Three stale lines for a set of three clips: a load that wrote over existing lines without
    // emptying them would have the right count but keep the mark D, which the check for an empty
    // mark below catches.
    clips.entries.assign(3, stale);

    Load(names::mainSet);

    EXPECT_EQ(screen.log, kQuietLoad);
    struct Expected {
        std::string key, date, rtfFlag, imageFlag, source, note, text;
    };
    // In the order of insertion, which is key order. The clip in the trash was inserted between
    // the first two and must not appear.
    const std::vector<Expected> expected = {
        {richKey, "2001-02-03  04:05:06", "Y", "N", "editor", " ", "rich clip"},
        {pictureKey, kTimestamp, "N", "Y", " ", " ", "Image 23x11"},
        {plainKey, kTimestamp, "N", "N", " ", "with a note", "plain"},
    };
    ASSERT_EQ(clips.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ClipListEntry& entry = clips.entries[i];
        EXPECT_EQ(entry.key(), expected[i].key);
        EXPECT_EQ(entry.mark(), "");
        EXPECT_EQ(entry.date(), expected[i].date);
        EXPECT_EQ(entry.textWhole(), "Y");
        EXPECT_EQ(entry.rtfFlag(), expected[i].rtfFlag);
        EXPECT_EQ(entry.htmlFlag(), "N");
        EXPECT_EQ(entry.imageFlag(), expected[i].imageFlag);
        EXPECT_EQ(entry.source(), expected[i].source);
        EXPECT_EQ(entry.note(), expected[i].note);
        EXPECT_EQ(entry.text(), expected[i].text);
    }
}

TEST_F(ClipRepositoryTest, LoadOfAMissingSetFallsBackToTheDefaultWithOneMessage) {
    const std::string key = Insert("default clip");

    Load("Ann's lost set");

    EXPECT_EQ(
        screen.log,
        (std::vector<std::string>{
            "load starts", Box("Active set Ann's lost set not found in database. Using default."),
            "loaded"}));
    // The fallback rewrites the active set itself and not just the query, so the next load starts
    // from the default set without showing the box again.
    EXPECT_EQ(activeSet, "qv_clips");
    ASSERT_EQ(clips.entries.size(), 1u);
    EXPECT_EQ(clips.entries[0].key(), key);
}

TEST_F(ClipRepositoryTest, LoadWhenEvenTheDefaultSetIsMissingCreatesItOnce) {
    // With the row of the default set gone, a fallback has nothing to fall back to until that row
    // is made anew.
    ASSERT_EQ(sql.Execute("DELETE FROM Sets WHERE setName = 'qv_clips'", database), 1);

    Load("gone");
    EXPECT_EQ(screen.log,
              (std::vector<std::string>{
                  "load starts", Box("Active set gone not found in database. Using default."),
                  "loaded"}));
    EXPECT_EQ(activeSet, "qv_clips");
    EXPECT_TRUE(clips.entries.empty());

    // This load finds its set without a message, which shows that the first one really stored the
    // missing row and did not just go on without it.
    Load(activeSet);
    EXPECT_EQ(screen.log, kQuietLoad);
}

TEST_F(ClipRepositoryTest, LoadOfAnEmptySetShowsNoMessage) {
    Insert("elsewhere", "", names::mainSet);
    // Leftover lines, since a load that finds no clips must still empty the list.
    clips.entries.assign(2, ClipListEntry{});

    Load(names::trashSet);

    EXPECT_EQ(screen.log, kQuietLoad);
    EXPECT_TRUE(clips.entries.empty());
}

TEST_F(ClipRepositoryTest, LoadFromADatabaseWithoutTheTablesEndsWithAnEmptyList) {
    ASSERT_EQ(sql.CloseDatabase(database), 1);
    // The repository sees the new connection through the fixture's member, and the destructor
    // closes this one in place of the first.
    database = sql.CreateDatabase(folder.File("empty.db"), 0);
    clips.entries.assign(2, ClipListEntry{});

    Load(names::mainSet);

    // Two boxes for two failures: the set cannot be found, then the clips cannot be queried. The
    // first names qv_clips although it already is the default. The load still ends with its
    // closing announcement, so whoever reacted to the start also hears the end.
    EXPECT_EQ(screen.log,
              (std::vector<std::string>{
                  "load starts", Box("Active set qv_clips not found in database. Using default."),
                  Box("Error in database = no such table: cTbl"), "loaded"}));
    EXPECT_TRUE(clips.entries.empty());
}

TEST_F(ClipRepositoryTest, EmptyTrashDeletesTheTrashOnlyWhenAsked) {
    // The round with 0 leaves its clip in the trash, so in the second round two clips lie there
    // when the trash is emptied. The clip in the main set has to survive both.
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        const std::string trashed = Insert("trashed", "", names::trashSet);
        const std::string kept = Insert("kept", "", names::mainSet);
        emptyTrashOnExit = flag;

        repository.EmptyTrash();

        EXPECT_EQ(Stored(trashed).has_value(), flag == 0);
        EXPECT_TRUE(Stored(kept).has_value());
    }
    EXPECT_TRUE(screen.log.empty());
}

// The repository inside the whole application: restart of the database after a failed update.
class RepositoryInAppTest : public ::testing::Test {
  protected:
    RepositoryInAppTest() {
        AppState& state = app().state;
        state.userDataFolder = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
        state.printFolder = home.paths.TempFolder() + "qv_print/";
        state.activeSet = names::mainSet;
        state.timestampText = kTimestamp;
        app().settings.settingsFolder = state.userDataFolder;
        app().settings.settingsPath = state.userDataFolder + "tessaro.ini";
        app().settings.databasePath = state.userDataFolder + "qvclips.db";
        // SQLite takes a file of no bytes as an empty database, so there is a file to open and the
        // tables can be added afterwards.
        test::WriteFile(app().settings.databasePath, "");
    }
    App& app() { return home.app; }

    // A clip database with its sets and one clip, open as the application's connection.
    void OpenClipDatabase() {
        app().state.database = app().sql.OpenDatabase(app().settings.databasePath);
        // The tables and sets are written through this object and not through state.database, on
        // which InsertAsAtStartup needs a MaintenanceWrites.
        const test::WritingConnection writes(app());
        CreateClipTables(app().sql, writes);
        InsertSetRow(app().sql, writes, names::mainSet);
        InsertSetRow(app().sql, writes, names::trashSet);
        app().clips.working.text = "stored before";
        // A fatal failure inside a helper leaves just the helper; the calling test goes on, and
        // its own checks then run against an incomplete database.
        ASSERT_EQ(InsertAsAtStartup(), 1);
    }
    // The window's own insert is the start-up's, which alone may write on its connection.
    int InsertAsAtStartup() {
        // Has to live until InsertClip has returned, which it does, since locals are destroyed
        // after the return value is computed. It is also created on a null connection, in the test
        // that inserts without one.
        MaintenanceWrites startup(app().state.database);
        return app().repository.InsertClip();
    }

    test::TestApp home;
};

const char kRestarting[] = "Unable to Update the database.  Restarting Tessaro Database.";
const char kReopened[] = "Database reopened successfully. Tessaro Active.";

TEST_F(RepositoryInAppTest, RestartReopensAndReloadsTheActiveSet) {
    OpenClipDatabase();
    // A read cut short leaves its statement prepared; the restart must still close.
    Statement pending = app().sql.Prepare(app().state.database, "SELECT * FROM cTbl");
    app().sql.Step(pending);

    EXPECT_EQ(RestartDatabase(app()), 1);

    EXPECT_EQ(home.dialogs.Texts(), (std::vector<std::string>{kRestarting, kReopened}));
    ASSERT_NE(app().state.database, nullptr);
    // Nothing had loaded the list before the restart, so this line can only come from the reload
    // that the restart does at its end.
    ASSERT_EQ(app().clips.entries.size(), 1u);
    EXPECT_EQ(app().clips.entries[0].text(), "stored before");
    EXPECT_FALSE(home.process.Ended());
}

TEST_F(RepositoryInAppTest, InsertWithoutAConnectionRestartsAndCollectingGoesOn) {
    OpenClipDatabase();
    app().sql.CloseDatabase(app().state.database);
    // The pointer is cleared together with the close, so the insert finds no connection instead of
    // a closed one.
    app().state.database = nullptr;
    app().clips.working = WorkingClip{};
    app().clips.working.text = "lost";

    EXPECT_EQ(InsertAsAtStartup(), 0);

    // The restart happens inside the insert: after three timing boxes the repository asks for it,
    // and the application's two boxes are there when InsertClip returns. The result is still 0,
    // because the clip is not tried again on the new connection.
    EXPECT_EQ(home.dialogs.Texts(),
              (std::vector<std::string>{kTimingMessage, kTimingMessage, kTimingMessage, kRestarting,
                                        kReopened}));
    ASSERT_NE(app().state.database, nullptr);
    app().clips.working = WorkingClip{};
    app().clips.working.text = "next capture";
    EXPECT_EQ(InsertAsAtStartup(), 1);
    // "stored before" and "next capture"; the clip called "lost" was not stored by the restart
    // either.
    EXPECT_EQ(AllRows(app().state.database).size(), 2u);
}

TEST_F(RepositoryInAppTest, LockedInsertShowsActionFailedOnTheStatusLine) {
    OpenClipDatabase();
    // Held to the end of the test, so the insert cannot get through by waiting.
    test::ExclusiveLock lock(app().settings.databasePath);

    EXPECT_EQ(InsertAsAtStartup(), 0);

    // This recorder keeps the bare text of a box, without the prefix that Box adds for
    // RecordingScreen.
    EXPECT_EQ(home.dialogs.Texts(), std::vector<std::string>{RefusedInsert("database is locked")});
    EXPECT_EQ(app().state.statusText, "Action Failed");
}

TEST(RepositoryRestartFailure, DatabaseThatCannotBeHadBackEndsTheProgram) {
    struct Case {
        const char* name;
        const char* setup;  // statements run on the file first; nullptr: no file at all
        const char* message;
    };
    // The setups stop the reopening at different points: a Sets table without setID, one without
    // setName, no such table, and no file. The last two end with the same message.
    const std::vector<Case> cases = {
        {"sets without setID",
         "CREATE TABLE Sets (setName text); INSERT INTO Sets VALUES ('qv_clips');",
         "Unable to properly open database. Shutting down."},
        {"sets without setName",
         "CREATE TABLE Sets (label text, setID integer); INSERT INTO Sets VALUES ('x', 1);",
         "Unable to properly open qvclips database. Shutting down."},
        {"no sets table", "CREATE TABLE other (x text);",
         "Unable to properly reopen the database."},
        {"no file", nullptr, "Unable to properly reopen the database."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application for each round, so the boxes and the exit codes of one case do not add
        // to those of the next.
        test::TestApp home;
        App& app = home.app;
        app.state.userDataFolder = home.root.Path();
        app.settings.settingsPath = home.root.File("tessaro.ini");
        app.settings.databasePath = home.root.File("qvclips.db");
        if (c.setup != nullptr) {
            app.state.database = app.sql.CreateDatabase(app.settings.databasePath, 0);
            // The WritingConnection is a temporary that ends with this statement, so it is gone
            // before the restart closes the database.
            ASSERT_EQ(app.sql.Execute(c.setup, test::WritingConnection(app)), 1)
                << app.sql.LastMessage();
        }

        EXPECT_EQ(RestartDatabase(app), 0);

        EXPECT_EQ(home.dialogs.Texts(), (std::vector<std::string>{kRestarting, c.message}));
        // One exit request, with code 0, although the restart itself returns 0 for failure; the
        // two zeros are unrelated.
        EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    }
}

}  // namespace
}  // namespace tessaro
