// "Import Sets..." as people use it: set files of the older format chosen wherever they lie,
// their blob database "clip.db" beside them or in the data folder, texts in Windows-1252, rich
// texts and pictures; a second import of the same set; and files that cannot be imported,
// which say so and leave the clip database exactly as it was.
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include "MenuFixture.h"
#include "library/pictures/PictureCodec.h"
#include "support/LegacyFiles.h"
#include "ui/lists/SetsList.h"

namespace tessaro {
namespace {

using test::LegacyRecordBytes;

// A real picture is needed because the import keeps only those it can read; the 6 by 4 pixels
// match the title "Image 6x4" used in the set file.
std::string PngFile() {
    QImage image(6, 4, QImage::Format_RGB888);
    image.fill(QColor(10, 200, 30));
    std::vector<unsigned char> bytes;
    std::string error;
    EncodePicture(image, PictureFormat::Png, bytes, error);
    return std::string(bytes.begin(), bytes.end());
}

class LegacyImportTest : public test::MenuFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        app().mainWindow->show();
        AddClipsAndLoad({{"kept"}});
        // A box runs the event loop: a capture then must not land in an open transaction that a
        // failed import rolls back.
        home.dialogs.whileMessageShows = [this](const std::string& text) {
            // SQLite reports 0 here while a transaction is open, so every message box in these
            // tests checks that the import has already committed or rolled back.
            EXPECT_NE(sqlite3_get_autocommit(app().state.database), 0)
                << "a transaction is open while this box shows: " << text;
        };
    }

    // A folder of its own, away from the data folder, as a user's old files would be.
    std::string Elsewhere(const std::string& name) { return elsewhere.File(name); }

    // Records are joined without separators: the format relies on their fixed length of 437 bytes,
    // the size of the blank record used below.
    void WriteSet(const std::string& path, const std::vector<std::string>& records) {
        std::string bytes;
        for (const std::string& record : records) bytes += record;
        test::WriteFile(path, bytes);
    }

    // All names are queued before the single trigger, so several files are handled by one run of
    // the command, in the given order.
    void Import(const std::vector<std::string>& files) {
        for (const std::string& file : files) home.dialogs.files.push_back(file);
        BarItem(static_cast<int>(Command::ImportLegacySets))->trigger();
    }

    // The title is included because it differs between kinds of failure: "Tessaro" for files that
    // cannot be read and "Name Error" for sets that are refused.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const ScriptedDialogs::Shown& box : home.dialogs.shown)
            if (box.kind == "message") texts.push_back(box.title + ": " + box.text);
        return texts;
    }

    // Every clip row as "set|date|source|text|picture flag|picture bytes", oldest first.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        SqlLayer& sql = app().sql;
        // In SQL, joining with a null value gives null for the whole row. The picture is null for
        // plain clips, so its length is replaced by 0 to keep the row readable.
        Statement statement = sql.Prepare(
            app().state.database,
            "SELECT cSet || '|' || cDate || '|' || cSource || '|' || cText || '|' || cImageSW || "
            "'|' || ifnull(length(cImage), 0) FROM cTbl ORDER BY cKey");
        while (sql.Step(statement) == SQLITE_ROW) rows.push_back(sql.ColumnText(statement, 0));
        sql.Finalize(statement);
        return rows;
    }
    std::vector<std::string> SetNames() {
        std::vector<std::string> names;
        SqlLayer& sql = app().sql;
        Statement statement =
            sql.Prepare(app().state.database, "SELECT setName FROM Sets ORDER BY setID");
        while (sql.Step(statement) == SQLITE_ROW) names.push_back(sql.ColumnText(statement, 0));
        sql.Finalize(statement);
        return names;
    }
    // Finds the clip by its exact text, and gives an empty string when there is no such clip.
    std::string PictureOf(const std::string& text) {
        SqlLayer& sql = app().sql;
        Statement statement =
            sql.Prepare(app().state.database, "SELECT cImage FROM cTbl WHERE cText = ?");
        sql.BindText(statement, 1, text);
        std::string bytes;
        if (sql.Step(statement) == SQLITE_ROW)
            bytes.assign(static_cast<const char*>(sql.ColumnBlob(statement, 0)),
                         static_cast<std::size_t>(sql.ColumnBytes(statement, 0)));
        sql.Finalize(statement);
        return bytes;
    }
    bool SetsListHas(const std::string& name) {
        const QTableWidget& list = *controls().setsList;
        // QTableWidget returns null for a cell that was not filled, so the pointer is checked
        // before its text is read.
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.item(row, 0) != nullptr && list.item(row, 0)->text().toStdString() == name)
                return true;
        return false;
    }

    test::TempFolder elsewhere;
    const std::string png = PngFile();
};

