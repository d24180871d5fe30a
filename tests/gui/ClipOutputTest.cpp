// Taking clips out of the program: the active set exported as a text file, the text panel
// printed and handed to an external editor, and a picture clip saved as a JPEG or PNG file.
#include <sys/stat.h>

#include <QDir>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "ViewerFixture.h"
#include "rtf/RtfReader.h"
#include "support/SmallDisk.h"
#include "support/WritingConnection.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/StatusLineWidget.h"

namespace tessaro::test {
namespace {

const std::string kRule(55, '-');

class ClipOutputTest : public ViewerFixture {
  protected:
    // The base fixture is set up before app() and home.paths are used here.
    void SetUp() override {
        ViewerFixture::SetUp();
        // An export's heading starts with this text, so a fixed value lets a test compare the
        // whole file instead of matching a pattern.
        app().state.timestampText = "2026-12-15  10:20:30";
        // Ends with a slash, so that file names can be appended directly.
        exports = home.paths.DocumentsFolder() + "Tessaro/";
    }

    std::string Status() { return controls().statusLine->text().toStdString(); }
    // The boxes shown, "kind|title|text" each.
    std::vector<std::string> Boxes() {
        std::vector<std::string> boxes;
        // The order of showing is kept, so a test compares the sequence of questions as well as
        // their wording. Save requesters are in the list too.
        for (const auto& box : home.dialogs.shown)
            boxes.push_back(box.kind + "|" + box.title + "|" + box.text);
        return boxes;
    }
    // The path is added to the queue, while the yes/no answers replace those still waiting. Call
    // it once for each command that opens a requester: two calls in a row would leave two paths
    // but only the second set of answers. The filter is the index of the chosen file type, counted
    // from 0.
    void Answer(const std::string& path, std::vector<DialogAnswer> answers, int filter = 0) {
        home.dialogs.saveChoices.push_back({path, filter});
        home.dialogs.answers.assign(answers.begin(), answers.end());
    }

    std::string exports;
};

// ---- Export ------------------------------------------------------------------------------

TEST_F(ClipOutputTest, ExportWritesTheHeadingThenEveryClipNewestFirstAsUtf8) {
    // Clips are given oldest first, so the third becomes Item 3 and is written first. It has no
    // line break of its own, which shows that the break before the next rule comes from the
    // export.
    StoreAndLoad({{"first line\r\nsecond line"}, {"größe 5 €"}, {"newest, no line break"}});
    Answer(exports + "three", {DialogAnswer::Yes});
    RunCommand(app(), Command::SaveSetAsTextFile);

    // A block is a rule of 55 dashes, the item line, the rule again and the clip, joined by CR LF;
    // nothing follows the last clip. The literal is split after \x9F because a hex escape takes in
    // the hex digits that follow it, and the "e" of "größe" is one.
    const std::string expected =
        "2026-12-15  10:20:30  Contents of qv_clips  = 3 items"
        "\r\n" +
        kRule + "\r\n----------     qv_clips  Item 3     ----------\r\n" + kRule +
        "\r\nnewest, no line break"
        "\r\n" +
        kRule + "\r\n----------     qv_clips  Item 2     ----------\r\n" + kRule +
        "\r\ngr\xC3\xB6\xC3\x9F"
        "e 5 \xE2\x82\xAC"
        "\r\n" +
        kRule + "\r\n----------     qv_clips  Item 1     ----------\r\n" + kRule +
        "\r\nfirst line\r\nsecond line";
    EXPECT_EQ(ReadFile(exports + "three.txt"), expected);
    EXPECT_EQ(Status(), "3 items");
    EXPECT_EQ(home.dialogs.lastStartPath, exports + "*.txt");
    // One requester and one confirmation, in this order: a new name brings up no overwrite
    // question.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "save|Tessaro|Text files (*.txt)|*.txt|All files (*.*)|*.*",
                           "yesno|Information|You have selected:\n" + exports + "three.txt"}));
}

