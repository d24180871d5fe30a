#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/lifecycle/Startup.h"
#include "store/ClipSchema.h"
#include "support/TestHome.h"
#include "support/WritingConnection.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/SetListing.h"

namespace tessaro::test {

// A started Tessaro on fake platform services whose active set is empty (the welcome clip of the
// first run removed), and a way to put clips into it.
class MainWindowFixture : public ::testing::Test {
  protected:
    void StartWithEmptySet() {
        ASSERT_TRUE(StartUp(app()));
        ASSERT_NE(ControlsOf(app()), nullptr);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        app().repository.LoadActiveSet();
    }

    App& app() { return home.app; }
    MainControls& controls() { return *ControlsOf(app()); }

    struct Clip {
        std::string text;
        std::string note = " ";
        std::string source = " ";
        std::string imageFlag = "N";
    };

    // Stores the clips in the active set, in this order, and loads the set into the list.
    void AddClipsAndLoad(const std::vector<Clip>& clips) {
        SqlLayer& sql = app().sql;
        for (const Clip& clip : clips) {
            ASSERT_EQ(
                sql.ExecuteWithValues(
                    "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, "
                    "cNote, cText) VALUES ('2024-01-02  03:04:05', ?, 'N', 'N', ?, ?, ?, ?)",
                    test::WritingConnection(app()),
                    {app().state.activeSet, clip.imageFlag, clip.source, clip.note, clip.text}),
                1);
        }
        app().repository.LoadActiveSet();
    }

    // Adds the sets to the database, in this order, and lists them: the last one named is on
    // the first line.
    void AddSetsAndList(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            ASSERT_EQ(InsertSetRow(app().sql, test::WritingConnection(app()), name), 1) << name;
        ListSets(app());
    }

    TestApp home;
};

}  // namespace tessaro::test
