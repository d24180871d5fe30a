// List paste and the case reversal: what goes on the clipboard at each step, and how they switch
// collecting.

#include <QTest>

#include "ViewerFixture.h"
#include "actions/listpaste/ListPaste.h"
#include "actions/listpaste/ListPastePresses.h"
#include "app/events/Dispatch.h"
#include "app/events/RemoteRequests.h"
#include "capture/CaseReverse.h"
#include "support/WritingConnection.h"
#include "ui/indicators/PictureButton.h"

namespace tessaro::test {
namespace {

const std::string kRtfOfSecond = "{\\rtf1\\ansi {\\b second}\\par}";

class ListPasteTest : public ViewerFixture {
  protected:
    std::vector<std::string> WrittenTexts() {
        std::vector<std::string> texts;
        for (const ClipboardContent& content : home.clipboard.writes) {
            EXPECT_FALSE(content.rtf.has_value());
            EXPECT_FALSE(content.picture.has_value());
            texts.push_back(content.text.value_or("<none>"));
        }
        return texts;
    }
    std::string ListPasteCaption() { return controls().Button(ButtonId::ListPaste)->Caption(); }

    // Three clips, "first" on line 0 and on the clipboard (clicked), list paste switched on
    // with Ctrl+Alt+V.
    void StartListPasteOverThree() {
        StoreAndLoad({{"third"}, {"second"}, {"first"}});
        ShowLine(0, true);
        app().settings.listPaste = true;
        home.keys.Press(MonitoredKey::V, true, true);
        ASSERT_EQ(app().state.listPasteOn, 1);
        home.clipboard.writes.clear();
    }
    void PressPaste() { home.keys.Press(MonitoredKey::V, true, false); }
    // The editor pastes: it takes the text on offer, which is what it gets, and is done.
    std::string Paste() {
        const std::string got = Fetch(FetchedTarget::Text);
        home.clipboard.PasteEndedBy(kEditor);
        return got;
    }
    // The editor takes one target, its paste not over yet.
    std::string Fetch(FetchedTarget target) {
        return home.clipboard.FetchedBy(kEditor, target).value_or("<none>");
    }
};

TEST_F(ListPasteTest, SwitchingOnLeavesCollectingOffAndSwitchingOffComesBack) {
    StoreAndLoad({{"one"}});
    ShowLine(0, false);
    ToggleListPaste(app());
    EXPECT_EQ(app().state.listPasteOn, 1);
    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_EQ(ListPasteCaption(), "List Paste On");
    EXPECT_EQ(app().state.copyOnShow, 1);

    ToggleListPaste(app());
    EXPECT_EQ(app().state.listPasteOn, 0);
    EXPECT_EQ(app().state.collecting, 1);
    EXPECT_NE(ListPasteCaption(), "List Paste On");
}

TEST_F(ListPasteTest, SwitchingOnWhileCollectingIsOffEndsWithCollectingOnAndListPasteOff) {
    StoreAndLoad({{"one"}});
    ShowLine(0, false);
    app().collector.Monitor().ToggleCollecting();
    ASSERT_EQ(app().state.collecting, 0);
    ToggleListPaste(app());
    EXPECT_EQ(app().state.listPasteOn, 0);
    EXPECT_EQ(app().state.collecting, 1);
}

TEST_F(ListPasteTest, APictureClipOrAnEmptySetCannotStartIt) {
    ToggleListPaste(app());
    EXPECT_EQ(app().state.statusText, "Action Failed");
    StoreAndLoad({{"[Picture]", "", SolidPicture(10, 10, Qt::green)}});
    ShowLine(0, false);
    // Without this the text left by the first refusal would satisfy the next check by itself.
    app().state.statusText.clear();
    ToggleListPaste(app());
    EXPECT_EQ(app().state.statusText, "Action Failed");
    EXPECT_EQ(app().state.listPasteOn, 0);
    EXPECT_EQ(app().state.collecting, 1);
}

TEST_F(ListPasteTest, EachPasteKeyPutsTheNextLineAsPlainTextAndWrapsToTheTop) {
    StoreAndLoad({{"third"}, {"second", kRtfOfSecond}, {"first"}});
    ShowLine(0, false);
    ToggleListPaste(app());
    home.clipboard.writes.clear();

    for (int press = 0; press < 4; ++press) AdvanceListPaste(app());

    // Rich text is left out: only the plain text is pasted.
    EXPECT_EQ(WrittenTexts(), (std::vector<std::string>{"second", "third", "first", "second"}));
    EXPECT_EQ(controls().clipList->CurrentLine(), 1);
    EXPECT_EQ(controls().clipList->SelectedCount(), 1);
}

TEST_F(ListPasteTest, WithNoLineSelectedTheFirstPasteKeyPutsLineZero) {
    StoreAndLoad({{"older"}, {"newest"}});
    ShowLine(1, false);
    ToggleListPaste(app());
    controls().clipList->ClearLineSelection();
    home.clipboard.writes.clear();
    AdvanceListPaste(app());
    EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"newest"});
}