// Runs one export per table row in a freshly built folder, then compares the boxes and the files.
// In the rows where nothing is written, the last box is the canceled message.
TEST_F(ClipOutputTest, ExportNamesTheFileAndNeverReplacesOneUnasked) {
    StoreAndLoad({{"only clip"}});
    const std::string canceled =
        "message|Tessaro|No export location selected. The export was "
        "canceled.";
    const std::string old = "old content";
    struct Case {
        const char* name;
        std::string typed;  // relative to the export folder; empty: the requester is cancelled
        std::vector<DialogAnswer> answers;
        std::string written;  // the file that must hold the export; empty: none
        // In the order of showing, without the save requester, which is checked and removed first.
        std::vector<std::string> boxesAfterSave;
    };
    // A row adds the name as the confirmation shows it, which may differ from the one written:
    // a.TXT is confirmed and a.txt is written.
    const std::string confirm = "yesno|Information|You have selected:\n" + exports;
    // The order of the two questions depends on the name typed. For old.txt the overwrite question
    // comes first; for old.csv the confirmation does, as the file that exists is old.csv.txt. The
    // missing folder ends the export before either question, so that row has no answers.
    const Case cases[] = {
        {"no extension", "notes", {DialogAnswer::Yes}, "notes.txt", {confirm + "notes.txt"}},
        {"upper-case ending", "a.TXT", {DialogAnswer::Yes}, "a.txt", {confirm + "a.TXT"}},
        {"folder named .txt",
         "box.txt/inner",
         {DialogAnswer::Yes},
         "box.txt/inner.txt",
         {confirm + "box.txt/inner.txt"}},
        {"confirmation refused",
         "notes",
         {DialogAnswer::No},
         "",
         {confirm + "notes.txt", canceled}},
        {"requester cancelled", "", {}, "", {canceled}},
        {"existing kept on No",
         "old.txt",
         {DialogAnswer::No},
         "",
         {"yesno|Tessaro|" + exports + "old.txt exists. Do you wish to overwrite it?", canceled}},
        {"existing kept when the choice is not confirmed",
         "old.txt",
         {DialogAnswer::Yes, DialogAnswer::No},
         "",
         {"yesno|Tessaro|" + exports + "old.txt exists. Do you wish to overwrite it?",
          confirm + "old.txt", canceled}},
        {"existing replaced after both questions",
         "old.txt",
         {DialogAnswer::Yes, DialogAnswer::Yes},
         "old.txt",
         {"yesno|Tessaro|" + exports + "old.txt exists. Do you wish to overwrite it?",
          confirm + "old.txt"}},
        // notes.csv is written as notes.csv.txt: that file is asked about on its own.
        {"other ending, its .txt file kept",
         "old.csv",
         {DialogAnswer::Yes, DialogAnswer::No},
         "",
         {confirm + "old.csv",
          "yesno|Tessaro|" + exports +
              "old.csv.txt exists. Do you wish to "
              "overwrite it?",
          canceled}},
        {"folder that does not exist",
         "missing/x.txt",
         {},
         "",
         {"message|Tessaro|Unable to create " + exports + "missing/x.txt. Action failed",
          canceled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the row before wrote. A notes.txt left by the first row would already exist
        // when a later row types "notes" again and expects no overwrite question.
        QDir(QString::fromStdString(exports)).removeRecursively();
        // Makes the export folder and in it a folder whose own name ends in .txt, so that the row
        // typing box.txt/inner shows that a folder's ending does not count as the file's.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(exports + "box.txt")));
        WriteFile(exports + "old.txt", old);
        WriteFile(exports + "old.csv.txt", old);
        home.dialogs.shown.clear();
        // With no choice queued the requester counts as cancelled.
        if (!c.typed.empty()) Answer(exports + c.typed, c.answers);
        RunCommand(app(), Command::SaveSetAsTextFile);

        std::vector<std::string> boxes = Boxes();
        // Ends the test here, because front() and erase() on an empty vector are undefined.
        ASSERT_FALSE(boxes.empty());
        // "save|Tessaro|" is 13 characters long; the file types after it are compared in the
        // export test above.
        EXPECT_EQ(boxes.front().substr(0, 13), "save|Tessaro|");
        boxes.erase(boxes.begin());
        EXPECT_EQ(boxes, c.boxesAfterSave);
        // Checks both directions at once: the old content must be there exactly when the row does
        // not write old.txt.
        EXPECT_EQ(ReadFile(exports + "old.txt") == old, c.written != "old.txt");
        // Holds in each row, since the one that reaches this file answers No to overwriting it.
        EXPECT_EQ(ReadFile(exports + "old.csv.txt"), old);
        if (!c.written.empty()) {
            EXPECT_NE(ReadFile(exports + c.written).find("Item 1"), std::string::npos);
        }
        EXPECT_FALSE(FileExists(exports + "notes")) << "a name without its ending was written";
        // Needs a file system that tells capitals from small letters, because a.txt does exist
        // after its row.
        EXPECT_FALSE(FileExists(exports + "a.TXT"));
        // Answers a row left unused must not reach the next one; the row with an empty name does
        // not call Answer, which would have replaced them.
        home.dialogs.answers.clear();
    }
}

// The loaded list keeps four lines while the table loses one row and another row changes its set.
// Heading and item numbers must still follow the list, and the deleted clip must give a blank
// block, not the text of the clip read before it.
TEST_F(ClipOutputTest, ExportOfClipsChangedSinceTheListWasLoadedNeverRepeatsAnotherClip) {
    StoreAndLoad({{"oldest"}, {"deleted meanwhile"}, {"moved meanwhile"}, {"newest"}});
    // Another instance of the list (or a transfer) took two rows away after the list was read.
    ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl WHERE cText = 'deleted meanwhile'",
                                test::WritingConnection(app())),
              1);
    // Exactly one row has to change; otherwise list and table would still agree and the comparison
    // below would prove nothing.
    ASSERT_EQ(app().sql.Execute("UPDATE cTbl SET cSet = 'elsewhere' WHERE cText = 'moved "
                                "meanwhile'",
                                test::WritingConnection(app())),
              1);
    Answer(exports + "changed", {DialogAnswer::Yes});
    RunCommand(app(), Command::SaveSetAsTextFile);

    const std::string text = ReadFile(exports + "changed.txt");
    // Begins with a line break, since it follows either the heading or a clip without a closing
    // break.
    const auto block = [&](int item, const std::string& clip) {
        return "\r\n" + kRule + "\r\n----------     qv_clips  Item " + std::to_string(item) +
               "     ----------\r\n" + kRule + "\r\n" + clip;
    };
    // A clip moved away is still read by its key; a deleted one reads as the empty blank.
    EXPECT_EQ(text, "2026-12-15  10:20:30  Contents of qv_clips  = 4 items" + block(4, "newest") +
                        block(3, "moved meanwhile") + block(2, " ") + block(1, "oldest"));
}

