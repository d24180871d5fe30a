// Two libraries (two database files, each with its own clip library and synchronisation)
// following one folder, as two devices do once a replicator has copied the folder: changes
// made on either through the library arrive on the other through the folder's watch, a damaged
// file is skipped with a word and applied once mended, nothing comes back, and both end equal.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "base/FixedNames.h"
#include "library/ClipLibrary.h"
#include "support/SyncLibrary.h"
#include "support/TestHome.h"
#include "sync/SetSync.h"
#include "sync/VersionFiles.h"

namespace tessaro {
namespace {

using test::SeenClip;
using test::SyncLibraryFile;
using test::TempFolder;

// Generous: the machine may be slow and loaded.
constexpr int kPatienceMs = 60000;
constexpr char kSet[] = "shared";

// One device: its database file (with the window's connection), library and synchronisation.
struct Device {
    explicit Device(const std::string& path) : file(path) {
        QObject::connect(&sync, &SetSync::ClipsArrived, &sync,
                         [this](const std::string& set) { arrivals += set == kSet ? 1 : 0; });
        QObject::connect(&sync, &SetSync::FileSkipped, &sync,
                         [this](const QString& name, const QString&) { skipped << name; });
    }
    ~Device() { library.Settle(); }

    // Runs `statement` on the library's thread, as the commands write.
    void Write(const std::string& statement) {
        library.RunJob(file.path(), [statement](SqlLayer& sql, Connection database) {
            return sql.Execute(statement, database) == 1 ? std::string() : sql.LastMessage();
        });
    }
    void Capture(const std::string& set, const std::string& text, const std::string& picture = {}) {
        WorkingClip clip;
        clip.date = "2027-01-03  18:00:00";
        clip.set = set;
        clip.rtfFlag = "Y";
        clip.htmlFlag = "N";
        clip.imageFlag = picture.empty() ? "N" : "Y";
        clip.source = "Text Editor";
        clip.note = " ";
        clip.text = text;
        clip.rtf = "{\\rtf1\\ansi {\\b " + text + "}}";
        clip.html = " ";
        clip.picture.assign(picture.begin(), picture.end());
        library.InsertClip(file.path(), std::move(clip));
    }
    bool Idle() {
        return QTest::qWaitFor([this] { return library.Outstanding() == 0; }, kPatienceMs);
    }
    bool Holds(const std::vector<SeenClip>& clips) {
        return QTest::qWaitFor([&] { return file.ClipsOf(kSet) == clips; }, kPatienceMs);
    }

    SyncLibraryFile file;
    Connection database = file.database();
    ClipLibrary library;
    SetSync sync{library, database};
    int arrivals = 0;
    QStringList skipped;
};

int VersionFiles(const QString& folder) {
    return static_cast<int>(QDir(folder).entryList({"*.json"}, QDir::Files).size());
}

// Two devices whose set follows one folder; a held `firstClip` before.
class SyncedSets : public ::testing::Test {
  protected:
    void Follow(const std::string& firstClip) {
        a.file.AddClip(kSet, firstClip, " ");
        a.sync.Follow(kSet, folder);
        b.sync.Follow(kSet, folder);
    }

