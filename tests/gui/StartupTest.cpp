// The start-up sequence on fake platform services: first run, the welcome clip, the main window's
// look and place, starting minimised, and a later copy bringing the window back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "app/events/Dispatch.h"
#include "app/lifecycle/ExitRoutine.h"
#include "app/lifecycle/Startup.h"
#include "support/TestHome.h"
#include "ui/controls/MainControls.h"
#include "ui/options/OptionsWindow.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {
namespace {

// Every clip row as its column texts ("NULL" for a missing value), in key order.
std::vector<std::vector<std::string>> ClipRows(App& app) {
    // Data rows run from 1 to result.rows inclusive, because the table's first line is not a clip.
    // The query asks for 11 columns, so the first clip's date is table[11] and its cSet is
    // table[12].
    std::vector<std::vector<std::string>> rows;
    Recordset result;
    // The picture is asked for only as "cImage IS NULL", which gives "1" or "0", so its bytes
    // never have to pass through a string. Callers compare by position and must keep this column
    // order.
    EXPECT_TRUE(
        app.sql.Query("SELECT cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, "
                      "cText, cRTF, cHTML, cImage IS NULL FROM cTbl ORDER BY cKey",
                      app.state.database, result));
    for (int row = 1; row <= result.rows; ++row) {
        rows.emplace_back();
        for (int column = 0; column < result.columns; ++column) {
            const char* value = result.table[row * result.columns + column];
            rows.back().push_back(value != nullptr ? value : "NULL");
        }
    }
    // Freed only after every value has been copied into rows, since the values are read through
    // pointers held by the recordset.
    app.sql.FreeRecordset(result);
    return rows;
}

TEST(Startup, FirstRunCreatesTheDataFolderDatabaseAndShowsTheWindow) {
    test::TestApp home;

    // An ASSERT rather than an EXPECT: the lines below use the database, the window and its
    // controls, which exist only after a successful start.
    ASSERT_TRUE(StartUp(home.app));

    const std::string data = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
    EXPECT_EQ(home.app.state.userDataFolder, data);
    EXPECT_EQ(home.app.state.vendorFolder, home.paths.ApplicationDataFolder() + "Orvanta/");
    EXPECT_TRUE(test::FileExists(data + "qvclips.db"));
    // Starting alone writes no settings file. The next test finds one after ExitProgram has run.
    EXPECT_FALSE(test::FileExists(data + "tessaro.ini"));
    // The first refill shows the about page once, and the run is no longer a first one.
    EXPECT_EQ(home.app.state.databaseIsNew, 0);
    EXPECT_EQ(ControlsOf(home.app)->viewerPanel->currentIndex(), kHelpTab);
    EXPECT_TRUE(test::FileExists(data + "TessaroLogo.jpg"));
    EXPECT_NE(test::ReadFile(data + "Tessaro_.htm").find("Your #1 clipboard assistant"),
              std::string::npos);
    // A later refill of the same run shows the clip, not the about page again.
    home.app.repository.LoadActiveSet();
    EXPECT_EQ(ControlsOf(home.app)->viewerPanel->currentIndex(), kTextTab);
    EXPECT_EQ(test::ReadFile(data + "Tessaro_.htm"), "<body></body>");
    EXPECT_EQ(home.app.state.activeSet, "qv_clips");
    EXPECT_NE(home.app.state.database, nullptr);
    // Ten characters of date, two spaces and eight of time make 20, the same form as "2024-01-02
    // 03:04:05".
    EXPECT_EQ(home.app.state.timestampText.size(), 20u);
    // The division comes first and drops its remainder, so the order matters: an interval of 500
    // gives 166 * 2 = 332, not 333.
    EXPECT_EQ(home.app.state.doubleClickWindow, QApplication::doubleClickInterval() / 3 * 2);

    QWidget* window = home.app.mainWindow.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaro\u2122 Clipboard Assistant"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    // The size is checked on the client area, not on the window around it.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("clientArea"))->size(), QSize(700, 525));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x67, 0xC8, 0xFF));
}

TEST(Startup, FirstRunStoresTheWelcomeClipAndASecondStartAddsNone) {
    test::TestApp first;
    ASSERT_TRUE(StartUp(first.app));

    // Listed in the column order of ClipRows. The date is taken from the state because it differs
    // on each run; the fields without content hold a single space, not an empty string.
    const std::vector<std::string> welcome = {
        first.app.state.timestampText,
        "qv_clips",
        "N",
        "N",
        "N",
        "Tessaro",
        "Tessaro allows you to enter a note to associate with a clip",
        "Tessaro, your number 1 clipboard assistant",
        " ",
        " ",
        "1"};  // cImage is NULL
    // Comparing the whole list also proves that exactly one row was stored.
    EXPECT_EQ(ClipRows(first.app), std::vector<std::vector<std::string>>{welcome});
    ASSERT_EQ(first.app.clips.entries.size(), 1u);
    EXPECT_EQ(first.app.clips.entries[0].text(), "Tessaro, your number 1 clipboard assistant");
    // The viewer shows it: the working clip is the welcome clip as read back.
    const WorkingClip& afterwards = first.app.clips.working;
    // The parentheses around both vectors keep the preprocessor from splitting the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(
        (std::vector<std::string>{afterwards.rtfFlag, afterwards.htmlFlag, afterwards.imageFlag,
                                  afterwards.source, afterwards.note, afterwards.text,
                                  afterwards.rtf, afterwards.html}),
        (std::vector<std::string>{"N", "N", "N", "Tessaro",
                                  "Tessaro allows you to enter a note to associate with a clip",
                                  "Tessaro, your number 1 clipboard assistant", " ", " "}));
    EXPECT_TRUE(first.dialogs.shown.empty());