// ---- Print -------------------------------------------------------------------------------

TEST_F(ClipOutputTest, PrintHandsTheWholeTextToThePrinterAndSaysWhatBecameOfIt) {
    StoreAndLoad({{"[Picture 40 x 30]", "", SolidPicture(40, 30, Qt::red)},
                  {"line one\nends without a break!"}});
    struct Case {
        const char* name;
        int line;
        bool accepted;
        const char* reason;
        std::string status;
        std::vector<std::string> boxes;
        // Whether the printer gets a file at all. A job it refuses still counts as handed over.
        bool handedOver;
    };
    // The table keeps a pointer into this string, so the string has to outlive the table.
    const std::string noPrinter = "No printer is set up. Add one in the system's printer settings.";
    const Case cases[] = {
        {"accepted", 0, true, "", "Printed", {}, true},
        {"refused", 0, false, noPrinter.c_str(), "", {"message|Print Error |" + noPrinter}, true},
        {"picture shown", 1, true, "", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new printer has no paths or texts from the row before, so the size check counts this
        // command alone.
        home.printer = FakePrinter();
        home.printer.outcome.accepted = c.accepted;
        home.printer.outcome.reason = c.reason;
        home.dialogs.shown.clear();
        ShowLine(c.line, false);
        // Writes the status line anew, so that "Printed" from the first row cannot pass for a
        // later result.
        ShowActiveSetStatus(app());
        RunCommand(app(), Command::PrintItemText);

        EXPECT_EQ(Boxes(), c.boxes);
        ASSERT_EQ(home.printer.paths.size(), c.handedOver ? 1u : 0u);
        if (c.status == "Printed") {
            EXPECT_EQ(Status(), "Printed");
            ASSERT_EQ(home.printer.printed.size(), 1u);
            // The text arrives as stored: a bare LF inside and no break added at the end.
            EXPECT_EQ(home.printer.printed[0], "line one\nends without a break!");
        } else {
            EXPECT_NE(Status(), "Printed");
        }
        if (c.handedOver) {
            const QString name = QString::fromStdString(home.printer.paths[0]);
            EXPECT_TRUE(name.startsWith(QString::fromStdString(app().state.printFolder)));
            // Checks the shape of the name and not the time in it; qv_2026-12-15-102030.txt would
            // match.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("/qv_\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.txt$"))
                            .match(name)
                            .hasMatch())
                << name.toStdString();
        }
    }
}

