// The requests of command-line calls as the running copy answers them: the newest clips of the
// active set from the database whatever the window shows, a clip put on the clipboard by its key
// as a double-click does, a text stored as a new clip on line 0, collecting switched, the window
// brought back, and "busy" while the program waits for the user or for long work.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

#include "MainWindowFixture.h"
#include "app/events/RemoteRequests.h"
#include "support/WritingConnection.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListing.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {
namespace {

class RemoteRequestsTest : public test::MainWindowFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        AddClipsAndLoad({{"first\tclip", " ", "Editor"},
                         {"second\nline two", "a note", "Browser"},
                         {"third", " ", "Terminal"}});
        // A clip of another set, newer than all of them.
        ASSERT_EQ(app().sql.Execute("INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, "
                                    "cSource, cNote, cText) VALUES ('2024-01-03  00:00:00', "
                                    "'elsewhere', 'N', 'N', 'N', 'Mail', ' ', 'other set')",
                                    test::WritingConnection(app())),
                  1);
    }

    RemoteFrame Ask(const std::string& word, const std::string& payload = {}) {
        return AnswerRemoteRequest(app(), {word, payload});
    }
    // Gives the first field of the first row as text, numbers included, which is why counts are
    // compared with "4" and "5". A failed query or a field that cannot be read gives an empty
    // string.
    std::string Query(const std::string& sql) {
        Recordset rows;
        std::string value;
        if (app().sql.Query(sql, app().state.database, rows)) {
            app().sql.FirstRow(rows);
            if (app().sql.FieldByIndex(0, rows) == 1) value = rows.value;
            app().sql.FreeRecordset(rows);
        }
        return value;
    }
    // The database gives out the keys, so the tests look them up by the clip's whole text, tabs
    // and line ends included.
    std::string KeyOf(const std::string& text) {
        return Query("SELECT cKey FROM cTbl WHERE cText = '" + text + "'");
    }
    // Row 0, column 0 of the model. The tests compare it with rfind(text, 0) == 0, which holds
    // when the line starts with that text.
    std::string LineZero() { return controls().clipModel->LineText(0, 0); }
};

TEST_F(RemoteRequestsTest, ListGivesTheNewestClipsOfTheActiveSetWhateverTheWindowShows) {
    // The window sorted A to Z shows "first" on top; the listing keeps the stored order.
    SortByColumn(app(), SortedList::Clips, 0);
    // The window's order must really differ from the stored one; with "third" still on top, the
    // replies below would prove nothing.
    ASSERT_EQ(LineZero().rfind("first", 0), 0u);

    const RemoteFrame two = Ask("list", "2");
    EXPECT_EQ(two.word, kReplyOk);
    // A line is key, tab, date, tab, title. The title of "second\nline two" is its first line
    // alone, so a clip with line ends still takes one line of the reply. Both clips carry the same
    // date, so the date alone cannot settle their order.
    EXPECT_EQ(two.payload, KeyOf("third") + "\t2024-01-02  03:04:05\tthird\n" +
                               KeyOf("second\nline two") + "\t2024-01-02  03:04:05\tsecond\n");

    // Ten are asked for and three come: the number is an upper limit, and the clip of the other
    // set does not fill up the rest.
    const RemoteFrame all = Ask("list", "10 json");
    ASSERT_EQ(all.word, kReplyOk);
    const QJsonArray clips =
        QJsonDocument::fromJson(QByteArray::fromStdString(all.payload)).array();
    ASSERT_EQ(clips.size(), 3);
    const QJsonObject oldest = clips[2].toObject();
    EXPECT_EQ(oldest["key"].toString().toStdString(), KeyOf("first\tclip"));
    // The tab inside the clip becomes a space in the title; in the plain form a tab separates the
    // fields.
    EXPECT_EQ(oldest["title"].toString(), QStringLiteral("first clip"));
    EXPECT_EQ(oldest["source"].toString(), QStringLiteral("Editor"));
    // A note stored as a single space means no note and is given as an empty string.
    EXPECT_EQ(oldest["note"].toString(), QString());
    EXPECT_EQ(clips[1].toObject()["note"].toString(), QStringLiteral("a note"));
    EXPECT_EQ(clips[0].toObject()["date"].toString(), QStringLiteral("2024-01-02  03:04:05"));
}

TEST_F(RemoteRequestsTest, CopyPutsTheClipOnTheClipboardAndOnTopAsADoubleClickDoes) {
    const std::string key = KeyOf("first\tclip");
    const RemoteFrame reply = Ask("copy", key);
    EXPECT_EQ(reply.word, kReplyOk);
    // Has to stop the test when nothing was written, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(home.clipboard.writes.empty());
    EXPECT_EQ(home.clipboard.writes.back().text, "first\tclip");
    EXPECT_EQ(LineZero().rfind("first", 0), 0u);
    EXPECT_EQ(app().state.currentIndex, 0);

    struct Refusal {
        std::string key;
        std::string reply;
    };
    for (const Refusal& c : std::vector<Refusal>{
             {"999", "No clip with key 999"},
             {KeyOf("other set"), "The clip " + KeyOf("other set") +
                                      " is not in the active set (it is in the set elsewhere)."}}) {
        SCOPED_TRACE(c.key);
        // Counted anew for each refusal, since the successful copy above has already written to
        // the clipboard.
        const std::size_t writes = home.clipboard.writes.size();
        const RemoteFrame refused = Ask("copy", c.key);
        EXPECT_EQ(refused.word, kReplyRefused);
        EXPECT_EQ(refused.payload, c.reply);
        EXPECT_EQ(home.clipboard.writes.size(), writes);
    }
}

