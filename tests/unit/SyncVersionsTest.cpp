// Sets kept in step through version files, on real clip database files and folders: the order
// of versions whatever order they arrive in, files that are damaged, half-written or of a newer
// format (skipped, told once, applied once mended), applying again, local changes written as
// versions without sending back what arrived, and the device's id.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "support/SyncLibrary.h"
#include "support/TestHome.h"
#include "sync/FolderScan.h"
#include "sync/SetExport.h"
#include "sync/SyncTables.h"
#include "sync/VersionApply.h"
#include "sync/VersionFiles.h"

namespace tessaro {
namespace {

using test::SeenClip;
using test::SyncLibraryFile;
using test::TempFolder;
using test::TextContent;

constexpr char kSet[] = "shared";

ClipVersion Edit(long long time, const std::string& device, const std::string& note) {
    ClipVersion version;
    version.clipId = "d0-7";
    version.stamp = {time, device};
    version.set = kSet;
    version.content = TextContent("the clip", note);
    return version;
}

ClipVersion Deletion(long long time, const std::string& device) {
    ClipVersion version = Edit(time, device, "");
    version.deleted = true;
    version.content = {};
    return version;
}

// Every device that receives the same versions ends with the same clip, whatever order they
// come in: the greatest (time, device) wins, a deletion included.
TEST(SyncOrder, EveryArrivalOrderEndsTheSame) {
    struct Case {
        const char* name;
        std::vector<ClipVersion> versions;
        std::vector<SeenClip> ends;  // the set's clips at the end
    };
    const std::vector<Case> cases = {
        {"the later edit wins", {Edit(100, "a1", "first"), Edit(200, "b2", "second")},
         {{"the clip", "second"}}},
        {"equal times go to the greater device id",
         {Edit(100, "a1", "from a"), Edit(100, "b2", "from b"), Edit(100, "a2", "from a2")},
         {{"the clip", "from b"}}},
        {"a later deletion removes the clip", {Edit(100, "a1", "x"), Deletion(200, "b2")}, {}},
        {"an edit after the deletion brings it back",
         {Edit(100, "a1", "x"), Deletion(200, "b2"), Edit(300, "a1", "back")},
         {{"the clip", "back"}}},
        {"an earlier deletion loses to the edit",
         {Edit(100, "a1", "one"), Deletion(120, "b2"), Edit(150, "c3", "three")},
         {{"the clip", "three"}}},
    };
    TempFolder folder;
    int file = 0;
    for (const Case& example : cases) {
        std::vector<int> order(example.versions.size());
        std::iota(order.begin(), order.end(), 0);
        do {
            SyncLibraryFile library(folder.File("order" + std::to_string(file++) + ".db"));
            ASSERT_TRUE(CreateSyncTables(library.sql(), library.database()));
            for (int round = 0; round < 2; ++round)  // the second round changes nothing
                for (const int index : order)
                    EXPECT_EQ(ApplyVersion(library.sql(), library.database(), kSet,
                                           example.versions[static_cast<std::size_t>(index)])
                                  .failure,
                              "");
            EXPECT_EQ(library.ClipsOf(kSet), example.ends) << example.name;
            EXPECT_LE(library.Number("SELECT count(*) FROM cTbl"), 1) << example.name;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// A folder made inside `root`: its path.
std::string MadeFolder(const TempFolder& root, const std::string& name) {
    const std::string path = root.File(name);
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    return path;
}

// One library's end of a folder: its file, its device and the scan of the folder.
struct SyncEnd {
    SyncEnd(const std::string& database, const std::string& folder)
        : library(database), scan(FollowedSet{kSet, folder}) {
        EXPECT_TRUE(CreateSyncTables(library.sql(), library.database()));
        device = DeviceIdOf(library.sql(), library.database(), "test|" + database);
        EXPECT_TRUE(FollowFolder(library.sql(), library.database(), kSet, folder));
    }
    // Writes the versions the changes since the last export call for; their files.
    std::vector<std::string> Export(long long nowMs) {
        std::vector<std::string> written;
        const std::string failure = InTransaction(library.sql(), library.database(), [&] {
            std::vector<long long> keys;
            EXPECT_TRUE(TakeChangedKeys(library.sql(), library.database(), keys));
            const ExportOutcome outcome = ExportChanges(library.sql(), library.database(), device,
                                                        scan.Followed(), keys, nowMs);
            written = outcome.written;
            scan.NoteWritten(written);
            return outcome.failure;
        });
        EXPECT_EQ(failure, "");
        return written;
    }
    // Applies every new file of the folder; the versions that changed a clip.
    int Receive() {
        int changed = 0;
        FolderScan::Step step;
        do {
            step = scan.ApplyNext(library.sql(), library.database(), 3);
            EXPECT_EQ(step.failure, "");
            changed += step.changed;
        } while (step.more);
        return changed;
    }

    SyncLibraryFile library;
    FolderScan scan;
    std::string device;
};

// Local changes of the set become versions, and what arrives is not written back.
TEST(SyncExport, LocalChangesTravelAndArrivalsDoNotComeBack) {
    TempFolder folder;
    const std::string shared = MadeFolder(folder, "shared");
    SyncEnd a(folder.File("a.db"), shared);
    SyncEnd b(folder.File("b.db"), shared);
    ASSERT_NE(a.device, b.device);

    const long long key = a.library.AddClip(kSet, "copied on a", " ");
    a.library.AddClip(names::mainSet, "not in the followed set", " ");
    EXPECT_EQ(a.Export(1000).size(), 1u);
    EXPECT_EQ(b.Receive(), 1);
    EXPECT_EQ(b.library.ClipsOf(kSet), (std::vector<SeenClip>{{"copied on a", " "}}));
    EXPECT_TRUE(b.Export(1001).empty()) << "an arrival was written back as a change";

    b.library.Run("UPDATE cTbl SET cNote = 'noted on b' WHERE cSet = 'shared'");
    EXPECT_EQ(b.Export(1002).size(), 1u);
    EXPECT_EQ(a.Receive(), 1);
    EXPECT_EQ(a.library.ClipsOf(kSet), (std::vector<SeenClip>{{"copied on a", "noted on b"}}));
    EXPECT_TRUE(a.Export(1003).empty());

    // Moved out of the set on a: a deletion for b, whose copy goes to its trash.
    a.library.Run("UPDATE cTbl SET cSet = 'elsewhere' WHERE cKey = " + std::to_string(key));
    EXPECT_EQ(a.Export(1004).size(), 1u);
    EXPECT_EQ(b.Receive(), 1);
    EXPECT_TRUE(b.library.ClipsOf(kSet).empty());
    EXPECT_EQ(b.library.ClipsOf(names::trashSet),
              (std::vector<SeenClip>{{"copied on a", "noted on b"}}));
    EXPECT_TRUE(b.Export(1005).empty());

    // Everything read again from the start changes nothing.
    FolderScan fresh(FollowedSet{kSet, shared});
    FolderScan::Step step;
    do {
        step = fresh.ApplyNext(b.library.sql(), b.library.database(), 2);
        EXPECT_EQ(step.changed, 0);
    } while (step.more);
    EXPECT_EQ(b.library.Number("SELECT count(*) FROM cTbl"), 1);
}

// Files keep arriving while a round of steps reads the folder (Syncthing renames them in one by
// one): each is applied in that round, also one whose name sorts before those read already.
TEST(SyncFiles, AFileArrivingDuringARoundIsAppliedInIt) {
    TempFolder folder;
    const std::string shared = MadeFolder(folder, "shared");
    SyncEnd receiver(folder.File("receiver.db"), shared);
    const auto arrive = [&](const std::string& clip) {
        ClipVersion version = Edit(100, "a1", "arrived");
        version.clipId = "a1-" + clip;
        version.content = TextContent(clip, " ");
        ASSERT_TRUE(WriteVersionFiles(shared, version));
    };
    for (const char* clip : {"b1", "b2", "b3", "b4", "b5", "b6"}) arrive(clip);
    FolderScan::Step step = receiver.scan.ApplyNext(receiver.library.sql(),
                                                    receiver.library.database(), 3);
    ASSERT_EQ(step.changed, 3);
    ASSERT_TRUE(step.more);
    arrive("a0");
    arrive("b9");
    int changed = 0;
    do {
        step = receiver.scan.ApplyNext(receiver.library.sql(), receiver.library.database(), 3);
        EXPECT_EQ(step.failure, "");
        changed += step.changed;
    } while (step.more);
    EXPECT_EQ(changed, 5);
    EXPECT_EQ(receiver.library.Number("SELECT count(*) FROM cTbl WHERE cSet = 'shared'"), 8);
}

// The version's clock runs after the version it replaces, even where this device's clock is
// behind: the edit made last on a clip wins.
TEST(SyncExport, AnEditOnASlowClockStillFollowsWhatItEdited) {
    TempFolder folder;
    const std::string shared = MadeFolder(folder, "shared");
    SyncEnd fast(folder.File("fast.db"), shared);
    SyncEnd slow(folder.File("slow.db"), shared);
    fast.library.AddClip(kSet, "clip", "from the fast clock");
    ASSERT_EQ(fast.Export(50000).size(), 1u);
    ASSERT_EQ(slow.Receive(), 1);
    slow.library.Run("UPDATE cTbl SET cNote = 'edited later on the slow clock'");
    ASSERT_EQ(slow.Export(1000).size(), 1u);
    EXPECT_EQ(fast.Receive(), 1);
    EXPECT_EQ(fast.library.ClipsOf(kSet),
              (std::vector<SeenClip>{{"clip", "edited later on the slow clock"}}));
}

// A database restored from a backup hands out a key again that a clip already written had: the
// clip copied after the restore is a clip of its own, never a version of the other.
TEST(SyncExport, AKeyHandedOutAgainAfterARestoreNamesANewClip) {
    TempFolder folder;
    const std::string shared = MadeFolder(folder, "shared");
    SyncEnd a(folder.File("a.db"), shared);
    SyncEnd b(folder.File("b.db"), shared);
    const long long key = a.library.AddClip(kSet, "copied before the restore", " ");
    ASSERT_EQ(a.Export(1000).size(), 1u);
    ASSERT_EQ(b.Receive(), 1);
    // What the backup did not hold yet is gone, the key counter with it.
    a.library.Run("DELETE FROM cTbl; DELETE FROM SyncClips; DELETE FROM SyncChanged; UPDATE "
                  "sqlite_sequence SET seq = " + std::to_string(key - 1) + " WHERE name = 'cTbl'");
    ASSERT_EQ(a.library.AddClip(kSet, "copied after the restore", " "), key);
    ASSERT_EQ(a.Export(2000).size(), 1u);
    b.Receive();
    a.Receive();
    const std::vector<SeenClip> both = {{"copied after the restore", " "},
                                        {"copied before the restore", " "}};
    EXPECT_EQ(b.library.ClipsOf(kSet), both);
    EXPECT_EQ(a.library.ClipsOf(kSet), both);
}

// A version that cannot be written (the folder is gone) leaves the clip as not yet written, and
// the next export writes it.
TEST(SyncExport, AVersionThatCannotBeWrittenIsWrittenLater) {
    TempFolder folder;
    const std::string shared = folder.File("shared");
    SyncEnd a(folder.File("a.db"), shared);
    const long long key = a.library.AddClip(kSet, "waiting", " ");
    const auto exportAll = [&] {
        ExportOutcome outcome;
        EXPECT_EQ(InTransaction(a.library.sql(), a.library.database(), [&] {
                      outcome = ExportChanges(a.library.sql(), a.library.database(), a.device,
                                              a.scan.Followed(), {key}, 5000);
                      return outcome.failure;
                  }),
                  "");
        return outcome;
    };
    test::WriteFile(shared, "a file where the folder should be");
    ExportOutcome outcome = exportAll();
    EXPECT_TRUE(outcome.written.empty());
    EXPECT_EQ(outcome.unwritten, std::vector<long long>{key});
    ASSERT_EQ(std::remove(shared.c_str()), 0);
    MadeFolder(folder, "shared");
    outcome = exportAll();
    EXPECT_EQ(outcome.written.size(), 1u);
    EXPECT_TRUE(outcome.unwritten.empty());
    EXPECT_TRUE(exportAll().written.empty());
}

// A file that cannot be applied yet is skipped and told once (unless its picture is only on its
// way); once mended (in place or by a
// rename, as a replicator writes) it is applied, once.
TEST(SyncFiles, BrokenFilesAreSkippedToldOnceAndAppliedWhenMended) {
    struct Case {
        const char* name;
        bool picture;
        bool told;  // a picture on its way is no fault
        // Puts the broken form of the version's files into the folder.
        std::function<void(const std::string& folder, const std::string& header,
                            const std::string& headerBytes, const std::string& pictureName,
                            const std::string& pictureBytes)>
            breakIt;
    };
    using test::WriteFile;
    const std::vector<Case> cases = {
        {"half-written header", false, true,
         [](auto& folder, auto& header, auto& bytes, auto&, auto&) {
             WriteFile(folder + "/" + header, bytes.substr(0, bytes.size() / 2));
         }},
        {"damaged header", false, true,
         [](auto& folder, auto& header, auto&, auto&, auto&) {
             WriteFile(folder + "/" + header, "{\"format\": 1, \"clip\": [");
         }},
        {"newer format", false, true,
         [](auto& folder, auto& header, auto& bytes, auto&, auto&) {
             std::string newer = bytes;
             newer.replace(newer.find("\"format\": 1"), 11, "\"format\": 2");
             WriteFile(folder + "/" + header, newer);
         }},
        {"picture not arrived", true, false,
         [](auto& folder, auto& header, auto& bytes, auto&, auto&) {
             WriteFile(folder + "/" + header, bytes);
         }},
        {"picture half-written", true, true,
         [](auto& folder, auto& header, auto& bytes, auto& picture, auto& pictureBytes) {
             WriteFile(folder + "/" + picture, pictureBytes.substr(0, pictureBytes.size() / 2));
             WriteFile(folder + "/" + header, bytes);
         }},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        TempFolder folder;
        const std::string source = MadeFolder(folder, "source");
        const std::string shared = MadeFolder(folder, "shared");
        ClipVersion version = Edit(100, "a1", "whole");
        if (example.picture) {
            version.content.imageFlag = "Y";
            version.content.picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, 'p');
        }
        ASSERT_TRUE(WriteVersionFiles(source, version));
        const std::string header = VersionFileName(version);
        const std::string headerBytes = test::ReadFile(source + "/" + header);
        example.breakIt(shared, header, headerBytes, version.pictureName, version.content.picture);

        SyncEnd receiver(folder.File("receiver.db"), shared);
        FolderScan::Step step = receiver.scan.ApplyNext(receiver.library.sql(), receiver.library.database(), 10);
        EXPECT_EQ(step.changed, 0);
        EXPECT_EQ(step.skipped, std::vector<std::string>{header});
        ASSERT_EQ(step.newlySkipped.size(), example.told ? 1u : 0u);
        if (example.told) {
            EXPECT_EQ(step.newlySkipped[0].first, header);
        }
        EXPECT_TRUE(receiver.library.ClipsOf(kSet).empty());
        step = receiver.scan.ApplyNext(receiver.library.sql(), receiver.library.database(), 10);
        EXPECT_TRUE(step.newlySkipped.empty()) << "told twice";
        EXPECT_TRUE(receiver.library.ClipsOf(kSet).empty());

        // Mended by a rename, as a replicator puts a file in place.
        if (example.picture) {
            ASSERT_EQ(std::rename((source + "/" + version.pictureName).c_str(),
                                  (shared + "/" + version.pictureName).c_str()), 0);
        }
        ASSERT_EQ(std::rename((source + "/" + header).c_str(), (shared + "/" + header).c_str()), 0);
        EXPECT_EQ(receiver.Receive(), 1);
        EXPECT_EQ(receiver.library.ClipsOf(kSet), (std::vector<SeenClip>{{"the clip", "whole"}}));
        if (example.picture) {
            EXPECT_EQ(receiver.library.Number("SELECT length(cImage) FROM cTbl WHERE cSet = 'shared'"),
                      static_cast<long long>(version.content.picture.size()));
        }
        EXPECT_EQ(receiver.Receive(), 0);
        if (example.picture) {
            // Read again from the start (as at every start), an applied version's picture is
            // not needed: it may even be gone.
            ASSERT_EQ(std::remove((shared + "/" + version.pictureName).c_str()), 0);
            FolderScan again(FollowedSet{kSet, shared});
            step = again.ApplyNext(receiver.library.sql(), receiver.library.database(), 10);
            EXPECT_EQ(step.changed, 0);
            EXPECT_TRUE(step.skipped.empty());
        }
    }
}

// A header mended where it lies (same name, same inode) is read again too.
TEST(SyncFiles, AHeaderMendedInPlaceIsReadAgain) {
    TempFolder folder;
    const std::string shared = MadeFolder(folder, "shared");
    ClipVersion version = Edit(100, "a1", "mended");
    const std::string header = VersionFileName(version);
    const std::string whole = EncodeVersion(version);
    test::WriteFile(shared + "/" + header, whole.substr(0, 40));
    SyncEnd receiver(folder.File("receiver.db"), shared);
    EXPECT_EQ(receiver.Receive(), 0);
    FILE* file = std::fopen((shared + "/" + header).c_str(), "ab");
    ASSERT_NE(file, nullptr);
    std::fputs(whole.substr(40).c_str(), file);
    std::fclose(file);
    EXPECT_EQ(receiver.Receive(), 1);
    EXPECT_EQ(receiver.library.ClipsOf(kSet), (std::vector<SeenClip>{{"the clip", "mended"}}));
}

// What is written is read back byte for byte: texts that are no UTF-8, a NUL, a picture; the
// files are the user's alone and no temporary file stays; hidden files are never read, a
// replicator's conflict copy is.
TEST(SyncFiles, VersionsRoundTripPrivatelyAndOnlyTheirFilesAreRead) {
    TempFolder folder;
    const std::string shared = MadeFolder(folder, "shared");
    ClipVersion version = Edit(1767436800123LL, "a1", "n\xc3\xb6te");
    version.content.text = std::string("line\0two", 8);
    version.content.rtf = "{\\rtf1 caf\xe9}";  // a code page's byte, no UTF-8
    version.content.imageFlag = "Y";
    version.content.picture = "\xff\xd8\xff\xe0 jpeg bytes";
    ASSERT_TRUE(WriteVersionFiles(shared, version));
    EXPECT_EQ(version.pictureName, "a1_d0-7_1767436800123.jpg");

    const DecodedVersion read = ReadVersionFile(shared, VersionFileName(version));
    ASSERT_EQ(read.verdict, VersionVerdict::Applicable) << read.reason;
    EXPECT_EQ(ContentHash(read.version.content), ContentHash(version.content));
    EXPECT_EQ(read.version.stamp, version.stamp);
    EXPECT_EQ(read.version.clipId, version.clipId);

    const QStringList files = QDir(QString::fromStdString(shared))
                                  .entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(files, (QStringList{"a1_d0-7_1767436800123.jpg", "a1_d0-7_1767436800123.json"}));
    for (const QString& name : files) {
        struct stat status {};
        ASSERT_EQ(::stat((shared + "/" + name.toStdString()).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u) << name.toStdString();
    }

    EXPECT_TRUE(IsVersionFileName("a1_d0-7_5.sync-conflict-20270103-101010-ABCDEFG.json"));
    for (const char* ignored : {".syncthing.a1_d0-7_5.json.tmp", ".tessaro-a1_d0-7_5.json.x1Yz9Q",
                                ".a1_d0-7_5.json", "~syncthing~a1_d0-7_5.json.tmp",
                                "a1_d0-7_5.jpg", "notes.txt"})
        EXPECT_FALSE(IsVersionFileName(ignored)) << ignored;

    // Ids become file names: one that would lead out of the folder is damage.
    std::string hostile = EncodeVersion(version);
    hostile.replace(hostile.find("\"d0-7\""), 6, "\"../x\"");
    EXPECT_EQ(DecodeVersion(hostile).verdict, VersionVerdict::Damaged);
}

// The device id is made once per library and kept; a copy of the database in another place
// gets its own, so two copies never write under one id.
TEST(SyncDevice, OneIdPerLibraryAndPlace) {
    TempFolder folder;
    SyncLibraryFile library(folder.File("library.db"));
    ASSERT_TRUE(CreateSyncTables(library.sql(), library.database()));
    const std::string id = DeviceIdOf(library.sql(), library.database(), "here");
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(DeviceIdOf(library.sql(), library.database(), "here"), id);
    ASSERT_TRUE(CreateSyncTables(library.sql(), library.database()));  // again: nothing changes
    EXPECT_EQ(DeviceIdOf(library.sql(), library.database(), "here"), id);
    const std::string moved = DeviceIdOf(library.sql(), library.database(), "another machine");
    EXPECT_NE(moved, id);
    EXPECT_EQ(DeviceIdOf(library.sql(), library.database(), "another machine"), moved);
    EXPECT_EQ(library.Number("SELECT count(*) FROM SyncDevice"), 1);
}

}  // namespace
}  // namespace tessaro