// The two obstacles are reported in different places: the Image tab by a message box, the missing
// folder in the status line.
TEST_F(ClipOutputTest, PrintOnTheImageTabAndWithoutPrintFolderPrintsNothing) {
    StoreAndLoad({{"some text"}});
    ShowLine(0, false);
    controls().viewerPanel->setCurrentIndex(kImageTab);
    RunCommand(app(), Command::PrintItemText);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "message|Tessaro|Sorry, there is no active text clip to print."}));

    // Back to the text tab, or the first refusal would hide the one tested next.
    controls().viewerPanel->setCurrentIndex(kTextTab);
    app().state.printFolder = home.root.File("no such folder/");
    RunCommand(app(), Command::PrintItemText);
    EXPECT_EQ(Status(), "Not Printed");
    // Covers both commands, since the printer's record is not emptied between them.
    EXPECT_TRUE(home.printer.paths.empty());
}

// ---- External editor ---------------------------------------------------------------------

TEST_F(ClipOutputTest, EditorGetsTheRichTextFileAsItsOneArgument) {
    StoreAndLoad({{"plain words here"}});
    ShowLine(0, false);
    // The user made the first word bold in the text panel.
    QTextCursor cursor(controls().textEditor->document());
    cursor.setPosition(0);
    // Moving to 5 with the anchor left at 0 selects the five letters of "plain".
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Changes the panel's document and not the stored clip, so bold type in the file shows that
    // the editor gets what the panel holds.
    cursor.mergeCharFormat(bold);

    struct Case {
        std::string setting;
        std::string program;
    };
    // "write" is turned into xdg-open. The second path holds blanks, quotes and a semicolon and
    // must arrive as one program name, which it would not if it were split or read by a shell.
    const Case cases[] = {
        {"write", "xdg-open"},
        {"/opt/my editor/it's \"ed\"; rm -rf x", "/opt/my editor/it's \"ed\"; rm -rf x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        home.programs.started.clear();
        app().settings.editor = c.setting;
        RunCommand(app(), Command::EditWithExternalEditor);
        ASSERT_EQ(home.programs.started.size(), 1u);
        EXPECT_EQ(home.programs.started[0].program, c.program);
        ASSERT_EQ(home.programs.started[0].arguments.size(), 1u);
        const std::string file = home.programs.started[0].arguments[0];
        // The folder is escaped and the pattern anchored at both ends, so the file must lie
        // directly in userDataFolder. Its ending is .doc although its content is read as RTF
        // below.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^") +
                                       QRegularExpression::escape(
                                           QString::fromStdString(app().state.userDataFolder)) +
                                       QStringLiteral("qv_\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.doc$"))
                        .match(QString::fromStdString(file))
                        .hasMatch())
            << file;
        // Reads the file back instead of comparing bytes, so the check depends on text and weight,
        // not on the layout of the RTF.
        QTextDocument read;
        RtfReader().Read(ReadFile(file), read);
        EXPECT_EQ(read.toPlainText().toStdString(), "plain words here");
        QTextCursor first(&read);
        // A cursor's charFormat() describes the character before it: position 1 looks at the "p"
        // of "plain", position 8 at the "o" of "words".
        first.setPosition(1);
        EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
        first.setPosition(8);
        EXPECT_NE(first.charFormat().fontWeight(), QFont::Bold);
    }
    EXPECT_TRUE(Boxes().empty());

    home.programs.succeed = false;
    app().settings.editor = "no-such-editor";
    RunCommand(app(), Command::EditWithExternalEditor);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "message|Tessaro|Unable to start the editor no-such-editor. Choose "
                           "another editor in the options."}));
}

