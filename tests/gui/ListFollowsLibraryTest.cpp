// The clip list follows what the library announces of its rows, whoever asked for the change: a
// row moved to another set or deleted leaves the list, a row changed in place shows anew, an
// edited clip's line takes its new row, and rows of other sets leave the list alone.
#include <QLineEdit>
#include <QTextEdit>

#include "MainWindowFixture.h"
#include "base/FixedNames.h"
#include "store/SqlLayer.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/Guards.h"

namespace tessaro {
namespace {

class ListFollowsLibraryTest : public test::MainWindowFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        AddSetsAndList({"Other"});
    }

    // What each line shows, top first: its title's first word and its note-or-source column.
    std::vector<std::pair<std::string, std::string>> Lines() {
        std::vector<std::pair<std::string, std::string>> lines;
        for (int line = 0; line < ClipCount(app()); ++line) {
            const std::string title = ClipLineText(app(), line, 0);
            lines.emplace_back(title.substr(0, title.find(' ')), ClipLineText(app(), line, 1));
        }
        return lines;
    }

    std::string KeyOfText(const std::string& text) {
        for (const ClipListEntry& entry : app().clips.entries)
            if (entry.text() == text) return entry.key();
        ADD_FAILURE() << "no entry of " << text;
        return {};
    }

    // A change another part of the program asks the library for, as one transaction.
    void Change(const std::vector<std::string>& statements, const RowChanges& announced) {
        const std::string refused = app().library.ChangeRowsNow(
            SqlLayer::FileOf(app().state.database),
            [&](SqlLayer& sql, Connection database, RowChanges& changes) {
                for (const std::string& statement : statements)
                    if (sql.Execute(statement, database) != 1) return sql.LastMessage();
                changes = announced;
                return std::string();
            });
        ASSERT_EQ(refused, "");
    }

    std::string Counter() { return controls().clipCounter->text().toStdString(); }
};

TEST_F(ListFollowsLibraryTest, RowsThatLeaveOrChangeInTheDatabaseLeaveOrChangeTheirLines) {
    AddClipsAndLoad({{"alpha"}, {"bravo"}, {"charlie"}, {"delta"}});
    const std::string alpha = KeyOfText("alpha");
    const std::string bravo = KeyOfText("bravo");
    const std::string charlie = KeyOfText("charlie");
    const std::string delta = KeyOfText("delta");
    ASSERT_EQ(Counter(), "4");

    // One change notes one clip and moves another away.
    Change({"UPDATE cTbl SET cNote = ' noted' WHERE cKey = " + bravo,
            "UPDATE cTbl SET cSet = 'Other' WHERE cKey = " + charlie},
           RowChanges{{}, {bravo, charlie}, {}, false, {}});
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, std::string>>{
                           {"delta", ""}, {"bravo", " noted"}, {"alpha", ""}}));
    EXPECT_EQ(Counter(), "3");

    // The moved clip changing in its new set, and a key no clip has, change no line.
    Change({"UPDATE cTbl SET cNote = ' elsewhere' WHERE cKey = " + charlie},
           RowChanges{{}, {charlie, "987654"}, {}, false, {}});
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, std::string>>{
                           {"delta", ""}, {"bravo", " noted"}, {"alpha", ""}}));

    // A row deleted for good, and one whose change turns out to be its deletion, while a
    // command holds the capture back (a list paste's own copy is on its way): it still does
    // once the list is refilled.
    app().state.captureSuppressed = 1;
    Change({"DELETE FROM cTbl WHERE cKey IN (" + delta + ", " + alpha + ")"},
           RowChanges{{}, {alpha}, {delta}, false, {}});
    EXPECT_EQ(Lines(),
              (std::vector<std::pair<std::string, std::string>>{{"bravo", " noted"}}));
    EXPECT_EQ(Counter(), "1");
    EXPECT_EQ(app().clips.entries.size(), 1u);
    EXPECT_EQ(app().state.captureSuppressed, 1);
    app().state.captureSuppressed = 0;

    // The last line gone: nothing of it is left on show.
    Change({"DELETE FROM cTbl WHERE cKey = " + bravo}, RowChanges{{}, {}, {bravo}, false, {}});
    EXPECT_EQ(ClipCount(app()), 0);
    EXPECT_EQ(Counter(), "0");
    EXPECT_TRUE(app().clips.entries.empty());
    EXPECT_EQ(controls().textEditor->toPlainText().trimmed().toStdString(), "");
}

TEST_F(ListFollowsLibraryTest, AnEditedClipsLineTakesItsNewRowAndKeepsItsPlace) {
    AddClipsAndLoad({{"first"}, {"original text", " kept note"}, {"last"}});
    const std::string old = KeyOfText("original text");
    const std::string next = std::to_string(std::stoll(KeyOfText("last")) + 1);
    // The edited row comes in, the old one goes to the trash: the old row's change must not
    // take the line away, since the clip is now its new row.
    Change({"INSERT INTO cTbl (cKey, cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, "
            "cText) SELECT " + next + ", cDate, cSet, 'N', 'N', 'N', cSource, cNote, "
            "'edited text' FROM cTbl WHERE cKey = " + old,
            "UPDATE cTbl SET cSet = '" + std::string(names::trashSet) + "' WHERE cKey = " + old},
           RowChanges{{next}, {old}, {}, false, {{old, next}}});
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, std::string>>{
                           {"last", ""}, {"edited", " kept note"}, {"first", ""}}));
    EXPECT_EQ(EntryOfClipLine(app(), 1) >= 0
                  ? app().clips.entries[static_cast<std::size_t>(EntryOfClipLine(app(), 1))].key()
                  : std::string(),
              next);
}

}  // namespace
}  // namespace tessaro
