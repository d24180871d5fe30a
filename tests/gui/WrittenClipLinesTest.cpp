// A copied text's line comes when the clip library has written its row, as a person sees it
// when the window does not wait: no line before, exactly one after; none in a set opened
// meanwhile, and one (never two) in the set it was copied into; a refused row's box and no line;
// a burst of copies listed in order with the newest shown.
#include <QCoreApplication>
#include <QTest>
#include <QTextEdit>
#include <chrono>
#include <optional>
#include <thread>

#include "CaptureFixture.h"
#include "base/FixedNames.h"
#include "support/HeldDatabase.h"
#include "support/WritingConnection.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/SetsList.h"
#include "ui/viewer/SelectedClip.h"

namespace tessaro::test {
namespace {

// Generous: the machine may be slow and loaded.
constexpr int kPatienceMs = 60000;

class WrittenClipLines : public CaptureFixture {
  protected:
    void SetUp() override {
        CaptureFixture::SetUp();
        // The event loop brings each clip's line when its row is written, as in the program.
        home.clipboardMonitor.afterNotification = nullptr;
    }

    // Runs the event loop until the library has announced every clip sent to it.
    bool WaitForTheLibrary() {
        return QTest::qWaitFor([this] { return app().library.Outstanding() == 0; }, kPatienceMs);
    }
    // Waits, without running the event loop (so no line comes meanwhile), for the text's row.
    bool WaitQuietlyForRow(const std::string& text) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
        for (;;) {
            for (const std::string& stored : StoredTexts())
                if (stored == text) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The clip list's lines as shown, top first.
    std::vector<std::string> ShownLines() {
        std::vector<std::string> lines;
        for (int line = 0; line < controls().clipModel->LineCount(); ++line)
            lines.push_back(Trimmed(controls().clipModel->LineText(line, 0)));
        return lines;
    }
    // The clips the tray menu names, top first.
    std::vector<std::string> TrayClips() {
        const std::vector<std::string> items = TrayMenuTexts();
        std::vector<std::string> clips;
        // After "Show", "Exit" and the collecting switch.
        for (std::size_t item = 3; item < items.size(); ++item)
            clips.push_back(Trimmed(items[item]));
        return clips;
    }
    static std::string Trimmed(const std::string& text) {
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // The user opens `set` as the active set: its line selected in the sets list, then the
    // command.
    void OpenSet(const std::string& set) {
        SetsList& sets = *controls().setsList;
        for (int line = 0; line < sets.rowCount(); ++line)
            if (sets.SetName(line) == set) sets.selectRow(line);
        RunCommand(app(), Command::ChangeActiveSet);
        ASSERT_EQ(app().state.activeSet, set);
    }
};

TEST_F(WrittenClipLines, ACopysLineComesWhenItsRowIsWrittenAndOnlyOnce) {
    app().settings.soundYes = true;
    home.sound.played.clear();
    Copy("first copy");

    EXPECT_TRUE(ShownLines().empty()) << "no line before the row is written";
    EXPECT_TRUE(app().clips.entries.empty());
    EXPECT_TRUE(home.sound.played.empty());
    EXPECT_NE(controls().tray->Picture(), TrayPicture::NewClip);

    ASSERT_TRUE(WaitForTheLibrary());
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"first copy"});
    ASSERT_EQ(app().clips.entries.size(), 1u);
    EXPECT_EQ(app().clips.entries[0].key(), StoredClips("cKey").at(0).at(0));
    EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), "first copy");
    EXPECT_EQ(home.sound.played.size(), 1u);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::NewClip);
    EXPECT_EQ(TrayClips(), std::vector<std::string>{"first copy"});

    // Waiting again adds nothing; the next copy after the line is stored as well.
    app().collector.Pipeline().SettleStores();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"first copy"});
    Copy("second copy");
    ASSERT_TRUE(WaitForTheLibrary());
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"second copy", "first copy"}));
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"first copy", "second copy"}));
}

TEST_F(WrittenClipLines, ASetOpenedBeforeTheRowIsWrittenGetsNoLineAndTheOldSetListsItOnce) {
    AddSetsAndList({"work"});
    Copy("copied for the main set");
    OpenSet("work");
    ASSERT_TRUE(WaitForTheLibrary());

    EXPECT_TRUE(ShownLines().empty()) << "the clip is not in the set now open";
    EXPECT_TRUE(app().clips.entries.empty());
    EXPECT_EQ(StoredClips("cText, cSet"),
              (std::vector<std::vector<std::string>>{{"copied for the main set", names::mainSet}}));

    OpenSet(names::mainSet);
    ASSERT_TRUE(WaitForTheLibrary());
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"copied for the main set"});
}