// The command must stop before a program is started, and say so both in the status line and in a
// box.
TEST_F(ClipOutputTest, EditorRefusesAPictureClip) {
    StoreAndLoad({{"[Picture 40 x 30]", "", SolidPicture(40, 30, Qt::red)}});
    ShowLine(0, false);
    RunCommand(app(), Command::EditWithExternalEditor);
    EXPECT_EQ(Status(), "Action Failed");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "message|Tessaro|Sorry, you may only print text files from within "
                           "Tessaro."}));
    EXPECT_TRUE(home.programs.started.empty());
}

// A settings file beside the program, as a copy carried on a stick keeps it, and the common
// umask that lets everyone read what a program writes.
class ClipOutputBesideTheProgramTest : public ClipOutputTest {
  protected:
    // Both files have to lie in the program's folder before the base SetUp runs, as the test
    // expects that folder to be in use once SetUp is done.
    void SetUp() override {
        WriteFile(home.paths.ProgramFolder() + "tessaro.ini", "showWin = 1\r\n");
        // The library lies beside the settings.
        WriteFile(home.paths.ProgramFolder() + "qvclips.db", "");
        ClipOutputTest::SetUp();
    }
    // The umask belongs to the whole process, so without this the tests that follow would run with
    // 022.
    ~ClipOutputBesideTheProgramTest() override { ::umask(umaskBefore); }
    // umask() sets the new mask and returns the old one, so this line does both. Being a member,
    // it takes effect at construction, before SetUp writes files.
    const mode_t umaskBefore = ::umask(022);
};

// Under umask 022 a file created with the usual 0666 ends up as 0644, so 0600 appears only if the
// program asks for it.
TEST_F(ClipOutputBesideTheProgramTest, EditorAndPrintFilesHoldingTheClipAreTheUsersAlone) {
    ASSERT_EQ(app().settings.settingsFolder, home.paths.ProgramFolder());
    StoreAndLoad({{"a private text"}});
    ShowLine(0, false);
    // Drops the file type bits from st_mode and keeps the permission, set-id and sticky bits, so
    // the mode can be compared exactly.
    const auto modeOf = [](const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };

    RunCommand(app(), Command::EditWithExternalEditor);
    ASSERT_EQ(home.programs.started.size(), 1u);
    const std::string editorFile = home.programs.started[0].arguments.at(0);
    // Beside the database, not in the program's folder.
    EXPECT_EQ(editorFile.substr(0, editorFile.rfind('/') + 1), app().state.userDataFolder);
    EXPECT_EQ(modeOf(editorFile), 0600u);
    QTextDocument read;
    RtfReader().Read(ReadFile(editorFile), read);
    EXPECT_EQ(read.toPlainText().toStdString(), "a private text");

    RunCommand(app(), Command::PrintItemText);
    ASSERT_EQ(home.printer.paths.size(), 1u);
    EXPECT_EQ(modeOf(home.printer.paths[0]), 0600u);
    EXPECT_EQ(ReadFile(home.printer.paths[0]), "a private text");
}

// ---- Pictures ----------------------------------------------------------------------------

TEST_F(ClipOutputTest, PictureIsSavedInTheFormatItsNameOrFilterSays) {
    // Width and height differ, so a picture saved with the two swapped would fail the size check.
    StoreAndLoad({{"[Picture 37 x 23]", "", SolidPicture(37, 23, Qt::blue)}});
    ShowLine(0, false);
    ASSERT_EQ(CurrentTab(), kImageTab);
    const std::string folder = home.root.Path();
    struct Case {
        std::string typed;
        int filter;  // 0 JPEG, 1 PNG
        std::string written;
        PictureFormat format;
    };
    // An ending in the name decides, and the filter counts only without one: "photo" with filter 1
    // becomes photo.png, while named.jpg with filter 1 stays a JPEG. Capitals in the ending are
    // understood and kept in the file's name.
    const Case cases[] = {{"photo", 1, "photo.png", PictureFormat::Png},
                          {"photo", 0, "photo.jpg", PictureFormat::Jpeg},
                          {"named.jpg", 1, "named.jpg", PictureFormat::Jpeg},
                          {"named.PNG", 0, "named.PNG", PictureFormat::Png}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " " + std::to_string(c.filter));
        // No answers are needed, since the rows write four different names and none exists yet.
        Answer(folder + c.typed, {}, c.filter);
        RunCommand(app(), Command::SaveImageAsFile);
        EXPECT_EQ(Status(), "Image Saved") << ::testing::PrintToString(Boxes());
        const std::string bytes = ReadFile(folder + c.written);
        ASSERT_GT(bytes.size(), 8u);
        // The leading bytes tell the format whatever the name says.
        const std::string signature = c.format == PictureFormat::Png ? "\x89PNG" : "\xFF\xD8\xFF";
        EXPECT_EQ(bytes.substr(0, signature.size()), signature) << "wrong format";
        // Decodes the whole file as well, since a right signature may stand before damaged data.
        const DecodedPicture decoded =
            DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.image.size(), QSize(37, 23));
    }
    // The loop does not empty the record, so front() is the first row's requester.
    EXPECT_EQ(home.dialogs.shown.front().title, "Select Filename");
    EXPECT_EQ(home.dialogs.shown.front().text, "JPEG image (*.JPG)|*.jpg|PNG Image (*.PNG)|*.png");
    EXPECT_EQ(home.dialogs.lastStartPath, "*.*");
}

