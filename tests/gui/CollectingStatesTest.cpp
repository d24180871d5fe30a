// Collecting and the clipboard viewer chain: joining, leaving and repairing, the chain messages,
// passing every notification on, the hijack and loop states, the tray icon and the tray menu.
#include <QLabel>
#include <algorithm>
#include <functional>
#include <optional>

#include "CaptureFixture.h"
#include "app/AppActivation.h"
#include "app/lifecycle/ExitRoutine.h"
#include "base/Palette.h"
#include "support/WritingConnection.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListModel.h"

namespace tessaro::test {
namespace {

using CollectingStates = CaptureFixture;

// Drives Tessaro as one link of a clipboard viewer chain, with a simulated viewer behind it. A
// copy changes the clipboard and notifies the first viewer; Tessaro may store a clip and passes
// the notification on, and the tests compare the stored texts, the other viewer's count and the
// tray. Toggling collecting joins or leaves the chain, while a repair joins it whatever the
// collecting state. Runs of repeats switch collecting off by themselves. State carries over
// between the steps of a loop, so many checks compare with counts taken just before an action.
const QString kWaiting = QStringLiteral("Tessaro\u2122 Waiting");
const QString kActive = QStringLiteral("Tessaro\u2122 Active");
// Has no trademark sign, unlike the two tooltips above; the tests compare the whole string.
const QString kNotActive = QStringLiteral("Tessaro Not Active");

TEST_F(CollectingStates, StartingUpJoinsTheChainWithoutCapturingOrPassingOn) {
    EXPECT_EQ(home.viewerChain.FirstViewer(), TestApp::kMainWindow);
    EXPECT_EQ(app().collector.Monitor().State().nextViewer, otherViewer.Window());
    // Joining brings Tessaro a notification of its own. Had it been passed on, the count here
    // would be 2.
    EXPECT_EQ(otherViewer.notifications, 1) << "only its own join";
    EXPECT_TRUE(StoredTexts().empty());
    // Suppression has to be back at 0 once the join is over, or the copy below would not be
    // stored.
    EXPECT_EQ(app().state.captureSuppressed, 0);

    Copy("first copy after the start");
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"first copy after the start"});
    EXPECT_EQ(otherViewer.notifications, 2);
}

TEST_F(CollectingStates, SwitchingCollectingOnOrRepairingTheChainCapturesNothingFromTheJoin) {
    struct Case {
        const char* name;
        bool repair;  // else collecting is switched on
    };
    int number = 0;
    for (const Case& c : {Case{"switched on", false}, Case{"repaired", true}}) {
        // Both rounds begin with collecting on, because the first one ends that way, so this
        // toggle leaves the chain each time.
        app().collector.Monitor().ToggleCollecting();
        ASSERT_EQ(app().state.collecting, 0);
        EXPECT_EQ(home.viewerChain.FirstViewer(), otherViewer.Window()) << c.name;
        // A text not seen before, so that a capture made by the join would add a clip and could
        // not hide as a dropped repeat.
        const std::string whileOff = "copied while off " + std::to_string(++number);
        Copy(whileOff);
        // A repair happens while collecting is on; the text copied while off is still there.
        if (c.repair) app().collector.Monitor().ToggleCollecting();
        // Taken after the extra toggle of the repair case, so the counts below cover only the one
        // join under test.
        const int passedOn = otherViewer.notifications;
        const std::size_t stored = StoredTexts().size();

        if (c.repair)
            app().collector.Monitor().RepairViewerChain();
        else
            app().collector.Monitor().ToggleCollecting();
        EXPECT_EQ(app().state.collecting, 1) << c.name;
        EXPECT_EQ(home.viewerChain.FirstViewer(), TestApp::kMainWindow) << c.name;
        EXPECT_EQ(app().collector.Monitor().State().nextViewer, otherViewer.Window()) << c.name;
        EXPECT_EQ(otherViewer.notifications, passedOn) << c.name << ": the join is not passed on";
        EXPECT_EQ(StoredTexts().size(), stored) << c.name << ": the join is not captured";

        const std::string next = "next copy " + std::to_string(number);
        Copy(next);
        EXPECT_EQ(StoredTexts().back(), next) << c.name;
        EXPECT_EQ(StoredTexts().size(), stored + 1) << c.name;
        EXPECT_EQ(otherViewer.notifications, passedOn + 1) << c.name;
    }
}