    // The exit routine writes the settings that name the database; the next start reads them.
    ExitProgram(first.app);
    const std::string settings = first.app.settings.settingsPath;
    ASSERT_TRUE(test::FileExists(settings));
    test::TestApp second;
    // The second home has its own data folder, so the copied settings are what leads it to the
    // first home's database.
    test::WriteFile(second.paths.ApplicationDataFolder() + "Orvanta/Tessaro/tessaro.ini",
                    test::ReadFile(settings));
    ASSERT_TRUE(StartUp(second.app));

    EXPECT_EQ(second.app.state.databaseIsNew, 0);
    EXPECT_EQ(second.app.settings.databasePath, first.app.settings.databasePath);
    // The date is compared too, so a welcome clip deleted and stored again at a later second would
    // show up here.
    EXPECT_EQ(ClipRows(second.app), std::vector<std::vector<std::string>>{welcome});
    EXPECT_EQ(second.app.clips.entries.size(), 1u);
}

TEST(Startup, ASavedPositionOffEveryScreenBringsTheWindowOntoTheNearestOne) {
    struct Case {
        int x;
        int y;
        bool kept;  // the saved place touches a screen and is kept as it is
    };
    const Case cases[] = {{-5000, -5000, false}, {40000, 20, false}, {30, 40, true}};
    // Each case gets a fresh TestApp, so no settings or window place carry over from the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        test::TestApp home;
        const std::string data = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
        test::WriteFile(data + "tessaro.ini", "winPosX = " + std::to_string(c.x) +
                                                  "\r\nwinPosY = " + std::to_string(c.y) + "\r\n");
        // An empty file is enough: SQLite opens it as a database without tables, and the start
        // finds a database already in place.
        test::WriteFile(data + "qvclips.db", "");
        ASSERT_TRUE(StartUp(home.app));
        QWidget& window = *home.app.mainWindow;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (c.kept) {
            EXPECT_EQ(window.pos(), QPoint(c.x, c.y));
        } else {
            // Only the top left corner has to lie on the screen; the window may still reach past
            // the right or lower edge.
            EXPECT_TRUE(screen.contains(window.pos()))
                << window.pos().x() << "," << window.pos().y();
        }
    }
}

TEST(Startup, MinimizedSettingStartsMinimisedAndALaterCopyBringsTheWindowBack) {
    test::TestApp home;
    const std::string data = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
    test::WriteFile(data + "tessaro.ini", "Minimized = Y\r\n");
    test::WriteFile(data + "qvclips.db", "");

    ASSERT_TRUE(StartUp(home.app));
    QWidget* window = home.app.mainWindow.get();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(home.app.state.databaseIsNew, 0);

    home.singleInstance.SimulateLaterCopy();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

// Starts with `settingsFile` as the settings file and an empty database.
void StartWith(test::TestApp& home, const std::string& settingsFile) {
    const std::string data = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
    test::WriteFile(data + "tessaro.ini", settingsFile);
    test::WriteFile(data + "qvclips.db", "");
    ASSERT_TRUE(StartUp(home.app));
}

TEST(Startup, MinimizeAtStartupTickedOrUntickedInTheOptionsHoldsForTheNextStart) {
    struct Case {
        const char* what;
        const char* minimizedBefore;
        bool approved;  // the options are approved, else the program ends with them open
        bool minimisedNext;
    };
    const Case cases[] = {
        {"unticked, then the program ended with the options open", "Y", false, false},
        {"unticked and approved", "Y", true, false},
        {"ticked, then the program ended with the options open", "", false, true},
        {"ticked and approved", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp first;
        StartWith(first, std::string("Minimized = ") + c.minimizedBefore + "\r\n");
        Dispatch(first.app, Command::SelectOptions);
        auto* options = dynamic_cast<OptionsWindow*>(OptionsWindowOf(first.app));
        ASSERT_NE(options, nullptr);
        QCheckBox* box = options->CheckBox(kMinimizeAtStartup);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        if (c.approved) {
            auto* approve = options->findChild<QWidget*>(QStringLiteral("control1044"));
            ASSERT_NE(approve, nullptr);
            QTest::mouseClick(approve, Qt::LeftButton, {}, approve->rect().center());
        }
        Dispatch(first.app, Command::ExitFromTray);
        QApplication::processEvents();  // the exit routine runs once the command is done
        ASSERT_EQ(first.process.exitCodes, std::vector<int>{0});

        test::TestApp next;
        StartWith(next, test::ReadFile(first.app.settings.settingsPath));
        EXPECT_EQ(next.app.mainWindow->isMinimized(), c.minimisedNext);
    }
}

}  // namespace
}  // namespace tessaro
