// The global keys through the desktop portal's GlobalShortcuts, against portal_stand_in on the
// private session bus this test runs on (dbus-run-session): which shortcuts are bound with which
// proposed keys, that each activation reaches Tessaro as its key would, that a changed hotkey
// binds anew, and that without the portal nothing starts.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HotkeyCode.h"
#include "platform/wayland/PortalShortcuts.h"

namespace tessaro {
namespace {

constexpr int kWaitMs = 10000;
constexpr int kShowId = 1;
constexpr long long kCtrlAltC = hotkey::kCtrl | hotkey::kAlt | 0x43;
constexpr long long kShiftF5 = hotkey::kShift | 0x74;

// The stand-in portal: started on the test's bus, its lines read as they come.
class StandIn {
  public:
    explicit StandIn(const QStringList& arguments = {}) {
        process_.start(QStringLiteral(PORTAL_STAND_IN), arguments);
        started_ = WaitForLine("ready") == "ready";
    }
    ~StandIn() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kWaitMs)) process_.kill();
        process_.waitForFinished(kWaitMs);
    }
    bool Started() const { return started_; }

    // The first line not taken yet that begins with `start` (the lines before it are passed
    // over); empty when none comes.
    std::string WaitForLine(const std::string& start) {
        std::string found;
        const auto arrived = [&] {
            while (process_.canReadLine())
                lines_.push_back(process_.readLine().trimmed().toStdString());
            for (auto line = lines_.begin(); line != lines_.end(); ++line) {
                if (line->rfind(start, 0) != 0) continue;
                found = *line;
                lines_.erase(lines_.begin(), line + 1);
                return true;
            }
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(arrived, kWaitMs)) << "no line " << start;
        return found;
    }
    void Tell(const std::string& line) { process_.write(QByteArray::fromStdString(line + "\n")); }

  private:
    QProcess process_;
    std::vector<std::string> lines_;
    bool started_ = false;
};

// "bind <session> id=trigger ..." as its session and a map of id to proposed key.
struct Bound {
    std::string session;
    std::map<std::string, std::string> shortcuts;
};
Bound ReadBind(const std::string& line) {
    Bound bound;
    const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
    if (words.size() < 2 || words[0] != QLatin1String("bind")) return bound;
    bound.session = words[1].toStdString();
    for (qsizetype word = 2; word < words.size(); ++word) {
        const QStringList pair = words[word].split(QLatin1Char('='));
        bound.shortcuts[pair.value(0).toStdString()] = pair.value(1).toStdString();
    }
    return bound;
}

std::string Describe(const KeyChord& chord) {
    const char* keys[] = {"T", "R", "V"};
    return std::string(chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "") +
           keys[static_cast<int>(chord.key)];
}

class PortalShortcutsTest : public ::testing::Test {
  protected:
    PortalShortcutsTest() {
        keys.SetChordHandler([this](const KeyChord& chord) { reports.push_back(Describe(chord)); });
        keys.SetPressHandler([this](int id) { reports.push_back("hotkey " + std::to_string(id)); });
    }
    // Waits for the next report, which must be `expected`.
    void ExpectReport(const std::string& expected) {
        const std::size_t before = reports.size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() > before; }, kWaitMs))
            << "no report, waiting for " << expected;
        EXPECT_EQ(reports.back(), expected);
        EXPECT_EQ(reports.size(), before + 1);
    }
    Bound Bind() { return ReadBind(portal->WaitForLine("bind ")); }

    std::unique_ptr<StandIn> portal;
    PortalShortcuts keys{QDBusConnection::sessionBus()};
    std::vector<std::string> reports;
};