TEST_F(CollectingStates, SwitchingOffLeavesTheChainAndShowsNotActive) {
    app().collector.Monitor().ToggleCollecting();

    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_EQ(home.viewerChain.FirstViewer(), otherViewer.Window());
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Off);
    EXPECT_EQ(controls().tray->Tooltip(), kNotActive);
    Copy("copied while not collecting");
    EXPECT_TRUE(StoredTexts().empty());
    // One notification from the viewer's own join and one from this copy, which reaches it
    // directly now that Tessaro has left.
    EXPECT_EQ(otherViewer.notifications, 2);

    app().collector.Monitor().ToggleCollecting();
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Normal);
    EXPECT_EQ(controls().tray->Tooltip(), kWaiting);
}

TEST_F(CollectingStates, RepairingWhileOffPassesNotificationsOnWithoutCapture) {
    app().collector.Monitor().ToggleCollecting();
    app().collector.Monitor().RepairViewerChain();
    // Being in the chain and collecting are separate states: the repair puts Tessaro first again
    // while collecting stays at 0. It must then hand notifications on but store nothing.
    ASSERT_EQ(home.viewerChain.FirstViewer(), TestApp::kMainWindow);
    const int passedOn = otherViewer.notifications;

    Copy("copied after a repair while off");

    EXPECT_TRUE(StoredTexts().empty());
    EXPECT_EQ(otherViewer.notifications, passedOn + 1);
    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Off);
}

TEST_F(CollectingStates, AChainMessageAboutTheNextViewerReplacesItOthersArePassedOn) {
    // The chain becomes Tessaro, then `newer`, then the other viewer.
    SimulatedOtherViewer newer{home.viewerChain, 0x202};
    // A viewer joins at the front, so Tessaro has to step out, let `newer` join and come back in
    // to end up ahead of it.
    app().collector.Monitor().ToggleCollecting();
    newer.Join();
    app().collector.Monitor().ToggleCollecting();
    ASSERT_EQ(app().collector.Monitor().State().nextViewer, newer.Window());
    using Message = std::vector<WindowId>;
    const auto messages = [this] {
        std::vector<Message> sent;
        // Flattened to receiver, viewer removed and viewer after it, so that a whole exchange can
        // be compared at once, order included.
        for (const auto& message : home.viewerChain.chainMessages)
            sent.push_back({message.to, message.removed, message.after});
        return sent;
    };

    // A viewer further down leaves: Tessaro passes the message on to the one after it.
    otherViewer.Leave();
    // Tessaro hears that 0x201 leaves with 0 after it. Its own next viewer is 0x202, so the
    // message is not about its link and goes on to 0x202, which then takes 0 as its next.
    EXPECT_EQ(messages(),
              (std::vector<Message>{{TestApp::kMainWindow, 0x201, 0}, {0x202, 0x201, 0}}));
    EXPECT_EQ(newer.NextViewer(), 0u);

    // The viewer after Tessaro leaves: Tessaro takes the one after it and tells nobody.
    home.viewerChain.chainMessages.clear();
    // This time the viewer removed is Tessaro's own next one, so it takes over the 0 from the
    // message and the exchange ends after one entry.
    newer.Leave();
    EXPECT_EQ(messages(), (std::vector<Message>{{TestApp::kMainWindow, 0x202, 0}}));
    EXPECT_EQ(app().collector.Monitor().State().nextViewer, 0u);

    const int newerHeard = newer.notifications;
    // With no viewer behind it Tessaro must still capture, and must not notify the window it has
    // dropped.
    Copy("copied after both left");
    EXPECT_EQ(newer.notifications, newerHeard);
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"copied after both left"});
}

