// The desktop-wide key monitor against a real X server: xdotool presses the keys as another
// client would (XTEST), and the monitor must report every T, R and V with the Ctrl and Alt of
// that moment. Runs under its own Xvfb with a window manager (x11_gtest.sh); the monitor needs
// no Qt window, so the shared main() of the gui suite starts Qt offscreen.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/x11/KeyChordTracker.h"
#include "platform/x11/X11KeyMonitor.h"

// Last: Xlib defines macros (Bool, Status, None) that Qt and GoogleTest use as names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tessaro {
namespace {

constexpr int kWaitMs = 10000;

std::string Describe(const KeyChord& chord) {
    const char* keys[] = {"T", "R", "V"};
    return std::string(chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "") +
           keys[static_cast<int>(chord.key)];
}

// Runs one program to its end; true when it succeeded.
bool RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    const bool ended = process.waitForFinished(kWaitMs);
    EXPECT_TRUE(ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
        << process.readAllStandardError().toStdString();
    return ended && process.exitCode() == 0;
}

bool Xdotool(const QStringList& arguments) {
    return RunProgram("xdotool", arguments);
}

QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kWaitMs);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

class X11KeyMonitorTest : public ::testing::Test {
  protected:
    X11KeyMonitorTest() {
        monitor.SetChordHandler([this](const KeyChord& chord) { seen.push_back(Describe(chord)); });
    }
    // No key may stay down for the next test, whatever failed.
    ~X11KeyMonitorTest() override {
        Xdotool({"keyup", "Control_L", "Control_R", "Alt_L", "Alt_R", "Shift_L"});
        if (changedLayout) RunProgram("setxkbmap", {"-layout", "us"});
    }

    // Presses a lone r after whatever the test did and waits for its chord: the raw events come
    // in order, so once it is in, every key before it has been handled. Returns the chords
    // before it; the r itself must come without Ctrl or Alt, no modifier is left held.
    std::vector<std::string> ChordsSoFar(std::size_t expected) {
        Xdotool({"key", "r"});
        const bool arrived = QTest::qWaitFor(
            [&] { return seen.size() >= expected + 1 && seen.back() == "R"; }, kWaitMs);
        EXPECT_TRUE(arrived) << "the closing r did not arrive as a lone R";
        std::vector<std::string> chords = seen;
        seen.clear();
        if (arrived) chords.pop_back();
        return chords;
    }

    X11KeyMonitor monitor;
    std::vector<std::string> seen;
    bool changedLayout = false;
};

TEST_F(X11KeyMonitorTest, EveryPressOfTRAndVComesWithTheCtrlAndAltOfThatMoment) {
    struct Case {
        const char* what;
        std::vector<QStringList> xdotoolRuns;
        std::vector<std::string> chords;
    };
    const Case cases[] = {
        {"ctrl+v", {{"key", "ctrl+v"}}, {"Ctrl+V"}},
        {"ctrl+alt+v", {{"key", "ctrl+alt+v"}}, {"Ctrl+Alt+V"}},
        {"v", {{"key", "v"}}, {"V"}},
        {"ctrl+alt+t", {{"key", "ctrl+alt+t"}}, {"Ctrl+Alt+T"}},
        {"ctrl+alt+r", {{"key", "ctrl+alt+r"}}, {"Ctrl+Alt+R"}},
        {"shift is no modifier here", {{"key", "shift+v"}}, {"V"}},
        {"ctrl+shift+v", {{"key", "ctrl+shift+v"}}, {"Ctrl+V"}},
        {"alt+t", {{"key", "alt+t"}}, {"Alt+T"}},
        {"three ctrl+v in a row",
         {{"key", "ctrl+v", "ctrl+v", "ctrl+v"}},
         {"Ctrl+V", "Ctrl+V", "Ctrl+V"}},
        {"ctrl let go between two v",
         {{"keydown", "ctrl"}, {"key", "v"}, {"keyup", "ctrl"}, {"key", "v"}},
         {"Ctrl+V", "V"}},
        {"the same in one go",
         {{"keydown", "ctrl", "key", "v", "keyup", "ctrl", "key", "v"}},
         {"Ctrl+V", "V"}},
        {"right Ctrl", {{"key", "Control_R+v"}}, {"Ctrl+V"}},
        {"one Ctrl let go while the other is held",
         {{"keydown", "Control_L"},
          {"keydown", "Control_R"},
          {"keyup", "Control_L"},
          {"key", "v"},
          {"keyup", "Control_R"},
          {"key", "v"}},
         {"Ctrl+V", "V"}},
        {"right Alt", {{"key", "ctrl+Alt_R+v"}}, {"Ctrl+Alt+V"}},
        {"AltGr counts as Alt", {{"key", "ISO_Level3_Shift+t"}}, {"Alt+T"}},
        {"Ctrl held over several letters",
         {{"keydown", "ctrl"}, {"key", "t", "x", "r", "v"}, {"keyup", "ctrl"}},
         {"Ctrl+T", "Ctrl+R", "Ctrl+V"}},
        {"other keys are not reported", {{"key", "ctrl+c", "a", "ctrl+alt+x", "Return", "b"}}, {}},
    };
    ASSERT_TRUE(monitor.Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QStringList& arguments : c.xdotoolRuns) Xdotool(arguments);
        EXPECT_EQ(ChordsSoFar(c.chords.size()), c.chords);
    }
}