TEST_F(ListPasteTest, StartingAtTheTopPutsTheNewestClipWithAllItsFormats) {
    StoreAndLoad({{"older"}, {"newest rich", kRtfOfSecond}});
    ShowLine(1, false);
    StartListPasteAtTop(app());
    EXPECT_EQ(app().state.listPasteOn, 1);
    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_TRUE(app().settings.listPaste);
    ASSERT_FALSE(home.clipboard.writes.empty());
    EXPECT_EQ(home.clipboard.writes.back().text, std::optional<std::string>("newest rich"));
    EXPECT_EQ(home.clipboard.writes.back().rtf, std::optional<std::string>(kRtfOfSecond));
}

TEST_F(ListPasteTest, ReversingTheNewestClipIsCapturedOnlyWhenRepeatsAreAllowed) {
    struct Case {
        std::string supressDuplicates;
        std::string newest;
        std::string reversed;
        bool stored;
    };
    // Each case reverses its own text, so the first cannot make the second a repeat.
    const Case cases[] = {
        {"Y", "Hello World 42", "hELLO wORLD 42", false},
        {"N", "Other Text 7", "oTHER tEXT 7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supressDuplicates);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        StoreAndLoad({{"older"}, {c.newest}});
        app().settings.supressDuplicates = c.supressDuplicates;
        ShowLine(1, false);
        home.clipboard.writes.clear();

        ReverseCaseOfNewest(app());
        EXPECT_EQ(WrittenTexts(), std::vector<std::string>{c.reversed});
        // The change reaches the collecting monitor like another program's.
        home.viewerChain.ClipboardChanged();
        std::vector<std::string> expected = {"older", c.newest};
        if (c.stored) expected.push_back(c.reversed);
        EXPECT_EQ(StoredTexts(), expected);
    }
}

TEST_F(ListPasteTest, ReversingTestsTheClipThatWasCurrentBefore) {
    StoreAndLoad({{"Text"}, {"[Picture]", "", SolidPicture(10, 10, Qt::green)}});
    ShowLine(0, false);  // the picture
    ReverseCaseOfNewest(app());
    EXPECT_EQ(app().state.statusText, "Action Failed");
    EXPECT_TRUE(home.clipboard.writes.empty());
}

TEST_F(ListPasteTest, GlobalShortcutsFollowTheirSettings) {
    StoreAndLoad({{"older"}, {"Newest"}});
    ShowLine(1, false);
    struct Case {
        const char* name;
        bool topList, reverseCase, listPaste;
        MonitoredKey key;
        bool ctrl, alt;
        int listPasteOn, collecting;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"T without TopList", false, true, true, MonitoredKey::T, true, true, 0, 1, {}},
        {"T with TopList", true, false, false, MonitoredKey::T, true, true, 1, 0, {"Newest"}},
        {"T without Alt", true, false, false, MonitoredKey::T, true, false, 0, 1, {}},
        {"R without ReverseCase", true, false, true, MonitoredKey::R, true, true, 0, 1, {}},
        {"R with ReverseCase", false, true, false, MonitoredKey::R, true, true, 0, 1, {"nEWEST"}},
        {"Ctrl+Alt+V with ListPaste", false, false, true, MonitoredKey::V, true, true, 1, 0, {}},
        {"Ctrl+Alt+V without ListPaste",
         false,
         false,
         false,
         MonitoredKey::V,
         true,
         true,
         0,
         1,
         {}},
        {"Ctrl+V without list paste running",
         false,
         false,
         true,
         MonitoredKey::V,
         true,
         false,
         0,
         1,
         {}},
        {"V alone", false, false, true, MonitoredKey::V, false, false, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (app().state.listPasteOn == 1) ToggleListPaste(app());
        if (app().state.collecting == 0) app().collector.Monitor().ToggleCollecting();
        ShowLine(1, false);
        home.clipboard.writes.clear();
        app().settings.topList = c.topList;
        app().settings.reverseCase = c.reverseCase;
        app().settings.listPaste = c.listPaste;
        home.keys.Press(c.key, c.ctrl, c.alt);
        EXPECT_EQ(app().state.listPasteOn, c.listPasteOn);
        EXPECT_EQ(app().state.collecting, c.collecting);
        std::vector<std::string> written;
        for (const ClipboardContent& content : home.clipboard.writes)
            written.push_back(content.text.value_or("<none>"));
        EXPECT_EQ(written, c.written);
    }
}

// A desktop without global keys reaches the shortcuts through command-line calls: each call
// does what its key does, option by option, and says so.
TEST_F(ListPasteTest, EachShortcutCallDoesWhatItsKeyDoes) {
    StoreAndLoad({{"older"}, {"Newest"}});
    struct Case {
        const char* word;
        MonitoredKey key;
        bool Settings::*option;
        bool enabled;
        bool running;  // list paste runs before
        RemoteFrame reply;
    };
    const RemoteFrame on{kReplyOk, "List paste is on\n"};
    const RemoteFrame off{kReplyOk, "List paste is off\n"};
    const auto notEnabled = [](const char* key) {
        return RemoteFrame{kReplyRefused, std::string(key) + " is not enabled in Tessaro Options."};
    };
    const Case cases[] = {
        {"list-paste", MonitoredKey::V, &Settings::listPaste, true, false, on},
        {"list-paste", MonitoredKey::V, &Settings::listPaste, true, true, off},
        {"list-paste", MonitoredKey::V, &Settings::listPaste, false, true, off},
        {"list-paste", MonitoredKey::V, &Settings::listPaste, false, false,
         notEnabled("Ctrl+Alt+V")},
        {"top-list", MonitoredKey::T, &Settings::topList, true, false, on},
        {"top-list", MonitoredKey::T, &Settings::topList, false, false, notEnabled("Ctrl+Alt+T")},
        {"reverse-case", MonitoredKey::R, &Settings::reverseCase, true, false, {kReplyOk, ""}},
        {"reverse-case", MonitoredKey::R, &Settings::reverseCase, false, false,
         notEnabled("Ctrl+Alt+R")},
    };
    using Outcome = std::tuple<int, int, bool, std::vector<std::string>>;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.enabled ? " enabled" : " not enabled") +
                     (c.running ? ", list paste running" : ""));
        const auto prepare = [&] {
            if (app().state.listPasteOn == 1) ToggleListPaste(app());
            if (app().state.collecting == 0) app().collector.Monitor().ToggleCollecting();
            ShowLine(1, false);
            app().settings.listPaste = app().settings.topList = app().settings.reverseCase = false;
            if (c.running) ToggleListPaste(app());
            app().settings.*c.option = c.enabled;
            home.clipboard.writes.clear();
        };
        const auto outcome = [&] {
            std::vector<std::string> written;
            for (const ClipboardContent& content : home.clipboard.writes)
                written.push_back(content.text.value_or("<none>"));
            return Outcome{app().state.listPasteOn, app().state.collecting,
                           app().settings.listPaste, written};
        };
        prepare();
        const Outcome untouched = outcome();
        home.keys.Press(c.key, true, true);
        const Outcome byKey = outcome();
        prepare();
        const RemoteFrame reply = AnswerRemoteRequest(app(), {c.word, {}});
        EXPECT_EQ(outcome(), byKey);
        EXPECT_EQ(reply.word, c.reply.word);
        EXPECT_EQ(reply.payload, c.reply.payload);
        // Only a refused call leaves everything as it was.
        EXPECT_EQ(byKey == untouched, c.reply.word == kReplyRefused);
    }
}