TEST_F(CollectingStates, EveryNotificationIsPassedOnExactlyOnce) {
    constexpr WindowId kVault = 0x600;
    AddProgramWindow(kVault, "Passwords - Vault", 60, "/usr/bin/KeePassXC");
    // Texts count as the same when their first 1000 characters agree. The two copies made from
    // this differ only in character 1001, so the second adds no clip.
    const std::string common(1000, 'p');
    struct Case {
        const char* name;
        std::function<void()> change;
        // How many clips the change adds; the notification is expected to be passed on once
        // whatever this number is.
        int stored;
    };
    // The order matters: the second case repeats the text of the first, and the fourth the
    // beginning stored by the third.
    const std::vector<Case> cases = {
        {"a new text", [&] { Copy("new text"); }, 1},
        {"the same text again", [&] { Copy("new text"); }, 0},
        {"a first 1000-character beginning", [&] { Copy(common + "1"); }, 1},
        {"the same beginning", [&] { Copy(common + "2"); }, 0},
        {"an excluded program",
         [&] {
             // Matches the program behind kVault, whose path is /usr/bin/KeePassXC. The copy is
             // not stored, but the viewers behind still have to hear of it.
             app().settings.omitFrom = "KeePassXC";
             Copy("password", kVault);
         },
         0},
        {"an owner that does not answer",
         [&] {
             home.clipboard.Clear(kEditor);
             home.clipboard.silent = true;
             home.viewerChain.ClipboardChanged();
         },
         0},
        {"a picture",
         [&] {
             home.clipboard.Clear(kEditor);
             QImage picture(4, 4, QImage::Format_RGB32);
             picture.fill(Qt::red);
             home.clipboard.SetPicture(picture);
             home.viewerChain.ClipboardChanged();
         },
         1},
        {"text offered but not handed over",
         [&] {
             home.clipboard.Clear(kEditor);
             home.clipboard.SetText("withheld");
             home.clipboard.refused.insert(ClipboardFormat::Text);
             home.viewerChain.ClipboardChanged();
         },
         0},
        {"Tessaro's own write",
         [&] {
             home.clipboard.Clear(TestApp::kMainWindow);
             home.clipboard.SetText("written by Tessaro");
             // Marks the content as Tessaro's own, which keeps it from being stored although its
             // text is new.
             home.clipboard.ownedByThisProgram = true;
             home.viewerChain.ClipboardChanged();
         },
         0},
        {"a write while captures are suppressed",
         [&] {
             app().state.captureSuppressed = 1;
             Copy("while suppressed");
         },
         0},
        {"rich text that cannot be read",
         [&] {
             app().settings.saveHtml = true;
             home.clipboard.Clear(kEditor);
             home.clipboard.SetText("with failing rich text");
             home.clipboard.SetRichText("{\\rtf1 x}");
             // Only the rich text is refused. The plain text can still be read, so a clip is
             // stored all the same.
             home.clipboard.refused.insert(ClipboardFormat::RichText);
             home.viewerChain.ClipboardChanged();
         },
         1},
        {"a combined capture",
         [&] {
             // Stays the last case: the reset at the end of the loop does not put combineMode
             // back, so a case placed after it would run combined.
             app().state.combineMode = 1;
             Copy("combined");
         },
         1},
    };
    for (const Case& c : cases) {
        const int passedOn = otherViewer.notifications;
        const int passOnCalls = home.clipboardMonitor.passOns;
        const std::size_t stored = StoredTexts().size();

        c.change();

        // The change is counted at both ends, as received by the other viewer and as sent through
        // the monitor, and each count must rise by exactly one.
        EXPECT_EQ(otherViewer.notifications, passedOn + 1) << c.name;
        EXPECT_EQ(home.clipboardMonitor.passOns, passOnCalls + 1) << c.name;
        EXPECT_EQ(StoredTexts().size(), stored + static_cast<std::size_t>(c.stored)) << c.name;
        EXPECT_EQ(app().state.collecting, 1) << c.name;
        // Puts back what the cases changed, so that a refusal, an exclusion or a suppression does
        // not reach into the next one.
        home.clipboard.silent = false;
        home.clipboard.refused.clear();
        home.clipboard.ownedByThisProgram = false;
        app().settings.omitFrom.clear();
        app().settings.saveHtml = false;
        app().state.captureSuppressed = 0;
    }
}