TEST_F(X11KeyMonitorTest, KeysTypedIntoAnotherProgramAreSeen) {
    ASSERT_TRUE(monitor.Start());
    QProcess other;
    other.start("xmessage", {"-title", "Tessaro key probe", "probe"});
    ASSERT_TRUE(other.waitForStarted());
    QString window;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            window = Output("xdotool", {"search", "--name", "^Tessaro key probe$"});
            return !window.isEmpty();
        },
        kWaitMs));
    Xdotool({"windowactivate", "--sync", window});
    EXPECT_EQ(Output("xdotool", {"getactivewindow"}), window);

    Xdotool({"key", "ctrl+v", "ctrl+alt+t"});
    EXPECT_EQ(ChordsSoFar(2), (std::vector<std::string>{"Ctrl+V", "Ctrl+Alt+T"}));
    other.kill();
    other.waitForFinished();
}

TEST_F(X11KeyMonitorTest, KeysAreSeenWhileAnotherProgramGrabsTheKeyboard) {
    ASSERT_TRUE(monitor.Start());
    Display* grabber = XOpenDisplay(nullptr);
    ASSERT_NE(grabber, nullptr);
    EXPECT_EQ(XGrabKeyboard(grabber, DefaultRootWindow(grabber), False, GrabModeAsync,
                            GrabModeAsync, CurrentTime),
              GrabSuccess);
    XSync(grabber, False);
    Xdotool({"key", "ctrl+v"});
    EXPECT_EQ(ChordsSoFar(1), std::vector<std::string>{"Ctrl+V"});
    XCloseDisplay(grabber);
}

TEST_F(X11KeyMonitorTest, ACtrlAlreadyHeldAtTheStartCounts) {
    Xdotool({"keydown", "ctrl"});
    ASSERT_TRUE(monitor.Start());
    Xdotool({"key", "v"});
    Xdotool({"keyup", "ctrl"});
    Xdotool({"key", "v"});
    EXPECT_EQ(ChordsSoFar(2), (std::vector<std::string>{"Ctrl+V", "V"}));
}

TEST_F(X11KeyMonitorTest, TheLettersFollowAChangeOfKeyboardLayout) {
    ASSERT_TRUE(monitor.Start());
    // Dvorak puts t, r and v on other keys; the old key of v now types k.
    changedLayout = RunProgram("setxkbmap", {"-layout", "us", "-variant", "dvorak"});
    ASSERT_TRUE(changedLayout);
    Xdotool({"key", "ctrl+k", "ctrl+v", "t", "alt+r"});
    EXPECT_EQ(ChordsSoFar(3), (std::vector<std::string>{"Ctrl+V", "T", "Alt+R"}));
}

TEST_F(X11KeyMonitorTest, StartingTwiceWatchesOnce) {
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(monitor.Start());
    Xdotool({"key", "ctrl+v"});
    EXPECT_EQ(ChordsSoFar(1), std::vector<std::string>{"Ctrl+V"});
}

TEST_F(X11KeyMonitorTest, WithoutADisplayStartFailsAndALaterStartCanSucceed) {
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", "");
    EXPECT_FALSE(monitor.Start());
    qputenv("DISPLAY", display);
    ASSERT_TRUE(monitor.Start());
    Xdotool({"key", "v"});
    EXPECT_EQ(ChordsSoFar(1), std::vector<std::string>{"V"});
}