TEST_F(ListPasteTest, CtrlVAdvancesOnlyWhileListPasteRuns) {
    StoreAndLoad({{"b"}, {"a"}});
    ShowLine(0, true);
    app().settings.listPaste = false;
    ToggleListPaste(app());
    home.clipboard.writes.clear();
    // List paste running is enough, even with the setting off.
    for (int press = 0; press < 2; ++press) {
        PressPaste();
        Paste();
    }
    EXPECT_EQ(WrittenTexts(), (std::vector<std::string>{"b", "a"}));
}

// After the paste the list has put "second" on the clipboard itself. That write is not stored
// again, and once collecting is back two copies in a row both have to arrive, so nothing may be
// left waiting that swallows the first of them.
TEST_F(ListPasteTest, EndingListPasteAfterAPasteCapturesTheNextCopies) {
    StartListPasteOverThree();
    PressPaste();
    EXPECT_EQ(Paste(), "first");
    home.keys.Press(MonitoredKey::V, true, true);
    ASSERT_EQ(app().state.listPasteOn, 0);
    ASSERT_EQ(app().state.collecting, 1);

    Copy("copied in the editor");
    Copy("copied again");
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"third", "second", "first",
                                                       "copied in the editor", "copied again"}));
}

// What list paste offered is no capture: once it has ended, a copy of that very text in another
// program is a new clip, whether list paste put it up after a paste or at its start.
TEST_F(ListPasteTest, ACopyOfTheTextListPasteOfferedLastIsStoredOnceItHasEnded) {
    struct Case {
        const char* name;
        bool atTop;  // started with Ctrl+Alt+T, else with Ctrl+Alt+V and advanced by one paste
        std::string offered;
    };
    const Case cases[] = {
        {"offered after a paste", false, "second"},
        {"offered at the start at the top", true, "first"},
    };
    app().settings.listPaste = app().settings.topList = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        StoreAndLoad({{"third"}, {"second"}, {"first"}});
        ShowLine(2, false);
        if (c.atTop) {
            home.keys.Press(MonitoredKey::T, true, true);
        } else {
            ShowLine(0, true);
            home.keys.Press(MonitoredKey::V, true, true);
            PressPaste();
            Paste();
        }
        ASSERT_EQ(app().state.listPasteOn, 1);
        ASSERT_EQ(home.clipboard.writes.back().text, std::optional<std::string>(c.offered));
        home.keys.Press(MonitoredKey::V, true, true);
        ASSERT_EQ(app().state.listPasteOn, 0);

        Copy(c.offered);
        EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"third", "second", "first", c.offered}));
    }
}