TEST_F(PortalShortcutsTest, BindsTheFourShortcutsInOneSessionAndReportsEachAsItsKey) {
    portal = std::make_unique<StandIn>();
    ASSERT_TRUE(portal->Started());
    // At start the hotkey is registered before the key reports start, in the same turn.
    ASSERT_TRUE(keys.Register(kShowId, kCtrlAltC));
    ASSERT_TRUE(keys.Start());
    const std::string session = portal->WaitForLine("session ");
    const Bound bound = Bind();
    EXPECT_EQ("session " + bound.session, session);
    EXPECT_EQ(bound.shortcuts,
              (std::map<std::string, std::string>{{"show-window", "CTRL+ALT+c"},
                                                  {"list-paste", "CTRL+ALT+v"},
                                                  {"top-list", "CTRL+ALT+t"},
                                                  {"reverse-case", "CTRL+ALT+r"}}));

    const std::pair<const char*, const char*> activations[] = {
        {"top-list", "Ctrl+Alt+T"},
        {"list-paste", "Ctrl+Alt+V"},
        {"reverse-case", "Ctrl+Alt+R"},
        {"show-window", "hotkey 1"},
    };
    for (const auto& [shortcut, report] : activations) {
        SCOPED_TRACE(shortcut);
        portal->Tell(std::string("activate ") + shortcut);
        ExpectReport(report);
    }

    // While the options window's field records, the hotkey is no press; the chords still are.
    keys.SetSuspended(true);
    portal->Tell("activate show-window");
    portal->Tell("activate top-list");
    ExpectReport("Ctrl+Alt+T");
    keys.SetSuspended(false);
    portal->Tell("activate show-window");
    ExpectReport("hotkey 1");
}

TEST_F(PortalShortcutsTest, AChangedHotkeyIsBoundInAFreshSessionAndTheOldOneIsDone) {
    portal = std::make_unique<StandIn>();
    ASSERT_TRUE(portal->Started());
    ASSERT_TRUE(keys.Start());
    ASSERT_TRUE(keys.Register(kShowId, kCtrlAltC));
    const Bound first = Bind();
    ASSERT_EQ(first.shortcuts.count("show-window"), 1u);

    // What the options window does for a new hotkey: the old one goes, the new one is tried
    // (registered and given back) and registered. Only where that ends is bound.
    EXPECT_TRUE(keys.Unregister(kShowId));
    EXPECT_TRUE(keys.Register(kShowId, kShiftF5));
    EXPECT_FALSE(keys.Register(kShowId + 1, kCtrlAltC));
    EXPECT_TRUE(keys.Unregister(kShowId));
    EXPECT_FALSE(keys.Unregister(kShowId));
    EXPECT_TRUE(keys.Register(kShowId, kShiftF5));
    EXPECT_EQ(portal->WaitForLine("close "), "close " + first.session);
    const Bound second = Bind();
    EXPECT_NE(second.session, first.session);
    EXPECT_EQ(second.shortcuts.at("show-window"), "SHIFT+F5");
    EXPECT_EQ(second.shortcuts.size(), 4u);

    // A late activation of the closed session is no key press; the new session's is.
    portal->Tell("activate-closed list-paste");
    portal->Tell("activate top-list");
    ExpectReport("Ctrl+Alt+T");

    // No hotkey: the session binds the Ctrl+Alt shortcuts alone.
    EXPECT_TRUE(keys.Unregister(kShowId));
    EXPECT_EQ(portal->WaitForLine("close "), "close " + second.session);
    EXPECT_EQ(Bind().shortcuts.count("show-window"), 0u);
}

TEST_F(PortalShortcutsTest, AfterStopNoChordIsReportedAndNoStartSucceeds) {
    portal = std::make_unique<StandIn>();
    ASSERT_TRUE(portal->Started());
    ASSERT_TRUE(keys.Register(kShowId, kCtrlAltC));
    ASSERT_TRUE(keys.Start());
    Bind();
    keys.Stop();
    EXPECT_FALSE(keys.Start());
    portal->Tell("activate list-paste");
    // The hotkey is no key report and still comes; it arrives after the chord would have.
    portal->Tell("activate show-window");
    ExpectReport("hotkey 1");
}

TEST_F(PortalShortcutsTest, WithoutThePortalsGlobalShortcutsNothingStarts) {
    struct Case {
        const char* name;
        std::unique_ptr<StandIn> (*portal)();
    };
    const Case cases[] = {
        {"no portal on the bus", [] { return std::unique_ptr<StandIn>(); }},
        {"a portal without the interface",
         [] {
             return std::make_unique<StandIn>(QStringList{QStringLiteral("--without-shortcuts")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal = c.portal();
        if (portal) {
            ASSERT_TRUE(portal->Started());
        }
        PortalShortcuts without(QDBusConnection::sessionBus());
        EXPECT_FALSE(without.Offered());
        EXPECT_FALSE(without.Start());
        EXPECT_FALSE(without.Register(kShowId, kCtrlAltC));
        portal.reset();
    }
}

}  // namespace
}  // namespace tessaro
