// The single-instance socket with real connections: a command-line call of this user gets the
// running copy's reply with every byte; a process of another user (as the kernel reports it) is
// dropped unheard; a silent or babbling client never holds up the others; and a call never
// talks into a folder that others may enter.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <atomic>
#include <thread>

#include "platform/qt/LocalSingleInstance.h"
#include "platform/qt/RemoteClient.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

using Outcome = RemoteCall::Outcome;

// Runs a call on a thread of its own while this thread's event loop serves the socket.
RemoteCall CallWhileServing(const RemoteFrame& request, const QString& folder,
                            const RemoteDeadlines& deadlines = {}) {
    RemoteCall call;
    std::atomic<bool> done{false};
    std::thread client([&] {
        call = CallRunningCopy(request, folder, deadlines);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 20000);
    client.join();
    EXPECT_TRUE(finished);
    return call;
}

struct Served {
    int requests = 0;
    int activations = 0;
};

// A first copy in `folder` whose peers must run as `allowedPeer`; it answers each request
// with its word and payload turned around.
std::unique_ptr<LocalSingleInstance> FirstCopy(const QString& folder, uid_t allowedPeer,
                                               Served& served) {
    auto instance = std::make_unique<LocalSingleInstance>(folder, allowedPeer);
    EXPECT_TRUE(instance->TryBecomeFirst()) << instance->Problem();
    instance->SetActivationHandler([&served] { ++served.activations; });
    instance->SetRequestHandler([&served](const RemoteFrame& request) {
        ++served.requests;
        return RemoteFrame{kReplyOk, request.word + ":" + request.payload};
    });
    return instance;
}

TEST(RemoteInstance, ACallOfThisUserGetsTheReplyWithEveryByte) {
    test::TempFolder folder;
    const QString place = QString::fromStdString(folder.Path());
    Served served;
    const auto first = FirstCopy(place, ::geteuid(), served);

    const std::string bytes("two\nlines, a NUL \0 and \r\n an end\n", 33);
    const RemoteCall call = CallWhileServing({"add", bytes}, place);
    ASSERT_EQ(call.outcome, Outcome::Answered) << call.why;
    EXPECT_EQ(call.reply.word, kReplyOk);
    EXPECT_EQ(call.reply.payload, "add:" + bytes);

    // A plain second start still brings the window.
    first->AskFirstToActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return served.activations == 1; }, 5000));
    EXPECT_EQ(served.requests, 1);
}

TEST(RemoteInstance, AProcessOfAnotherUserIsDroppedWithoutAWord) {
    test::TempFolder folder;
    const QString place = QString::fromStdString(folder.Path());
    Served served;
    // Our own calls stand for another user's: the copy expects a user they are not.
    const auto first = FirstCopy(place, ::geteuid() + 1, served);

    const RemoteCall call = CallWhileServing({"list", "3"}, place);
    EXPECT_EQ(call.outcome, Outcome::NoAnswer);
    EXPECT_EQ(call.why, "it closed the connection without an answer");
    first->AskFirstToActivate();
    QTest::qWait(300);
    EXPECT_EQ(served.requests, 0);
    EXPECT_EQ(served.activations, 0);
}

TEST(RemoteInstance, SilentAndBabblingClientsDoNotHoldUpTheOthers) {
    test::TempFolder folder;
    const QString place = QString::fromStdString(folder.Path());
    Served served;
    const auto first = FirstCopy(place, ::geteuid(), served);
    const QString socketPath = LocalSingleInstance::SocketPathIn(place);

    QLocalSocket silent;
    silent.connectToServer(socketPath);
    ASSERT_TRUE(silent.waitForConnected(2000));
    QLocalSocket halfWay;  // a request that stops in the middle of its text
    halfWay.connectToServer(socketPath);
    ASSERT_TRUE(halfWay.waitForConnected(2000));
    halfWay.write("tessaro-request add 100\nonly part");
    QLocalSocket babbling;
    babbling.connectToServer(socketPath);
    ASSERT_TRUE(babbling.waitForConnected(2000));
    babbling.write(QByteArray(4096, 'x'));

    const RemoteCall call = CallWhileServing({"show", ""}, place);
    ASSERT_EQ(call.outcome, Outcome::Answered) << call.why;
    EXPECT_EQ(call.reply.payload, "show:");
    // The babbler is dropped at once; the others are still waited for.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return babbling.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(silent.state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(halfWay.state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(served.requests, 1);
}

TEST(RemoteInstance, ACallThatGivesUpWhileABoxWaitsLeavesTheCopyAnsweringTheNext) {
    test::TempFolder folder;
    const QString place = QString::fromStdString(folder.Path());
    Served served;
    const auto first = FirstCopy(place, ::geteuid(), served);
    bool boxOpen = true;
    first->SetRequestHandler([&](const RemoteFrame& request) {
        ++served.requests;
        // A box waits for the user in its own event loop; the caller gives up meanwhile.
        if (boxOpen) QTest::qWait(1500);
        return RemoteFrame{kReplyOk, request.word};
    });

    const RemoteCall given = CallWhileServing({"list", "3"}, place, {1000, 300, 0});
    EXPECT_EQ(given.outcome, Outcome::NoAnswer);
    QTest::qWait(1500);
    boxOpen = false;
    const RemoteCall next = CallWhileServing({"show", ""}, place);
    ASSERT_EQ(next.outcome, Outcome::Answered) << next.why;
    EXPECT_EQ(next.reply.payload, "show");
    EXPECT_EQ(served.requests, 2);
}

TEST(RemoteInstance, ACallNeverTalksIntoAFolderOthersMayEnter) {
    test::TempFolder folder;
    const std::string open = folder.File("open");
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    const QString place = QString::fromStdString(open);
    // Someone listens where a running copy's socket would be.
    QLocalServer listener;
    ASSERT_TRUE(listener.listen(LocalSingleInstance::SocketPathIn(place)));

    const RemoteCall call = CallWhileServing({"list", "3"}, place);
    EXPECT_EQ(call.outcome, Outcome::Unsafe);
    EXPECT_EQ(call.why, "the folder " + open + " is open to other users (mode 0755)");
    QTest::qWait(100);
    EXPECT_FALSE(listener.hasPendingConnections());

    // Nobody running: a folder that is not there, or one without a socket.
    EXPECT_EQ(CallWhileServing({"show", ""}, place + QStringLiteral("/missing")).outcome,
              Outcome::NotRunning);
    EXPECT_EQ(CallWhileServing({"show", ""}, QString::fromStdString(folder.Path())).outcome,
              Outcome::NotRunning);
}

TEST(RemoteInstance, ACopyThatNeverAnswersLetsTheCallEndAtItsDeadline) {
    test::TempFolder folder;
    const QString place = QString::fromStdString(folder.Path());
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(LocalSingleInstance::SocketPathIn(place)));

    const RemoteCall call = CallWhileServing({"list", "3"}, place, {1000, 300, 0});
    EXPECT_EQ(call.outcome, Outcome::NoAnswer);
    EXPECT_EQ(call.why, "no answer in time");
}

}  // namespace
}  // namespace tessaro