TEST_F(CollectingStates, ThirtyRewritesOfOneTextAreAHijackOnlyWithDuplicatesSuppressed) {
    // "N" has to come first, because the "Y" round ends with collecting off and out of the chain.
    for (const std::string setting : {"N", "Y"}) {
        app().settings.supressDuplicates = setting;
        const std::string text = "rewritten by a clipboard tool, " + setting;
        const std::size_t stored = StoredTexts().size();
        Copy(text);
        // One copy that stores the text and 29 rewrites make 30 copies so far. The copy after the
        // check is the 30th rewrite, the one that counts as a hijack.
        for (int rewrite = 1; rewrite < 30; ++rewrite) Copy(text);
        ASSERT_EQ(app().state.collecting, 1) << setting << ": 29 rewrites are no hijack";
        const int passedOn = otherViewer.notifications;

        Copy(text);

        // Repeats are dropped under both settings, so just the first copy is stored; the setting
        // decides only whether the run counts as a hijack.
        EXPECT_EQ(StoredTexts().size(), stored + 1) << setting;
        // Even the copy that trips the hijack is passed on, before or despite Tessaro leaving the
        // chain.
        EXPECT_EQ(otherViewer.notifications, passedOn + 1) << setting;
        if (setting == "N") {
            EXPECT_EQ(app().state.collecting, 1);
            EXPECT_EQ(home.viewerChain.FirstViewer(), TestApp::kMainWindow);
            continue;
        }
        EXPECT_EQ(app().state.collecting, 0);
        EXPECT_EQ(app().state.statusText, "Clipboard Hijack");
        EXPECT_EQ(app().state.statusBack, palette::colourRed);
        EXPECT_EQ(app().state.statusFore, palette::colourWhite);
        EXPECT_EQ(controls().tray->Picture(), TrayPicture::Off);
        EXPECT_EQ(controls().tray->Tooltip(), kNotActive);
        // Position 2 is the collecting item, after the items that show the window and exit.
        EXPECT_EQ(TrayMenuTexts().at(2), "Turn on clip collecting");
        EXPECT_EQ(controls().collectingIndicator->text(), QStringLiteral("Inactive"));
        EXPECT_EQ(home.viewerChain.FirstViewer(), otherViewer.Window()) << "left the chain";
        Copy("copied after the hijack");
        EXPECT_EQ(StoredTexts().size(), stored + 1);
    }
}

// Copies made while Tessaro is busy, as on the X server: each takes the clipboard and queues
// its owner notice; the notices are delivered later, in order.
class QueuedCopies : public CollectingStates {
  protected:
    void CopyQueued(const std::string& text, WindowId owner) {
        home.clipboard.Clear(owner);
        home.clipboard.SetText(text);
        // Braces evaluate from left to right, so both time fields get the same new value: 1001 for
        // the first copy, 1002 for the next.
        home.clipboardMonitor.QueueOwnerNotice({owner, ++claimTime_, claimTime_});
    }
    long TextReads() const {
        // Counts only reads of the text format; reads of other formats are in the same list and
        // would blur the number.
        return std::count(home.clipboard.reads.begin(), home.clipboard.reads.end(),
                          std::optional<ClipboardFormat>(ClipboardFormat::Text));
    }

