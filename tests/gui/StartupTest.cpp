// The start-up sequence on fake platform services: first run, the main window's look and place,
// starting minimised, and a later copy bringing the window back.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/Startup.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

TEST(Startup, FirstRunCreatesTheDataFolderDatabaseAndShowsTheWindow) {
    test::TestApp home;

    ASSERT_TRUE(StartUp(home.app));

    const std::string data = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
    EXPECT_EQ(home.app.state.userDataFolder, data);
    EXPECT_EQ(home.app.state.vendorFolder, home.paths.ApplicationDataFolder() + "Orvanta/");
    EXPECT_TRUE(test::FileExists(data + "qvclips.db"));
    EXPECT_FALSE(test::FileExists(data + "tessaro.ini"));
    EXPECT_EQ(home.app.state.databaseIsNew, 1);
    EXPECT_EQ(home.app.state.activeSet, "qv_clips");
    EXPECT_NE(home.app.state.database, nullptr);
    EXPECT_EQ(home.app.state.timestampText.size(), 20u);
    EXPECT_EQ(home.app.state.doubleClickWindow, QApplication::doubleClickInterval() / 3 * 2);

    QWidget* window = home.app.mainWindow.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaro\u2122 Clipboard Assistant"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("clientArea"))->size(), QSize(700, 525));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x67, 0xC8, 0xFF));
}

TEST(Startup, MinimizedSettingStartsMinimisedAndALaterCopyBringsTheWindowBack) {
    test::TestApp home;
    const std::string data = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
    test::WriteFile(data + "tessaro.ini", "Minimized = N\r\n");
    test::WriteFile(data + "qvclips.db", "");

    ASSERT_TRUE(StartUp(home.app));
    QWidget* window = home.app.mainWindow.get();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(home.app.state.databaseIsNew, 0);

    home.singleInstance.SimulateLaterCopy();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace tessaro