// At the press the editor has not taken its text yet. Writing "second" at that moment would make
// it paste "second" instead of "first", so the press only waits and the fetch moves the list.
TEST_F(ListPasteTest, TheListMovesOnWhenThePasteHasTakenItsClipNotAtThePress) {
    StartListPasteOverThree();
    PressPaste();
    EXPECT_TRUE(home.clipboard.writes.empty());
    EXPECT_EQ(Paste(), "first");
    EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"second"});
    EXPECT_EQ(controls().clipList->CurrentLine(), 1);
    PressPaste();
    EXPECT_EQ(Paste(), "second");
    EXPECT_EQ(WrittenTexts(), (std::vector<std::string>{"second", "third"}));
}

TEST_F(ListPasteTest, FetchesThatAreNoPasteOfAPressDoNotMoveTheList) {
    struct Case {
        const char* name;
        bool pressedFirst;
        FetchedTarget target;
        bool endsAfterThePress;
    };
    const Case cases[] = {
        {"the list of targets after a press", true, FetchedTarget::List, false},
        {"text with no press (a clipboard manager)", false, FetchedTarget::Text, false},
        {"the end of a read from before the press", false, FetchedTarget::Text, true},
    };
    constexpr WindowId kManager = 0x900;
    StartListPasteOverThree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pressedFirst) PressPaste();
        home.clipboard.FetchedBy(kManager, c.target);
        if (!c.pressedFirst) PressPaste();
        if (c.endsAfterThePress) home.clipboard.PasteEndedBy(kManager);
        EXPECT_TRUE(home.clipboard.writes.empty());
        // What the editor pastes next is still the first clip.
        EXPECT_EQ(Paste(), "first");
        EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"second"});
        // Back to the start for the next case: off, then on again at line 0.
        home.keys.Press(MonitoredKey::V, true, true);
        ShowLine(0, true);
        home.keys.Press(MonitoredKey::V, true, true);
        home.clipboard.writes.clear();
    }
}