  private:
    // Rises with each queued copy, so a later notice carries a later time even when the owner is
    // the same.
    unsigned long claimTime_ = 1000;
};

TEST_F(QueuedCopies, ABurstIsReadOnceForItsLastContentAndCollectingStaysOn) {
    app().settings.supressDuplicates = "Y";
    const std::vector<std::string> stored = StoredTexts();
    const long reads = TextReads();
    // The 300 copies come from 300 different owners, 0x1001 to 0x112C, and are ten times as many
    // as the 30 rewrites that make a hijack. The notices are held back until DeliverQueued.
    for (int copy = 1; copy <= 300; ++copy)
        CopyQueued("burst copy " + std::to_string(copy), 0x1000 + copy);

    home.clipboardMonitor.DeliverQueued();

    // When the notices arrive the clipboard holds only "burst copy 300", so one read is enough and
    // the earlier 299 texts are not stored.
    EXPECT_EQ(TextReads(), reads + 1);
    std::vector<std::string> expected = stored;
    expected.push_back("burst copy 300");
    EXPECT_EQ(StoredTexts(), expected);
    EXPECT_EQ(app().state.collecting, 1);
    EXPECT_NE(app().state.statusText, "Clipboard Hijack");
    Copy("copied after the burst");
    EXPECT_EQ(StoredTexts().back(), "copied after the burst");
}

TEST_F(QueuedCopies, OneProgramRewritingItsTextIsStillAHijackWhenItsRewritesQueueUp) {
    app().settings.supressDuplicates = "Y";
    // Each round the program rewrites the text three times while Tessaro reads: one read per
    // round, the first stores it, every later one is a repeat, and the 30th repeat is a hijack.
    const auto round = [this] {
        for (int rewrite = 0; rewrite < 3; ++rewrite) CopyQueued("Buy now!", 0x900);
        home.clipboardMonitor.DeliverQueued();
    };
    // Thirty rounds queue 90 notices but cause 30 reads: one that stores and 29 repeats. If
    // notices were counted instead, the 30th repeat would already fall in round 11 and the check
    // below would fail.
    for (int read = 1; read <= 30; ++read) round();
    EXPECT_EQ(app().state.collecting, 1) << "29 repeats are no hijack";

    round();

    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_EQ(app().state.statusText, "Clipboard Hijack");
}

TEST_F(CollectingStates, TwentyDuplicatesInARowAreALoopThatSwitchesCollectingOffAndRaises) {
    // Minimized on purpose, so that the check further down can tell whether the loop brought the
    // window back.
    app().mainWindow->showMinimized();
    const std::string common(1000, 'l');
    // Copy 0 is stored; copies 1 to 20 share its first 1000 characters and are duplicates.
    // Collecting is checked before each copy, so it must last until the 20th duplicate and no
    // longer.
    for (int copy = 0; copy <= 20; ++copy) {
        ASSERT_EQ(app().state.collecting, 1) << "after " << copy << " copies";
        Copy(common + std::to_string(copy));
    }

    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_EQ(home.viewerChain.FirstViewer(), otherViewer.Window());
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Off);
    EXPECT_EQ(controls().tray->Tooltip(), kNotActive);
    EXPECT_EQ(controls().collectingIndicator->text(), QStringLiteral("Inactive"));
    EXPECT_FALSE(app().mainWindow->isMinimized());
    // The window comes back without a dialog, so nothing waits for an answer.
    EXPECT_TRUE(home.dialogs.shown.empty());
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{common + "0"});
    // One notification from the viewer's own join and 21 from the copies, the last of which still
    // gets through as collecting goes off.
    EXPECT_EQ(otherViewer.notifications, 22);
}