TEST_F(ClipOutputTest, PictureIsNotSavedWhenCancelledOrAnExistingFileIsKept) {
    StoreAndLoad({{"[Picture 37 x 23]", "", SolidPicture(37, 23, Qt::blue)}});
    ShowLine(0, false);
    const std::string existing = home.root.File("kept.png");
    WriteFile(existing, "not a picture");

    RunCommand(app(), Command::SaveImageAsFile);  // the requester is cancelled
    EXPECT_EQ(Status(), "Not Saved");

    Answer(existing, {DialogAnswer::No}, 1);
    // Goes through the other save command, so this test covers both.
    RunCommand(app(), Command::SaveImageFromPopup);
    EXPECT_EQ(Status(), "Not Saved");
    EXPECT_EQ(ReadFile(existing), "not a picture");
    EXPECT_EQ(Boxes().back(), "yesno|Tessaro|Do you wish to overwrite " + existing);

    Answer(existing, {DialogAnswer::Yes}, 1);
    RunCommand(app(), Command::SaveImageFromPopup);
    EXPECT_EQ(Status(), "Image Saved");
    EXPECT_EQ(ReadFile(existing).substr(0, 4), "\x89PNG");
}

TEST_F(ClipOutputTest, AFailedSaveOverAnExistingPictureKeepsTheOldFileWhole) {
    // Mounting needs rights a test run may lack; the test is then skipped and does not fail.
    SmallDisk disk("size=512k");
    if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
    // Noise does not compress: its JPEG is far larger than what the disk has left.
    QImage noise(300, 300, QImage::Format_RGB32);
    // Computed and not random, so each run saves the same picture.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y,
                           qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + y * 31) % 255));
    StoreAndLoad({{"[Picture 300 x 300]", "", noise}});
    ShowLine(0, false);
    const std::string existing = disk.File("photo.jpg");
    WriteFile(existing, "the picture saved last week");
    disk.Fill();

    // The user agrees to the overwrite, so it is the way of saving, not the question, that has to
    // keep the old file.
    Answer(existing, {DialogAnswer::Yes}, 0);
    RunCommand(app(), Command::SaveImageAsFile);
    EXPECT_EQ(Status(), "Not Saved");
    const std::string kept = ReadFile(existing);
    // Compared inside EXPECT_TRUE, so a failure prints a size and not the bytes of a picture.
    EXPECT_TRUE(kept == "the picture saved last week") << kept.size() << " bytes of another file";
    // Nothing half written is left beside it.
    const QStringList left = QDir(QString::fromStdString(disk.File(""))).entryList(QDir::Files);
    // A temporary file left by the save would be a third name. QDir lists by name unless told
    // otherwise, so the order is fixed.
    EXPECT_EQ(left, (QStringList{QStringLiteral("filler"), QStringLiteral("photo.jpg")}));

    // With room again the same save replaces it.
    disk.MakeRoom();
    Answer(existing, {DialogAnswer::Yes}, 0);
    RunCommand(app(), Command::SaveImageAsFile);
    EXPECT_EQ(Status(), "Image Saved");
    EXPECT_EQ(ReadFile(existing).substr(0, 3), "\xFF\xD8\xFF");
}

}  // namespace
}  // namespace tessaro::test