TEST_F(ListPasteTest, WhereNoKeyIsSeenEachPasteTheOwnerReportsMovesTheListOnce) {
    StartListPasteOverThree();
    // The last argument marks the fetch as a paste reported by the owner itself, and this alone
    // moves the list. Without it a fetch needs a waiting press.
    const auto pasteReported = [this] {
        return home.clipboard.FetchedBy(kEditor, FetchedTarget::Text, 0, true).value_or("<none>");
    };
    // No key press at all: the reports alone move the list, wrapping to the top.
    EXPECT_EQ(pasteReported(), "first");
    EXPECT_EQ(pasteReported(), "second");
    // A fetch that the owner does not call a paste (a clipboard manager's copy) moves nothing.
    EXPECT_EQ(Paste(), "third");
    EXPECT_EQ(pasteReported(), "third");
    EXPECT_EQ(WrittenTexts(), (std::vector<std::string>{"second", "third", "first"}));
    // Once list paste is off, a reported paste is only a paste.
    home.keys.Press(MonitoredKey::V, true, true);
    ASSERT_EQ(app().state.listPasteOn, 0);
    home.clipboard.writes.clear();
    pasteReported();
    EXPECT_TRUE(home.clipboard.writes.empty());
}

// A program may read one paste in several requests; each of them gets the clip that was up for
// its press, and the list moves on once, when the owner says the paste is over. A second press
// waiting meanwhile is answered by the next paste, not by this one's second read.
TEST_F(ListPasteTest, APasteReadInSeveralRequestsGetsOneClipAndMovesTheListOnceItIsOver) {
    using Target = FetchedTarget;
    struct Case {
        const char* name;
        std::vector<Target> requests;
    };
    std::vector<Target> chromium = {Target::List, Target::Text};
    chromium.insert(chromium.end(), 10, Target::List);
    chromium.push_back(Target::Text);
    chromium.insert(chromium.end(), 3, Target::List);
    const Case cases[] = {
        {"an editor: the targets, then the text", {Target::List, Target::Text}},
        {"Chromium: the text twice, between lists of targets", chromium},
        {"a browser: the rich text, then the text", {Target::RichText, Target::Text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartListPasteOverThree();
        PressPaste();
        PressPaste();
        const std::string clips[] = {"first", "second"};
        for (const std::string& clip : clips) {
            const std::vector<std::string> writtenBefore = WrittenTexts();
            for (Target target : c.requests) {
                const std::string got = Fetch(target);
                if (target == Target::Text) {
                    EXPECT_EQ(got, clip);
                }
            }
            EXPECT_EQ(WrittenTexts(), writtenBefore);
            home.clipboard.PasteEndedBy(kEditor, Target::Text);
        }
        EXPECT_EQ(WrittenTexts(), (std::vector<std::string>{"second", "third"}));
        home.keys.Press(MonitoredKey::V, true, true);
        ASSERT_EQ(app().state.listPasteOn, 0);
    }
}

TEST_F(ListPasteTest, ABrowsersPasteOfTheHtmlAndTheTextOfARichClipMovesTheListOnce) {
    StoreAndLoad({{"older"}, {"newest rich", kRtfOfSecond}});
    ShowLine(1, false);
    StartListPasteAtTop(app());
    ASSERT_FALSE(home.clipboard.writes.empty());
    ASSERT_TRUE(home.clipboard.writes.back().html.has_value());
    home.clipboard.writes.clear();
    // A browser takes the HTML and then the text.
    PressPaste();
    Fetch(FetchedTarget::RichText);
    EXPECT_EQ(Fetch(FetchedTarget::Text), "newest rich");
    EXPECT_TRUE(home.clipboard.writes.empty());
    home.clipboard.PasteEndedBy(kEditor);
    EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"older"});
}