// The clipboard's reader decides each read on its own thread from what it was last told: every
// way collecting stops or starts reaches it before the next copy, whatever the GUI thread is busy
// with then.
TEST_F(CollectingStates, TheReaderIsToldAtOnceWhenCollectingStopsOrStarts) {
    app().settings.supressDuplicates = "Y";
    // Goes through the program's command rather than the monitor, so the path a user's choice
    // takes is covered as well.
    const auto toggle = [this] { RunCommand(app(), Command::ToggleCollecting); };
    const std::string common(1000, 'l');
    struct Step {
        const char* name;
        std::function<void()> act;
        int collecting;
    };
    // The steps build on each other: a toggle gives the expected state only if the step before it
    // left collecting the other way round.
    const std::vector<Step> steps = {
        {"switched off", toggle, 0},
        {"switched on", toggle, 1},
        {"a hijack",
         [&] {
             // 31 copies: the first is stored and the other 30 are the repeats that make a hijack.
             for (int copy = 0; copy <= 30; ++copy) Copy("Buy now!");
         },
         0},
        {"switched on after the hijack", toggle, 1},
        {"a loop",
         [&] {
             // 21 copies with one common beginning: the first is stored and the other 20 are the
             // duplicates that make a loop.
             for (int copy = 0; copy <= 20; ++copy) Copy(common + std::to_string(copy));
         },
         0},
        {"Combine Captures",
         [&] { QTest::mouseClick(controls().Button(ButtonId::CombineCaptures), Qt::LeftButton); },
         1},
    };
    ASSERT_EQ(ReadAhead(), ClipboardReadScope::Content) << "at the start";
    for (const Step& step : steps) {
        step.act();
        ASSERT_EQ(app().state.collecting, step.collecting) << step.name;
        // The next copy, as the reader sees it before the program hears of it.
        Offer(std::string("next copy after ") + step.name);
        EXPECT_EQ(ReadAhead(),
                  step.collecting ? ClipboardReadScope::Content : ClipboardReadScope::Nothing)
            << step.name;
    }
}

TEST_F(CollectingStates, TheTrayMenuListsUpToEightClipsByTheirFirst35Characters) {
    struct Case {
        int clips;
        int entries;
    };
    for (const Case& c : {Case{3, 3}, Case{7, 7}, Case{20, 8}}) {
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        // The rows are deleted straight from the table, so the set in memory has to be loaded
        // again to match it.
        app().repository.LoadActiveSet();
        std::vector<std::string> expected = {"Show Tessaro Window", "Exit Tessaro",
                                             "Turn off clip collecting"};
        std::vector<std::string> titles;
        for (int clip = 0; clip < c.clips; ++clip) {
            const std::string number = std::to_string(c.clips) + "." + std::to_string(clip);
            // Leading line feeds and blanks are no part of a line's title.
            Copy("\n\n  Clip " + number + " with a title that is longer than the menu shows");
            // Inserted at the front because the menu lists the newest clip first. The cut falls
            // inside a word: clip 3.0 becomes "Clip 3.0 with a title that is longe", which is 35
            // characters.
            titles.insert(titles.begin(),
                          ("Clip " + number + " with a title that is longer than").substr(0, 35));
        }
        // With 20 clips only the newest eight are expected, 20.19 down to 20.12; with 3 or 7 all
        // of them are.
        expected.insert(expected.end(), titles.begin(), titles.begin() + c.entries);
        EXPECT_EQ(TrayMenuTexts(), expected) << c.clips << " clips";
    }

    app().collector.Monitor().ToggleCollecting();
    EXPECT_EQ(TrayMenuTexts().at(2), "Turn on clip collecting");
    // Three fixed items and eight clips; switching collecting off changes a text in the menu but
    // not its length.
    EXPECT_EQ(TrayMenuTexts().size(), 11u);
    // Picking the item switches collecting on again (and rebuilds the menu under it).
    QAction* item = nullptr;
    for (QAction* action : controls().tray->Menu()->actions())
        if (action->text() == QStringLiteral("Turn on clip collecting")) item = action;
    ASSERT_NE(item, nullptr);
    // The pointer is not used after this, since the rebuilt menu may no longer hold that action;
    // the text is read from the menu anew.
    item->trigger();
    EXPECT_EQ(app().state.collecting, 1);
    EXPECT_EQ(TrayMenuTexts().at(2), "Turn off clip collecting");
}