TEST_F(WrittenClipLines, TheSetOpenedAgainBeforeTheLineComesListsTheClipOnce) {
    AddSetsAndList({"work"});
    struct Case {
        const char* what;
        bool writtenBeforeTheLoad;
    };
    const Case cases[] = {
        {"the row written before the set is read again", true},
        // Another program holds the file while the set is read: the row comes after.
        {"the row written after the set is read again", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = std::string("copied while ") + c.what;
        expected.insert(expected.begin(), text);
        {
            std::optional<ExclusiveLock> otherProgram;
            if (!c.writtenBeforeTheLoad) otherProgram.emplace(app().settings.databasePath);
            Copy(text);
            if (c.writtenBeforeTheLoad) {
                ASSERT_TRUE(WaitQuietlyForRow(text));
            }
            OpenSet("work");
            OpenSet(names::mainSet);
            EXPECT_EQ(StoredTexts().size() == expected.size(), c.writtenBeforeTheLoad);
        }
        ASSERT_TRUE(WaitForTheLibrary());
        EXPECT_EQ(ShownLines(), expected);
        EXPECT_TRUE(home.dialogs.shown.empty());
    }
}

TEST_F(WrittenClipLines, ARefusedCopyShowsTheBoxAndNoLineAndTheNextCopyIsStored) {
    ASSERT_EQ(app().sql.Execute("CREATE TRIGGER refuse BEFORE INSERT ON cTbl "
                                "WHEN NEW.cText = 'refuse me' BEGIN SELECT RAISE(ABORT, 'no'); END",
                                test::WritingConnection(app())),
              1);
    Copy("refuse me");
    ASSERT_TRUE(WaitForTheLibrary());

    EXPECT_TRUE(ShownLines().empty());
    EXPECT_TRUE(StoredTexts().empty());
    EXPECT_EQ(home.dialogs.Texts(),
              std::vector<std::string>{"Unable to finalize Database transaction: no.\r\nThe clip "
                                       "was not stored. Please notify " +
                                       std::string(names::supportAddress) + " if this goes on."});
    EXPECT_EQ(app().state.statusText, "Action Failed");

    Copy("stored normally");
    ASSERT_TRUE(WaitForTheLibrary());
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"stored normally"});
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"stored normally"});
    EXPECT_EQ(home.dialogs.shown.size(), 1u);
}

// Of a burst only the newest line is shown in the viewer, once no result waits. When the burst
// ends in a refused copy, that happens after the refusal's box, and the user may have looked at
// another clip meanwhile: the newest line must still show its own clip, not the one looked at.
TEST_F(WrittenClipLines, ABurstEndingInARefusedCopyShowsItsNewestClipAfterAnotherWasLookedAt) {
    Copy("looked at meanwhile");
    ASSERT_TRUE(WaitForTheLibrary());
    ASSERT_EQ(app().sql.Execute("CREATE TRIGGER refuse BEFORE INSERT ON cTbl "
                                "WHEN NEW.cText = 'refuse me' BEGIN SELECT RAISE(ABORT, 'no'); END",
                                test::WritingConnection(app())),
              1);
    {
        // Another program holds the file while both are copied: they are written together.
        ExclusiveLock otherProgram(app().settings.databasePath);
        Copy("newest written");
        Copy("refuse me");
    }
    ASSERT_TRUE(WaitQuietlyForRow("newest written"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!app().library.ResultsWaiting() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // One turn of the event loop: the first result's line comes, the refusal waits its turn.
    QCoreApplication::sendPostedEvents(&app().library, QEvent::MetaCall);
    ASSERT_EQ(ShownLines(), (std::vector<std::string>{"newest written", "looked at meanwhile"}));

    // The user clicks the older line, then the refusal comes.
    controls().clipList->ClearLineSelection();
    controls().clipList->SelectLine(1);
    ShowSelectedClip(app());
    ASSERT_EQ(controls().textEditor->toPlainText().toStdString(), "looked at meanwhile");
    ASSERT_TRUE(WaitForTheLibrary());

    EXPECT_EQ(home.dialogs.shown.size(), 1u) << "the refusal's box";
    EXPECT_EQ(controls().clipList->SelectedLines(), std::vector<int>{0});
    EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), "newest written");
}

TEST_F(WrittenClipLines, ABurstOfCopiesListsEveryClipInOrderWithTheNewestShown) {
    std::vector<std::string> copied;
    for (int copy = 1; copy <= 10; ++copy) {
        copied.push_back("burst copy " + std::to_string(copy));
        Copy(copied.back());
    }
    app().collector.Pipeline().SettleStores();

    EXPECT_EQ(StoredTexts(), copied) << "stored in the order copied";
    const std::vector<std::string> newestFirst(copied.rbegin(), copied.rend());
    EXPECT_EQ(ShownLines(), newestFirst);
    const std::vector<std::vector<std::string>> keys = StoredClips("cKey");
    ASSERT_EQ(app().clips.entries.size(), keys.size());
    for (std::size_t at = 0; at < keys.size(); ++at)
        EXPECT_EQ(app().clips.entries[at].key(), keys[at][0]) << "each line has its own row";
    EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), copied.back());
    EXPECT_EQ(TrayClips(), std::vector<std::string>(newestFirst.begin(), newestFirst.begin() + 8));
}

}  // namespace
}  // namespace tessaro::test