    TempFolder root;
    const QString folder = QString::fromStdString(root.File("Sync/clips"));
    Device a{root.File("a.db")};
    Device b{root.File("b.db")};
};

TEST_F(SyncedSets, TwoLibrariesSharingAFolderEndEqual) {
    Follow("there before");
    EXPECT_TRUE(a.sync.IsFollowed(kSet));
    EXPECT_EQ(b.sync.FolderOf(kSet), folder);

    // What the set held before it was followed arrives.
    ASSERT_TRUE(b.Holds({{"there before", " "}}));

    // A copy on a, with its rich text and a picture, arrives whole on b.
    const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(70000, '\x7f');
    a.Capture(kSet, "copied on a", picture);
    a.Capture(names::mainSet, "not followed");
    ASSERT_TRUE(b.Holds({{"copied on a", " "}, {"there before", " "}}));
    EXPECT_EQ(b.file.Number("SELECT length(cImage) FROM cTbl WHERE cText = 'copied on a'"),
              static_cast<long long>(picture.size()));
    EXPECT_EQ(b.file.Number("SELECT cRTF = '{\\rtf1\\ansi {\\b copied on a}}' FROM cTbl WHERE "
                            "cText = 'copied on a'"),
              1);
    EXPECT_GT(b.arrivals, 0);
    EXPECT_EQ(b.file.Number("SELECT count(*) FROM cTbl WHERE cText = 'not followed'"), 0);

    // A note edited on b arrives on a; what arrived is not written back by either.
    b.Write("UPDATE cTbl SET cNote = 'noted on b' WHERE cText = 'copied on a'");
    ASSERT_TRUE(a.Holds({{"copied on a", "noted on b"}, {"there before", " "}}));
    a.Capture(names::mainSet, "a writes again");
    b.Capture(names::mainSet, "b writes again");
    ASSERT_TRUE(a.Idle() && b.Idle());
    EXPECT_EQ(VersionFiles(folder), 3) << "a version came back";

    // Trashed on a: gone from b's set, in b's trash.
    a.Write("UPDATE cTbl SET cSet = 'qv_trash' WHERE cText = 'there before'");
    ASSERT_TRUE(b.Holds({{"copied on a", "noted on b"}}));
    EXPECT_EQ(b.file.ClipsOf(names::trashSet), (std::vector<SeenClip>{{"there before", " "}}));

    // A damaged file is skipped with a word, once; mended, it is applied.
    const std::string damaged = "a1b2c3d4e5f60718_a1b2c3d4e5f60718-9_1767400000000.json";
    test::WriteFile(folder.toStdString() + "/" + damaged, "{\"format\": 1, \"clip\": ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.skipped.contains(QString::fromStdString(damaged)); },
                                kPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.skipped.contains(QString::fromStdString(damaged)); },
                                kPatienceMs));
    const std::string mended =
        "{\"format\": 1, \"clip\": \"a1b2c3d4e5f60718-9\", \"device\": \"a1b2c3d4e5f60718\", "
        "\"time\": 1767400000000, \"deleted\": false, \"set\": \"shared\", \"date\": \"then\", "
        "\"source\": \"elsewhere\", \"note\": \" \", \"text\": \"from a third device\", \"rtf\": "
        "\" \", \"html\": \" \", \"rtfFlag\": \"N\", \"htmlFlag\": \"N\", \"pictureFlag\": \"N\"}";
    test::WriteFile(folder.toStdString() + "/.mending", mended);
    ASSERT_EQ(std::rename((folder.toStdString() + "/.mending").c_str(),
                          (folder.toStdString() + "/" + damaged).c_str()),
              0);
    const std::vector<SeenClip> end = {{"copied on a", "noted on b"}, {"from a third device", " "}};
    ASSERT_TRUE(a.Holds(end));
    ASSERT_TRUE(b.Holds(end));
    EXPECT_EQ(a.skipped.count(QString::fromStdString(damaged)), 1);
    EXPECT_EQ(b.skipped.count(QString::fromStdString(damaged)), 1);

    // Stopped on b: a's changes no longer reach it.
    b.sync.Stop(kSet);
    EXPECT_FALSE(b.sync.IsFollowed(kSet));
    a.Write("UPDATE cTbl SET cNote = 'after the stop' WHERE cText = 'copied on a'");
    a.Capture(names::mainSet, "a settles");
    ASSERT_TRUE(a.Idle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return VersionFiles(folder) == 6; }, kPatienceMs));
    ASSERT_TRUE(b.Idle());
    EXPECT_EQ(b.file.ClipsOf(kSet), end);
}

// A change the window's own connection made, not yet written to the folder, is weighed against
// a version that arrives meanwhile by its time: the later one wins on both devices.
TEST_F(SyncedSets, AnArrivalDoesNotOverwriteALaterLocalChangeNotYetWritten) {
    Follow("clip");
    ASSERT_TRUE(b.Holds({{"clip", " "}}));
    ASSERT_TRUE(b.Idle());
    const long long written = b.file.Number("SELECT versionTime FROM SyncClips");
    SyncStatement clip(b.file.sql(), b.file.database(), "SELECT clipId FROM SyncClips");
    ASSERT_EQ(clip.Step(), SQLITE_ROW);
    b.file.Run("UPDATE cTbl SET cNote = 'edited on b' WHERE cSet = 'shared'");

    // Another device's edit of the clip, made before b's.
    ClipVersion earlier;
    earlier.clipId = clip.Text(0);
    earlier.stamp = {written + 1, "c0ffee0000000001"};
    earlier.set = kSet;
    earlier.content = test::TextContent("clip", "edited earlier elsewhere");
    ASSERT_TRUE(WriteVersionFiles(folder.toStdString(), earlier));

    ASSERT_TRUE(a.Holds({{"clip", "edited on b"}}));
    ASSERT_TRUE(b.Idle());
    EXPECT_EQ(b.file.ClipsOf(kSet), (std::vector<SeenClip>{{"clip", "edited on b"}}));
}

