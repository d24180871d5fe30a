// The blob database of the older format is outside input, and an imported set is written in one
// transaction: whatever stops it midway leaves no part of the set behind.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>

#include "store/ClipSchema.h"
#include "store/LegacyBlobs.h"
#include "store/LegacySetWriter.h"
#include "support/LegacyFiles.h"

namespace tessaro {
namespace {

// Each test runs in a temporary folder of its own and shares nothing with the others. The clips
// connection stays null until OpenClipDatabase is called, so the tests that only read old blobs
// never create it.
class LegacyStoreTest : public ::testing::Test {
  protected:
    std::string Path(const char* name) const { return (folder.path() + "/" + name).toStdString(); }

    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a test opens it.
    void WriteFile(const char* name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // Gives the first column of the first row as text, so counts are compared with "0" or "3". A
    // failed query gives "failed", which equals no count and so fails the expectation instead of
    // passing for an empty table.
    std::string Count(const std::string& query) {
        Recordset result;
        if (!sql.Query(query, clips, result)) return "failed";
        sql.FirstRow(result);
        sql.FieldByIndex(0, result);
        // The value is copied out before the recordset is freed.
        std::string value = result.value;
        sql.FreeRecordset(result);
        return value;
    }

    // Must run before a LegacySetWriter is made. It leaves one set row, qv_clips, behind, which is
    // why the tests count rows in Sets by name and not in total.
    void OpenClipDatabase() {
        clips = sql.CreateDatabase(Path("qvclips.db"), 1);
        CreateClipTables(sql, clips);
        InsertSetRow(sql, clips, "qv_clips");
    }

    void TearDown() override {
        if (clips != nullptr) sql.CloseDatabase(clips);
    }

    QTemporaryDir folder;
    SqlLayer sql;
    Connection clips = nullptr;
};

TEST_F(LegacyStoreTest, ABlobDatabaseThatCannotBeAskedIsRefused) {
    WriteFile("text.db", "this is no database at all, just a file that happens to be named so");
    sqlite3* other = nullptr;
    sqlite3_open(Path("columns.db").c_str(), &other);
    // This file is a sound SQLite database, so Open can refuse it only by looking at what is
    // inside.
    sqlite3_exec(other, "CREATE TABLE tblBlob (key TEXT, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The control: without one file that opens, an Open that refuses everything would pass.
    ASSERT_TRUE(test::WriteLegacyBlobs(Path("good.db"), {{"1T", "whole"}}));

    LegacyBlobs blobs;
    EXPECT_FALSE(blobs.Open(Path("missing.db")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("missing.db"))))
        << "the search for the old database must not create one";
    EXPECT_FALSE(blobs.Open(Path("text.db")));
    EXPECT_FALSE(blobs.Open(Path("columns.db")));
    EXPECT_TRUE(blobs.Open(Path("good.db")));
}

TEST_F(LegacyStoreTest, AMissingWholeTextFallsBackToItsRichTextAndNothingElse) {
    // The rows 1R and 4R are there to be ignored: the rich text counts only when the T row is
    // absent. So 2T, which has no row, yields the bytes of 2R, while 4T has an empty row and
    // yields nothing although 4R is filled.
    ASSERT_TRUE(test::WriteLegacyBlobs(Path("clip.db"), {{"1T", "whole one"},
                                                         {"1R", "{\\rtf1 not this}"},
                                                         {"2R", "{\\rtf1 rich two}"},
                                                         {"3I", "picture bytes"},
                                                         {"4T", ""},
                                                         {"4R", "{\\rtf1 not this either}"}}));
    LegacyBlobs blobs;
    ASSERT_TRUE(blobs.Open(Path("clip.db")));
    struct Case {
        const char* key;
        LegacyBlobs::Kind kind;
        std::string bytes;
    } cases[] = {
        {"1T", LegacyBlobs::Kind::Text, "whole one"},
        {"2T", LegacyBlobs::Kind::RichText, "{\\rtf1 rich two}"},
        {"3I", LegacyBlobs::Kind::Picture, "picture bytes"},
        {"5I", LegacyBlobs::Kind::None, ""},
        // A row without bytes keeps the record's own text, as no rich text is asked for.
        {"4T", LegacyBlobs::Kind::None, ""},
        // The key is a bound value: quotes in it are only characters.
        {"1T' OR '1'='1", LegacyBlobs::Kind::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const LegacyBlobs::Blob blob = blobs.Read(c.key);
        // A key without data is an ordinary answer. The failed flag is kept for a database that
        // could not be read, and both cases give Kind::None.
        EXPECT_FALSE(blob.failed);
        EXPECT_EQ(blob.kind, c.kind);
        EXPECT_EQ(blob.bytes, c.bytes);
    }
}

TEST_F(LegacyStoreTest, ADamagedBlobDatabaseFailsTheLookupWithoutACrash) {
    std::vector<std::pair<std::string, std::string>> many;
    // The values alone take 400 * 900 = 360000 bytes, so the file reaches well past the range that
    // is overwritten below.
    for (int i = 0; i < 400; ++i) many.push_back({std::to_string(i) + "T", std::string(900, 'x')});
    ASSERT_TRUE(test::WriteLegacyBlobs(Path("clip.db"), many));
    // Overwrite the pages after the schema with noise.
    std::fstream file(Path("clip.db"), std::ios::in | std::ios::out | std::ios::binary);
    // The first 8192 bytes stay as they are, which lets Open succeed below; the noise then runs up
    // to byte 208192. Opening the stream for both reading and writing keeps the file from being
    // emptied first.
    file.seekp(8192);
    file << std::string(200000, '\x5a');
    // Closing flushes the noise to disk; otherwise the lookup could still meet intact pages.
    file.close();

    LegacyBlobs blobs;
    ASSERT_TRUE(blobs.Open(Path("clip.db")));
    const LegacyBlobs::Blob blob = blobs.Read("399T");
    EXPECT_TRUE(blob.failed);
    EXPECT_EQ(blob.kind, LegacyBlobs::Kind::None);
}

TEST_F(LegacyStoreTest, ASetIsWrittenWholeOrNotAtAll) {
    OpenClipDatabase();
    {
        // This writer goes out of scope without Commit, which has to undo the clips and the set's
        // own row. The counts afterwards use the same connection, so they would still see the rows
        // if the transaction had merely been left open.
        LegacySetWriter writer(sql, clips);
        ASSERT_EQ(writer.Begin("old", false), LegacySetWriter::Start::Begun);
        ASSERT_TRUE(writer.Add({"2004-01-01 10:00:00", "Notepad", "one", ""}));
        ASSERT_TRUE(writer.Add({"", "", "", "\x89PNG picture"}));
        // The import stops here (an error, the program ending): nothing was committed.
    }
    EXPECT_EQ(Count("SELECT count(*) FROM cTbl"), "0");
    EXPECT_EQ(Count("SELECT count(*) FROM Sets WHERE setName = 'old'"), "0");

    LegacySetWriter writer(sql, clips);
    ASSERT_EQ(writer.Begin("old", false), LegacySetWriter::Start::Begun);
    ASSERT_TRUE(writer.Add({"2004-01-01 10:00:00", "Notepad", "one", ""}));
    ASSERT_TRUE(writer.Add({"", "", "", "\x89PNG picture"}));
    ASSERT_TRUE(writer.Commit());
    // For the second clip the empty source and text read back as one space, while the empty date
    // stays empty; 12 is the length of its picture bytes. The ifnull is needed because a null
    // length would turn the whole joined row into null, and group_concat leaves nulls out.
    EXPECT_EQ(Count("SELECT group_concat(cDate || '|' || cSet || '|' || cSource || '|' || cText || "
                    "'|' || cImageSW || '|' || cRTFsw || '|' || ifnull(length(cImage), 0), ';') "
                    "FROM cTbl"),
              "2004-01-01 10:00:00|old|Notepad|one|N|N|0; |old| | |Y|N|12");

    // The same set again is refused whole, and an existing set joined on request only.
    LegacySetWriter again(sql, clips);
    EXPECT_EQ(again.Begin("old", false), LegacySetWriter::Start::NameTaken);
    LegacySetWriter join(sql, clips);
    ASSERT_EQ(join.Begin("old", true), LegacySetWriter::Start::Begun);
    ASSERT_TRUE(join.Add({"d", "s", "three", ""}));
    ASSERT_TRUE(join.Commit());
    // Two clips from the first import and one from the joined one. The set's row stays single, as
    // joining adds clips only.
    EXPECT_EQ(Count("SELECT count(*) FROM cTbl WHERE cSet = 'old'"), "3");
    EXPECT_EQ(Count("SELECT count(*) FROM Sets WHERE setName = 'old'"), "1");
}

TEST_F(LegacyStoreTest, ARowTheDatabaseRefusesRollsTheWholeSetBack) {
    OpenClipDatabase();
    // A trigger plays the database refusing the third clip (a full disk does the same).
    sql.Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON cTbl WHEN NEW.cText = 'third' "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
        clips);
    LegacySetWriter writer(sql, clips);
    ASSERT_EQ(writer.Begin("old", false), LegacySetWriter::Start::Begun);
    ASSERT_TRUE(writer.Add({"d", "s", "first", ""}));
    ASSERT_TRUE(writer.Add({"d", "s", "second", ""}));
    EXPECT_FALSE(writer.Add({"d", "s", "third", ""}));
    EXPECT_NE(writer.Reason().find("disk is full"), std::string::npos) << writer.Reason();
    // Commit after a failed Add has to report failure, or the caller would take the two earlier
    // clips for a complete set.
    EXPECT_FALSE(writer.Commit());
    // The writer is still alive here, so the rollback has happened by the end of Commit and does
    // not wait for the destructor.
    EXPECT_EQ(Count("SELECT count(*) FROM cTbl"), "0");
    EXPECT_EQ(Count("SELECT count(*) FROM Sets WHERE setName = 'old'"), "0");
}

}  // namespace
}  // namespace tessaro