TEST_F(LegacyImportTest, ASetChosenAnywhereBecomesTheActiveSetWithEveryKindOfClip) {
    // A blob is found by the record's number and a letter for its kind: 1T is plain text, 2R rich
    // text, 3I a picture. Number 9 has no blob on purpose, and 4I holds bytes that are no picture.
    ASSERT_TRUE(test::WriteLegacyBlobs(Elsewhere("clip.db"),
                                       {{"1T", "the whole caf\xe9 text, longer than the record's"},
                                        {"2R", "{\\rtf1\\ansi{\\b bold} na\\'efve}"},
                                        {"3I", png},
                                        {"4I", "GIF89a but not really a picture"}}));
    // Six records of which the second is blank. Record 2 is marked T like record 1, but its blob
    // is rich text, so the import has to look for both kinds.
    WriteSet(Elsewhere("old.dbt"),
             {LegacyRecordBytes("Notepad - caf\xe9", "2004-05-06 07:08:09", "1", "the whole", 'T'),
              std::string(437, ' '),
              LegacyRecordBytes("WordPad", "2004-05-06 07:08:10", "2", "bold", 'T'),
              LegacyRecordBytes("Paint", "2004-05-06 07:08:11", "3", "Image 6x4", 'I'),
              LegacyRecordBytes("Viewer", "2004-05-06 07:08:12", "4", "not a picture", 'I'),
              LegacyRecordBytes("Other", "2004-05-06 07:08:13", "9", "own text", 'Q')});

    Import({Elsewhere("old.dbt")});

    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The blob replaces the shortened text of records 1 and 2, with the byte e9 turned into é and
    // the rich text reduced to its words. Record 4 keeps its title but gets flag N, record 5 falls
    // back to its own text, and the blank record leaves no row.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "qv_clips|2024-01-02  03:04:05| |kept|N|0",
                          "old|2004-05-06 07:08:09|Notepad - café|the whole café text, longer "
                          "than the record's|N|0",
                          "old|2004-05-06 07:08:10|WordPad|bold naïve|N|0",
                          "old|2004-05-06 07:08:11|Paint|Image 6x4|Y|" + std::to_string(png.size()),
                          "old|2004-05-06 07:08:12|Viewer|not a picture|N|0",
                          "old|2004-05-06 07:08:13|Other|own text|N|0",
                      }));
    // The picture bytes are stored as they were, not decoded and encoded again.
    EXPECT_EQ(PictureOf("Image 6x4"), png);
    EXPECT_EQ(app().state.activeSet, "old");
    EXPECT_EQ(app().settings.activeClipSet, "old")
        << "the settings file names the active set at once";
    // Five lines for six records, since the blank one is skipped; "kept" belongs to another set
    // and does not count.
    EXPECT_EQ(controls().clipModel->LineCount(), 5);
    EXPECT_TRUE(SetsListHas("old"));
    EXPECT_EQ(Status(), "Action Complete");
}

TEST_F(LegacyImportTest, ARecordThatEndsBeforeItsDateKeepsNoDateRatherThanTheImportTime) {
    // An empty blob database is still written, because the import refuses to start without a
    // usable clip.db even when no record refers to it.
    ASSERT_TRUE(test::WriteLegacyBlobs(Elsewhere("clip.db"), {}));
    std::string undated = LegacyRecordBytes("Notes", "", "", "", ' ');
    // The source lies before byte 124 and survives, while the date and all later fields become
    // zero bytes.
    std::fill(undated.begin() + 124, undated.end(), '\0');  // nothing from the date on
    WriteSet(Elsewhere("undated.dbt"),
             {undated, LegacyRecordBytes("Mail", "2004-05-06 07:08:09", "", "dated", 'Q')});

    Import({Elsewhere("undated.dbt")});

    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The absent date and text are each stored as one blank. The second record shows that the
    // damaged one does not shift or spoil what follows.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"qv_clips|2024-01-02  03:04:05| |kept|N|0",
                                                "undated| |Notes| |N|0",
                                                "undated|2004-05-06 07:08:09|Mail|dated|N|0"}));
}

