// The connections of a layer opened for reading refuse every change, except while a
// MaintenanceWrites is held on them: nested ones, a connection reopened under one and a
// connection opened to write each keep the refusal they should have.
#include <gtest/gtest.h>

#include <string>

#include "store/MaintenanceWrites.h"
#include "support/ClipDatabaseFile.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

class MaintenanceWritesTest : public ::testing::Test {
  protected:
    MaintenanceWritesTest() {
        EXPECT_EQ(test::MakeClipDatabaseFile(path), "");
        window.OpenConnectionsForReading();
        connection = window.OpenDatabase(path);
        EXPECT_NE(connection, nullptr);
    }
    ~MaintenanceWritesTest() override {
        if (connection != nullptr) window.CloseDatabase(connection);
    }

    // Whether a table can be added through `on`; each try names a table of its own.
    bool Writes(Connection on) {
        const bool written =
            window.Execute("CREATE TABLE written" + std::to_string(++tries) + " (x)", on) == 1;
        if (!written) {
            EXPECT_EQ(window.LastMessage(), "attempt to write a readonly database");
        }
        return written;
    }

    test::TempFolder folder;
    std::string path = folder.File("clips.db");
    SqlLayer window;
    Connection connection = nullptr;
    int tries = 0;
};

TEST_F(MaintenanceWritesTest, AGuardLetsItsConnectionWriteForAsLongAsTheOuterOneLasts) {
    EXPECT_FALSE(Writes(connection));
    {
        MaintenanceWrites outer(connection);
        EXPECT_TRUE(Writes(connection));
        {
            MaintenanceWrites inner(connection);
            EXPECT_TRUE(Writes(connection));
        }
        EXPECT_TRUE(Writes(connection)) << "the inner guard ended the outer one's writes";
    }
    EXPECT_FALSE(Writes(connection));
}

TEST_F(MaintenanceWritesTest, AConnectionReopenedUnderAGuardRefusesFromItsOpenOn) {
    {
        MaintenanceWrites startup(connection);
        ASSERT_EQ(window.CloseDatabase(connection), 1);
        connection = window.OpenDatabase(path);
        EXPECT_FALSE(Writes(connection));
    }
    EXPECT_FALSE(Writes(connection));
}

TEST_F(MaintenanceWritesTest, EveryWayOfOpeningRefusesButALayerOpenedToWriteKeepsWriting) {
    Connection inspected = window.OpenDatabaseToInspect(path);
    Connection created = window.CreateDatabase(folder.File("new.db"), 0);
    for (Connection opened : {inspected, created}) {
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(Writes(opened));
        window.CloseDatabase(opened);
    }

    SqlLayer library;
    Connection writer = library.OpenDatabase(path);
    ASSERT_NE(writer, nullptr);
    { MaintenanceWrites passing(writer); }
    EXPECT_TRUE(Writes(writer)) << "a guard made a writing connection read-only";
    library.CloseDatabase(writer);
}

}  // namespace
}  // namespace tessaro