// The window opens another database (an alternate one, a restore): the followed set is set up
// in that file too, its clips are written and its changes travel.
TEST_F(SyncedSets, AnotherDatabaseOpenedIsFollowedToo) {
    Follow("in the first file");
    ASSERT_TRUE(b.Holds({{"in the first file", " "}}));

    SyncLibraryFile alternate(root.File("alternate.db"));
    alternate.AddClip(kSet, "in the alternate file", " ");
    a.library.Settle();
    a.database = alternate.database();
    a.library.InsertClip(alternate.path(), [] {
        WorkingClip clip;
        clip.set = kSet;
        clip.date = clip.rtfFlag = clip.htmlFlag = clip.imageFlag = "N";
        clip.source = clip.note = clip.rtf = clip.html = " ";
        clip.text = "copied into the alternate file";
        return clip;
    }());
    ASSERT_TRUE(b.Holds({{"copied into the alternate file", " "},
                         {"in the alternate file", " "},
                         {"in the first file", " "}}));
    ASSERT_TRUE(a.Idle());
    EXPECT_EQ(alternate.ClipsOf(kSet), (std::vector<SeenClip>{{"copied into the alternate file", " "},
                                                             {"in the alternate file", " "},
                                                             {"in the first file", " "}}));
}

// A backup restored in place of the file (the same path, another file): the restored file is
// set up again, the folder's clips come into it and its new clips travel.
TEST_F(SyncedSets, AFileRestoredInPlaceIsFollowedAgain) {
    Follow("before the restore");
    ASSERT_TRUE(b.Holds({{"before the restore", " "}}));
    const std::string path = root.File("c.db");
    ASSERT_EQ(test::MakeClipDatabaseFile(path), "");
    const std::string backup = root.File("backup.db");
    ASSERT_EQ(test::MakeClipDatabaseFile(backup), "");
    SqlLayer sql;
    Connection window = sql.OpenDatabase(path);
    ClipLibrary library;
    SetSync sync{library, window};
    sync.Follow(kSet, folder);
    const auto copiesOf = [&](const std::string& text) {
        SyncStatement rows(sql, window,
                           ("SELECT count(*) FROM cTbl WHERE cText = '" + text + "'").c_str());
        return rows.Step() == SQLITE_ROW ? rows.Number(0) : -1;
    };
    const auto idle = [&] {
        return QTest::qWaitFor([&] { return library.Outstanding() == 0; }, kPatienceMs);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return copiesOf("before the restore") == 1; }, kPatienceMs));
    ASSERT_TRUE(idle());

    // What the restore does: the file closed, the backup moved into its place, opened again.
    library.Release();
    sql.FinalizeAll(window);
    sql.CloseDatabase(window);
    for (const char* side : {"-wal", "-shm"}) std::remove((path + side).c_str());
    ASSERT_EQ(std::rename(backup.c_str(), path.c_str()), 0);
    window = sql.OpenDatabase(path);
    sync.DatabaseReplaced();

    EXPECT_TRUE(QTest::qWaitFor([&] { return copiesOf("before the restore") == 1; }, kPatienceMs))
        << "the folder's clip did not come into the restored file";
    WorkingClip clip;
    clip.set = kSet;
    clip.date = clip.rtfFlag = clip.htmlFlag = clip.imageFlag = "N";
    clip.source = clip.note = clip.rtf = clip.html = " ";
    clip.text = "after the restore";
    library.InsertClip(path, std::move(clip));
    EXPECT_TRUE(b.Holds({{"after the restore", " "}, {"before the restore", " "}}));
    ASSERT_TRUE(idle());
    library.Release();
    sql.FinalizeAll(window);
    sql.CloseDatabase(window);
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// At exit the synchronisation stops writing before the library lets go of the file: a change
// announced after the halt queues no work and writes no file (the next start writes it).
TEST_F(SyncedSets, AHaltedSynchronisationWritesNothingMore) {
    Follow("before the halt");
    ASSERT_TRUE(b.Holds({{"before the halt", " "}}));
    ASSERT_TRUE(a.Idle());
    const int files = VersionFiles(folder);
    a.sync.Halt();
    a.Capture(kSet, "after the halt");
    ASSERT_TRUE(a.Idle());
    EXPECT_EQ(a.file.ClipsOf(kSet).size(), 2u);
    EXPECT_EQ(VersionFiles(folder), files) << "a change after the halt was written";
}

}  // namespace
}  // namespace tessaro