// The key press and the paste it makes come by different ways; under load the paste's request
// may arrive first. It is still that press's paste, and the list moves on once for it.
TEST_F(ListPasteTest, APasteThatOvertakesTheReportOfItsKeyPressAnswersThatPress) {
    StartListPasteOverThree();
    home.keys.Queue(MonitoredKey::V, true, false);
    EXPECT_EQ(Fetch(FetchedTarget::Text), "first");
    home.clipboard.PasteEndedBy(kEditor);
    EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"second"});
    PressPaste();
    EXPECT_EQ(Paste(), "second");
    EXPECT_EQ(WrittenTexts(), (std::vector<std::string>{"second", "third"}));
}

// The grace time is for a press whose paste never comes; one that has begun goes on as long as
// its program needs.
TEST_F(ListPasteTest, APasteUnderWayIsNotCutShortByTheGraceTime) {
    StartListPasteOverThree();
    PressPaste();
    EXPECT_EQ(Fetch(FetchedTarget::Text), "first");
    EXPECT_FALSE(QTest::qWaitFor([this] { return !home.clipboard.writes.empty(); },
                                 2 * ListPastePresses::kGraceMs));
    home.clipboard.PasteEndedBy(kEditor);
    EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"second"});
}

TEST_F(ListPasteTest, APressWhosePasteFetchesNothingMovesTheListAfterTheGraceTime) {
    StartListPasteOverThree();
    PressPaste();
    EXPECT_TRUE(home.clipboard.writes.empty());
    // Keeps the event loop running, so that a timed move can happen, and returns as soon as there
    // is a write. The 10000 milliseconds are only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !home.clipboard.writes.empty(); }, 10000));
    EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"second"});
    // A late fetch is answered by no second move.
    Paste();
    EXPECT_EQ(WrittenTexts(), std::vector<std::string>{"second"});
}

TEST_F(ListPasteTest, FastPressesEachPasteTheClipPutUpForThem) {
    StartListPasteOverThree();
    for (int press = 0; press < 4; ++press) PressPaste();
    EXPECT_TRUE(home.clipboard.writes.empty());
    std::vector<std::string> pasted;
    for (int paste = 0; paste < 4; ++paste) pasted.push_back(Paste());
    // Each fetch gets the current text before the move, so the pasted texts are the written ones
    // one step behind, starting with the clicked "first".
    EXPECT_EQ(pasted, (std::vector<std::string>{"first", "second", "third", "first"}));
    EXPECT_EQ(WrittenTexts(), (std::vector<std::string>{"second", "third", "first", "second"}));
}

TEST(ReverseCase, SwapsOnlyAsciiLetters) {
    struct Case {
        std::string text;
        std::string reversed;
    };
    // In "Grüße" only G, r and e change: in UTF-8 the bytes of ü and ß are all above 0x7F, outside
    // the range of the ASCII letters. Line ends, digits and brackets stay as they are.
    const Case cases[] = {
        {"Hello World 42", "hELLO wORLD 42"},
        {"Grüße ÄÖ", "gRüßE ÄÖ"},
        {"line\r\nBREAK\t[x]_{Z}", "LINE\r\nbreak\t[X]_{z}"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReverseCase(c.text), c.reversed);
        EXPECT_EQ(ReverseCase(c.text).size(), c.text.size());
    }
}

// A reversal's write may be captured, unlike a clip put back on the clipboard. Here its notice
// comes while collecting is off, and that permission must not last until the later click, or
// "older" would be stored as a third clip.
TEST_F(ListPasteTest, AReversalWhileCollectingIsOffLetsNoLaterOwnWriteBeStored) {
    StoreAndLoad({{"older"}, {"Newest"}});
    app().settings.reverseCase = true;
    // Allows repeats, so "older" could be stored a second time; only its being the program's own
    // write keeps it out.
    app().settings.supressDuplicates = "N";
    ShowLine(1, false);
    Dispatch(app(), Command::ToggleCollecting);    // off
    home.keys.Press(MonitoredKey::R, true, true);  // Ctrl+Alt+R
    // The desktop's notice of the write comes while nobody listens.
    home.viewerChain.ClipboardChanged();
    Dispatch(app(), Command::ToggleCollecting);  // on again

    ShowLine(1, true);  // "older" goes back on the clipboard
    home.viewerChain.ClipboardChanged();
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"older", "Newest"}));
}

}  // namespace
}  // namespace tessaro::test