TEST_F(RemoteRequestsTest, AddStoresTheTextAsANewClipOnLineZeroOnce) {
    const std::string text = "hello from cli\nsecond line";
    const RemoteFrame reply = Ask("add", text);
    ASSERT_EQ(reply.word, kReplyOk) << reply.payload;
    const std::string key = Query("SELECT max(cKey) FROM cTbl");
    EXPECT_EQ(reply.payload, "Stored as clip " + key + "\n");
    EXPECT_EQ(Query("SELECT cText FROM cTbl WHERE cKey = " + key), text);
    EXPECT_EQ(Query("SELECT cSource FROM cTbl WHERE cKey = " + key), "Tessaro command line");
    EXPECT_EQ(Query("SELECT cSet FROM cTbl WHERE cKey = " + key), app().state.activeSet);
    EXPECT_EQ(LineZero().rfind("hello from cli", 0), 0u);
    // Three loaded lines and the new one. The table holds 5 rows, as the clip of the other set is
    // counted there too.
    EXPECT_EQ(controls().clipModel->LineCount(), 4);

    // The same text again at once is a repeat, as for a copy: nothing more is stored.
    const RemoteFrame again = Ask("add", text);
    EXPECT_EQ(again.word, kReplyRefused);
    EXPECT_EQ(Query("SELECT count(*) FROM cTbl"), "5");
    EXPECT_EQ(Ask("add", "").word, kReplyRefused);
    EXPECT_EQ(Query("SELECT count(*) FROM cTbl"), "5");
}

TEST_F(RemoteRequestsTest, ToggleSwitchesCollectingAndSaysTheNewState) {
    ASSERT_EQ(app().state.collecting, 1);
    EXPECT_EQ(Ask("toggle-collecting").payload, "Collecting is off\n");
    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_EQ(Ask("toggle-collecting").payload, "Collecting is on\n");
    EXPECT_EQ(app().state.collecting, 1);
}

TEST_F(RemoteRequestsTest, ShowBringsAMinimisedWindowBack) {
    app().mainWindow->showMinimized();
    EXPECT_EQ(Ask("show").word, kReplyOk);
    EXPECT_FALSE(app().mainWindow->isMinimized());
    EXPECT_TRUE(app().mainWindow->isVisible());
}

TEST_F(RemoteRequestsTest, WhileTheProgramWaitsOrWorksEveryCommandIsBusyAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(App&)> start, end;
    };
    const std::vector<Case> cases{
        {"long work", [](App& a) { a.state.longWorkRunning = 1; },
         [](App& a) { a.state.longWorkRunning = 0; }},
        {"options window", [](App& a) { HoldOptionsWindow(a, std::make_unique<QWidget>()); },
         [](App& a) { HoldOptionsWindow(a, nullptr); }},
        {"disabled window", [](App& a) { a.mainWindow->setEnabled(false); },
         [](App& a) { a.mainWindow->setEnabled(true); }},
    };
    const std::string key = KeyOf("first\tclip");
    // The shortcut calls would act if they were let through.
    app().settings.listPaste = app().settings.topList = app().settings.reverseCase = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(app());
        for (const RemoteFrame& request : std::vector<RemoteFrame>{
                 {"list", "3"},
                 {"copy", key},
                 {"add", "new text"},
                 {"toggle-collecting", ""},
                 {"list-paste", ""},
                 {"top-list", ""},
                 {"reverse-case", ""}}) {
            const RemoteFrame reply = Ask(request.word, request.payload);
            EXPECT_EQ(reply.word, kReplyRefused) << request.word;
            EXPECT_EQ(reply.payload, "Tessaro is busy") << request.word;
        }
        c.end(app());
        EXPECT_EQ(app().state.collecting, 1);
        EXPECT_TRUE(home.clipboard.writes.empty());
        EXPECT_EQ(Query("SELECT count(*) FROM cTbl"), "4");
    }
    EXPECT_EQ(Ask("list", "1").word, kReplyOk);
    EXPECT_EQ(Ask("frobnicate").payload, "Tessaro does not know the command 'frobnicate'.");
}

TEST_F(RemoteRequestsTest, ABoxWaitingForTheUserMakesItBusy) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tessaro"), QStringLiteral("Sure?"),
                    QMessageBox::Yes | QMessageBox::No, app().mainWindow.get());
    RemoteFrame whileOpen;
    // The request arrives through the box's own event loop, as a socket's bytes would.
    QTimer::singleShot(0, &box, [&] {
        whileOpen = Ask("add", "typed while the box waits");
        box.done(QMessageBox::No);
    });
    box.exec();
    EXPECT_EQ(whileOpen.payload, "Tessaro is busy");
    EXPECT_EQ(Query("SELECT count(*) FROM cTbl"), "4");
    // The box is closed by now, so another add goes through: the refusal lasted no longer than the
    // box.
    EXPECT_EQ(Ask("add", "typed after the box").word, kReplyOk);
}

// A move, copy or trash of many clips changes their rows on the library's thread while the
// window waits; a call that selected or moved a line meanwhile would make the command mark
// other clips than the ones chosen.
TEST_F(RemoteRequestsTest, WorkOnManyRowsInTheLibraryMakesItBusy) {
    RemoteFrame whileWorking;
    std::atomic<bool> asked{false};
    QTimer::singleShot(0, app().mainWindow.get(), [&] {
        whileWorking = Ask("copy", KeyOf("first\tclip"));
        asked = true;
    });
    app().library.RunJobAndWait(
        SqlLayer::FileOf(app().state.database),
        [&asked](SqlLayer&, Connection) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!asked && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::string();
        },
        {});
    EXPECT_EQ(whileWorking.payload, "Tessaro is busy");
    EXPECT_TRUE(home.clipboard.writes.empty());
    EXPECT_EQ(Ask("copy", KeyOf("first\tclip")).word, kReplyOk);
}

}  // namespace
}  // namespace tessaro