// At exit the monitor stops for good: keys pressed afterwards never reach the handler, also not
// through a later start. A second monitor, still running, shows when the keys have gone by.
TEST_F(X11KeyMonitorTest, AStoppedMonitorReportsNothingMore) {
    ASSERT_TRUE(monitor.Start());
    Xdotool({"key", "ctrl+alt+v"});
    EXPECT_EQ(ChordsSoFar(1), std::vector<std::string>{"Ctrl+Alt+V"});
    X11KeyMonitor witness;
    std::vector<std::string> witnessed;
    witness.SetChordHandler([&](const KeyChord& chord) { witnessed.push_back(Describe(chord)); });
    ASSERT_TRUE(witness.Start());

    monitor.Stop();
    Xdotool({"key", "ctrl+v", "t"});
    EXPECT_FALSE(monitor.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed.size() >= 2; }, kWaitMs));
    QTest::qWait(200);  // the stopped monitor's socket had as long as the witness's, and more

    EXPECT_EQ(witnessed, (std::vector<std::string>{"Ctrl+V", "T"}));
    EXPECT_TRUE(seen.empty());
}

// Idle means asleep: with no key pressed the handler is never called and the event loop is
// not woken for the monitor (a polling monitor wakes it again and again).
TEST_F(X11KeyMonitorTest, NothingRunsWhileNoKeyIsPressed) {
    ASSERT_TRUE(monitor.Start());
    EXPECT_EQ(ChordsSoFar(0), std::vector<std::string>{});
    int wakeUps = 0;
    QObject counter;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     &counter, [&] { ++wakeUps; });
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(seen.empty());
    // The timer that ends the loop wakes it; a few more may come from Qt itself.
    EXPECT_LE(wakeUps, 3);
}

// Keycodes of a made-up keyboard, two keysyms each, from keycode 8 on.
TEST(ModifierRoles, CtrlAndAltKeysAreFoundInAnyColumn) {
    const std::vector<unsigned long> mapping = {
        XK_Control_L,
        NoSymbol,  // 8
        XK_Control_R,
        NoSymbol,  // 9
        NoSymbol,
        XK_Alt_L,  // 10: only in the second column
        XK_Alt_R,
        XK_Meta_R,  // 11
        XK_Meta_L,
        NoSymbol,  // 12
        XK_ISO_Level3_Shift,
        NoSymbol,  // 13
        XK_Shift_L,
        XK_Super_L,  // 14
        XK_v,
        XK_V,  // 15: letters are not modifiers
    };
    const KeyRoles roles = ModifierRolesFromMapping(8, 2, mapping);
    const std::vector<KeyRole> expected = {KeyRole::Ctrl,  KeyRole::Ctrl, KeyRole::Alt,
                                           KeyRole::Alt,   KeyRole::Alt,  KeyRole::Alt,
                                           KeyRole::Other, KeyRole::Other};
    EXPECT_EQ(std::vector<KeyRole>(roles.begin() + 8, roles.begin() + 16), expected);
    EXPECT_EQ(roles[7], KeyRole::Other);
    EXPECT_EQ(roles[16], KeyRole::Other);
    // A mapping that runs past the last keycode stops there.
    EXPECT_EQ(ModifierRolesFromMapping(255, 1, {XK_Control_L, XK_Control_L})[255], KeyRole::Ctrl);
}

TEST(KeyChordTracker, AKeyReleasesTheModifierItWasWhenPressed) {
    KeyRoles before{};
    before[37] = KeyRole::Ctrl;
    before[55] = KeyRole::V;
    KeyRoles after = before;
    after[37] = KeyRole::Other;

    KeyChordTracker tracker;
    tracker.SetRoles(before);
    tracker.Press(37);
    tracker.SetRoles(after);
    EXPECT_TRUE(tracker.Press(55)->ctrl);
    tracker.Release(37);
    EXPECT_FALSE(tracker.Press(55)->ctrl);
    tracker.Press(37);  // no modifier any more
    EXPECT_FALSE(tracker.Press(55)->ctrl);
    EXPECT_FALSE(tracker.Press(999).has_value());
    EXPECT_FALSE(tracker.Press(-1).has_value());
}

}  // namespace
}  // namespace tessaro