TEST_F(CollectingStates, ANewClipShowsInTheTrayOnlyWhileTheMainWindowIsInTheBackground) {
    Copy("copied while Tessaro is in the background");
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::NewClip);
    EXPECT_EQ(controls().tray->Tooltip(), kActive);

    // A left click on the tray icon brings the window back and the waiting state with it.
    emit controls().tray->LeftClicked();
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Normal);
    EXPECT_EQ(controls().tray->Tooltip(), kWaiting);

    BringMainWindowFront();
    Copy("copied while Tessaro is in front");
    // The window in front only silences the signal in the tray; the clip itself is stored as
    // before.
    EXPECT_EQ(StoredTexts().size(), 2u);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Normal);
    EXPECT_EQ(controls().tray->Tooltip(), kWaiting);

    // Collecting off: only a picture capture, which does not ask, signals.
    SendMainWindowBack();
    // Set directly and not by toggling, which would also turn the tray picture to Off and hide
    // what SignalNewClip does by itself.
    app().state.collecting = 0;
    app().collector.Monitor().SignalNewClip();
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Normal);
    // With false the collecting state is not asked about, so the tray changes although collecting
    // is 0.
    app().collector.Monitor().SignalNewClip(false);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::NewClip);
}

TEST_F(CollectingStates, BringingTheProgramToTheFrontReturnsTheTrayToWaitingOrCombining) {
    Copy("copied while Tessaro is in the background");
    ASSERT_EQ(controls().tray->Picture(), TrayPicture::NewClip);

    OnApplicationActivation(app(), false);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::NewClip)
        << "going to the back changes nothing";
    OnApplicationActivation(app(), true);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Normal);
    EXPECT_EQ(controls().tray->Tooltip(), kWaiting);

    // Combining decides the picture that activation returns to, in place of the waiting one.
    app().state.combineMode = 1;
    OnApplicationActivation(app(), true);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Combining);

    // Collecting off: the tray keeps showing "not active".
    app().state.combineMode = 0;
    app().collector.Monitor().ToggleCollecting();
    // Activation must not put the waiting picture over Off, or the tray would suggest that copies
    // are being collected.
    OnApplicationActivation(app(), true);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Off);
}

// The exit routine leaves the chain in every collecting state, so the viewers behind Tessaro
// go on hearing about changes after it has gone.
struct ExitCase {
    const char* name;
    bool switchOff;
    // Runs after switchOff. With both set, Tessaro is in the chain although collecting is 0, so an
    // exit that looked only at the collecting flag would stay linked in.
    bool repair;
};
class LeavingAtExit : public CaptureFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LeavingAtExit, TheViewersBehindTessaroStillHearChangesAfterItsExit) {
    if (GetParam().switchOff) app().collector.Monitor().ToggleCollecting();
    if (GetParam().repair) app().collector.Monitor().RepairViewerChain();

    // The exit has to leave the chain while the window is still registered. Were Tessaro still
    // first when its window goes, the copy below would not reach the viewer behind it.
    ExitProgram(app());
    home.viewerChain.Unregister(TestApp::kMainWindow);  // its window is gone
    const int heard = otherViewer.notifications;
    Copy("copied after Tessaro ended");

    EXPECT_EQ(home.viewerChain.FirstViewer(), otherViewer.Window());
    EXPECT_EQ(otherViewer.notifications, heard + 1);
    EXPECT_EQ(ReadAhead(), ClipboardReadScope::Nothing) << "nothing is read after the exit";
}

INSTANTIATE_TEST_SUITE_P(CollectingStates, LeavingAtExit,
                         ::testing::Values(ExitCase{"collecting", false, false},
                                           ExitCase{"notCollecting", true, false},
                                           ExitCase{"repairedWhileNotCollecting", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaro::test