TEST_F(LegacyImportTest, TheSameSetTwiceIsRefusedAndTheOldMainSetJoinsItsNamesakeOnce) {
    ASSERT_TRUE(test::WriteLegacyBlobs(app().state.userDataFolder + "clip.db", {}));
    WriteSet(Elsewhere("old.dbt"), {LegacyRecordBytes("s", "d", "1", "one", 'T')});
    WriteSet(Elsewhere("clips.dbt"), {LegacyRecordBytes("s", "d", "1", "main", 'T')});
    // The set "clips" exists before the import, so the first run has to add to it, whereas any
    // other set of a known name is refused.
    AddSetsAndList({"clips"});
    ASSERT_EQ(app().settings.clipsConverted, "N");

    // Found in the data folder when there is none beside the set file; both files in turn.
    Import({Elsewhere("old.dbt"), Elsewhere("clips.dbt")});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(app().state.activeSet, "clips");
    // This mark, and not the presence of the set, is what separates the two runs: "N" lets
    // clips.dbt join its namesake, "Y" refuses it the next time.
    EXPECT_EQ(app().settings.clipsConverted, "Y");
    const std::vector<std::string> once = Rows();
    // The clip from the setup, "one" and "main"; checked here so that the comparison after the
    // second run rests on a complete first one.
    ASSERT_EQ(once.size(), 3u);

    Import({Elsewhere("old.dbt"), Elsewhere("clips.dbt")});
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Name Error: Sorry, but old could not be added",
                                        "Name Error: Sorry, but clips could not be added"}));
    EXPECT_EQ(Rows(), once);
    // In order of creation: "clips" was added before the import and "old" by it, and neither
    // appears twice.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"qv_clips", "qv_trash", "clips", "old"}));
}

TEST_F(LegacyImportTest, AFileThatCannotBeImportedSaysSoAndChangesNothing) {
    const std::string record = LegacyRecordBytes("s", "d", "1", "text", 'T');
    enum class Blobs { None, Good, WrongColumns, NoDatabase };
    // Three different faults share this text: no clip.db, one with the wrong columns, and one that
    // is no database all count as having nothing to convert.
    const std::string noClipDb =
        "Tessaro: No existing database for conversion. clip.db. Can not continue. ";
    // The first case has one whole record and 300 bytes of another, 737 bytes in all, which is no
    // multiple of 437. It gets good blobs so that only the set file can be the cause.
    struct Case {
        const char* what;
        std::string setBytes;
        Blobs blobs;
        std::string message;
    } cases[] = {
        {"a set file cut short", record + record.substr(0, 300), Blobs::Good,
         "Tessaro: Invalid set dbt specified. broken"},
        {"no clip.db beside it or in the data folder", record, Blobs::None, noClipDb},
        {"a clip.db whose blob table lacks its columns", record, Blobs::WrongColumns, noClipDb},
        {"a clip.db that is no database", record, Blobs::NoDatabase, noClipDb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that a clip.db written for an earlier case cannot be
        // found beside the set file.
        test::TempFolder folder;
        const std::string blobFile = folder.File("clip.db");
        test::WriteFile(folder.File("broken.dbt"), c.setBytes);
        if (c.blobs == Blobs::Good) {
            ASSERT_TRUE(test::WriteLegacyBlobs(blobFile, {{"1T", "x"}}));
        }
        if (c.blobs == Blobs::NoDatabase) test::WriteFile(blobFile, "SQLite format 3 but damaged");
        if (c.blobs == Blobs::WrongColumns) {
            // Built with plain SQLite calls: the file is sound and has the table by its right
            // name, so only its column names can lead to the refusal.
            sqlite3* other = nullptr;
            sqlite3_open(blobFile.c_str(), &other);
            sqlite3_exec(other, "CREATE TABLE tblBlob (key TEXT, data BLOB)", nullptr, nullptr,
                         nullptr);
            sqlite3_close(other);
        }
        home.dialogs.shown.clear();
        // Both the clips and the set names are recorded, since a failed import could leave an
        // empty new set behind without adding a clip.
        const std::vector<std::string> before = Rows();
        const std::vector<std::string> setsBefore = SetNames();

        Import({folder.File("broken.dbt")});

        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(SetNames(), setsBefore);
        // The active set must not move to "broken" either, as it would after a successful import.
        EXPECT_EQ(app().state.activeSet, "qv_clips");
    }
}

}  // namespace
}  // namespace tessaro
