#include <gtest/gtest.h>

#include <memory>

#include "platform/fake/FakeClipboardMonitor.h"
#include "platform/fake/SimulatedViewerChain.h"

namespace tessaro {
namespace {

constexpr WindowId kOwnWindow = 0x100;

// The program's window in a chain behind which two other programs' viewers joined earlier:
// first viewer the program, then `newer`, then `older`. The program drops the notification
// that joining gives (it arrives before Join returns the next viewer) and passes on the rest.
struct ChainFixture : ::testing::Test {
    ChainFixture() {
        older.Join();
        newer.Join();
        monitor.SetNotificationHandler([this] {
            ++ownNotifications;
            if (!joining) return monitor.PassOn(nextViewer);
            joining = false;
            return 0L;
        });
    }
    void JoinProgram() {
        joining = true;
        nextViewer = monitor.Join();
        EXPECT_FALSE(joining) << "joining gave no notification";
    }

    SimulatedViewerChain chain;
    SimulatedOtherViewer older{chain, 0x201};
    SimulatedOtherViewer newer{chain, 0x202};
    FakeClipboardMonitor monitor{chain, kOwnWindow};
    WindowId nextViewer = 0;
    bool joining = false;
    int ownNotifications = 0;
};

TEST_F(ChainFixture, JoiningDeliversOneNotificationToTheJoinerOnlyAndReturnsTheNextViewer) {
    ASSERT_EQ(older.notifications, 1);
    ASSERT_EQ(newer.notifications, 1);
    monitor.SetNotificationHandler([this] { return ++ownNotifications; });
    nextViewer = monitor.Join();
    EXPECT_EQ(ownNotifications, 1);
    EXPECT_EQ(nextViewer, newer.Window());
    EXPECT_EQ(chain.FirstViewer(), kOwnWindow);
    EXPECT_EQ(older.notifications, 1);
    EXPECT_EQ(newer.notifications, 1);
}

TEST_F(ChainFixture, AChangeTravelsTheChainAsFarAsViewersPassItOn) {
    JoinProgram();
    chain.ClipboardChanged();
    EXPECT_EQ(ownNotifications, 2);
    EXPECT_EQ(newer.notifications, 2);
    EXPECT_EQ(older.notifications, 2);

    newer.passesOn = false;
    chain.ClipboardChanged();
    EXPECT_EQ(ownNotifications, 3);
    EXPECT_EQ(newer.notifications, 3);
    EXPECT_EQ(older.notifications, 2);
}

TEST_F(ChainFixture, AfterLeavingTheProgramHearsNothingAndTheOthersStillDo) {
    JoinProgram();
    monitor.Leave(nextViewer);
    EXPECT_EQ(chain.FirstViewer(), newer.Window());
    chain.ClipboardChanged();
    EXPECT_EQ(ownNotifications, 1);
    EXPECT_EQ(newer.notifications, 2);
    EXPECT_EQ(older.notifications, 2);

    // Repair: leave (not being in the chain is harmless) and join again.
    monitor.Leave(nextViewer);
    JoinProgram();
    chain.ClipboardChanged();
    EXPECT_EQ(ownNotifications, 3);
    EXPECT_EQ(older.notifications, 3);
}

TEST_F(ChainFixture, AViewerLeavingBehindTheProgramIsAnnouncedToTheProgramFirst) {
    JoinProgram();
    std::vector<std::pair<WindowId, WindowId>> heard;
    monitor.SetChainChangeHandler([&heard](WindowId removed, WindowId after) {
        heard.push_back({removed, after});
    });
    newer.Leave();
    ASSERT_EQ(chain.chainMessages.size(), 1u);
    EXPECT_EQ(chain.chainMessages[0].to, kOwnWindow);
    EXPECT_EQ(heard,
              (std::vector<std::pair<WindowId, WindowId>>{{newer.Window(), older.Window()}}));

    // The program's message to its next viewer reaches that viewer, which follows the rules.
    monitor.PassOnChainChange(older.Window(), 0x999, 0);
    EXPECT_EQ(chain.chainMessages.back().to, older.Window());
    monitor.PassOnChainChange(0, 0x999, 0);
    EXPECT_EQ(chain.chainMessages.size(), 2u);
}

TEST_F(ChainFixture, OtherViewersMendTheChainByTheMessage) {
    JoinProgram();
    // The program keeps the rule too: it replaces its next viewer, or passes the message on.
    monitor.SetChainChangeHandler([this](WindowId removed, WindowId after) {
        if (removed == nextViewer) {
            nextViewer = after;
        } else {
            monitor.PassOnChainChange(nextViewer, removed, after);
        }
    });
    older.Leave();  // travels program -> newer, which replaces its next viewer
    EXPECT_EQ(newer.NextViewer(), 0u);
    newer.Leave();  // the program's own next viewer
    EXPECT_EQ(nextViewer, 0u);
    chain.ClipboardChanged();
    EXPECT_EQ(ownNotifications, 2);
    EXPECT_EQ(newer.notifications, 1);
    EXPECT_EQ(older.notifications, 1);
}

TEST_F(ChainFixture, AViewerThatVanishesWithoutLeavingCutsOffTheOnesBehindIt) {
    JoinProgram();
    newer.Vanish();
    chain.ClipboardChanged();
    EXPECT_EQ(ownNotifications, 2);
    EXPECT_EQ(older.notifications, 1);

    // Passing on to nobody is no message at all.
    nextViewer = 0;
    const int sent = chain.drawMessages;
    chain.ClipboardChanged();
    EXPECT_EQ(chain.drawMessages, sent + 1);
    EXPECT_EQ(ownNotifications, 3);
}

}  // namespace
}  // namespace tessaro
