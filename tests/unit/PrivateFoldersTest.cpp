// Folders for the lock, the socket and temporary files in a shared place such as /tmp: another
// local user may have made them first. They are used only when they are the user's alone, and
// cleaning up never follows a link out of them. Files that hold a clip are the user's alone too.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <string>

#include "app/lifecycle/DatabaseStartup.h"
#include "app/lifecycle/TemporaryFiles.h"
#include "platform/PrivateFile.h"
#include "platform/PrivateFolder.h"
#include "platform/qt/LocalSingleInstance.h"
#include "platform/qt/XdgPaths.h"
#include "support/ScopedEnvironment.h"
#include "support/SmallDisk.h"
#include "support/TestHome.h"

namespace tessaro::test {
namespace {

// Another local account; the tests that plant its folders need the right to give files away.
uid_t OtherUser() {
    // chown works on numbers, so the fallback 65534 needs no account behind it.
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : 65534;
}
bool CanGiveAway() {
    // The effective user decides what chown may do. Without root the planted folder would stay the
    // tester's own and the case would prove nothing.
    return geteuid() == 0;
}

// Uses lstat, so for a link this is the mode of the link itself and not of its target. The struct
// starts zeroed, so a missing path gives 0. The mask drops the file type bits and keeps the
// permission, setuid, setgid and sticky bits.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// How a folder got there before the program looked at it.
struct Planted {
    const char* name;
    // Gets the path without a trailing slash, since mkdir and symlink create that very name.
    std::function<void(const std::string& path)> plant;
    // Whether the folder must be accepted; a refused one must also come out unchanged.
    bool usable;
};

// Shared by the tests of the folder check and of the lock, so a new case here is run against both.
const std::vector<Planted>& PlantedFolders() {
    static const std::vector<Planted> cases = {
        {"missing (made now)", [](const std::string&) {}, true},
        {"the user's own, 0700", [](const std::string& p) { mkdir(p.c_str(), 0700); }, true},
        {"the user's own but open to all, 0777",
         [](const std::string& p) {
             mkdir(p.c_str(), 0700);
             // The umask trims the mode given to mkdir, so chmod sets the exact 0777.
             chmod(p.c_str(), 0777);
         },
         false},
        {"another user's, 0700",
         [](const std::string& p) {
             // The mode is the accepted one, which leaves the owner as the sole ground for
             // refusal.
             mkdir(p.c_str(), 0700);
             EXPECT_EQ(chown(p.c_str(), OtherUser(), OtherUser()), 0);
         },
         false},
        {"a link to the user's own private folder",
         [](const std::string& p) {
             // The target is private and the user's own, so the case fails if the check looks
             // through the link.
             const std::string target = p + "-target";
             mkdir(target.c_str(), 0700);
             EXPECT_EQ(symlink(target.c_str(), p.c_str()), 0);
         },
         false},
        {"a file", [](const std::string& p) { WriteFile(p, "not a folder"); }, false},
    };
    return cases;
}

TEST(PrivateFolder, OnlyAFolderOfTheUsersOwnThatNoOneElseMayEnterIsUsedAndNoneIsChanged) {
    if (!CanGiveAway()) GTEST_SKIP() << "planting another user's folder needs root";
    for (const Planted& c : PlantedFolders()) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const std::string path = root.File("tessaro-1000");
        c.plant(path);
        // Taken after planting, because it is the planted state that a refusal must preserve.
        const mode_t before = ModeOf(path);

        // The trailing slash matters: the system resolves "link/" to the folder behind it, so the
        // link case also checks that the slash does not hide the link.
        const std::string problem = MakePrivateFolder(path + "/");

        // An empty string means the folder may be used; otherwise it is the reason, which has to
        // name the path.
        EXPECT_EQ(problem.empty(), c.usable) << problem;
        if (c.usable) {
            EXPECT_EQ(ModeOf(path), 0700u);
        } else {
            EXPECT_NE(problem.find(path), std::string::npos) << problem;
            EXPECT_EQ(ModeOf(path), before) << "a refused folder is left as it was";
        }
    }
}

TEST(PrivateFolder, MissingFoldersOfAPathAreMadePrivateAndExistingOnesKeepTheirMode) {
    TempFolder root;
    const std::string readOnly = root.File("data");
    mkdir(readOnly.c_str(), 0500);
    if (CanGiveAway()) {
        // Root may write into a read-only folder: the folder's mode is what counts here.
        EXPECT_TRUE(MakeFolderPath(readOnly + "/Orvanta/Tessaro/"));
        EXPECT_EQ(ModeOf(readOnly + "/Orvanta"), 0700u);
        EXPECT_EQ(ModeOf(readOnly + "/Orvanta/Tessaro"), 0700u);
    }
    // An existing folder counts as success even at 0500, and is not widened to make it writable.
    EXPECT_TRUE(MakeFolderPath(readOnly));
    EXPECT_EQ(ModeOf(readOnly), 0500u);
    WriteFile(root.File("file"), "x");
    // A plain file in the middle of the path cannot hold a folder, so the call has to report
    // failure.
    EXPECT_FALSE(MakeFolderPath(root.File("file") + "/below"));
}

TEST(PrivateFolder, WithoutARuntimeFolderALockFolderPlantedByAnotherUserIsRefusedWithAReason) {
    if (!CanGiveAway()) GTEST_SKIP() << "planting another user's folder needs root";
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Qt allows one application object at a time, so it is made once, outside the loop. It keeps
    // references to argc and argv, which must outlive it.
    QCoreApplication application(argc, argv);
    for (const Planted& c : PlantedFolders()) {
        SCOPED_TRACE(c.name);
        TempFolder shared;
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", std::nullopt);
        ScopedEnvironment temp("TMPDIR", shared.Path());
        // Must match the name the program builds from the user id, or the planted folder would
        // never be looked at.
        const std::string own = shared.File("tessaro-" + std::to_string(getuid()));
        c.plant(own);

        LocalSingleInstance instance;
        const bool first = instance.TryBecomeFirst();

        EXPECT_EQ(first, c.usable);
        EXPECT_EQ(instance.Problem().empty(), c.usable) << instance.Problem();
        const std::string lock = own + "/Tessaro2-" + std::to_string(getuid()) + ".lock";
        // In the link case this path leads through the link, so a missing lock also shows that
        // nothing was written into the target.
        EXPECT_EQ(FileExists(lock), c.usable);
        // Holds for refused folders too: the program does not move on to another place.
        EXPECT_EQ(XdgPaths().TempFolder(), own + "/");
        instance.Release();
    }
}

TEST(PrivateFolder, APlantedTemporaryFolderStopsTheStartWithAMessageAndGetsNothingWritten) {
    if (!CanGiveAway()) GTEST_SKIP() << "planting another user's folder needs root";
    struct Case {
        const char* name;
        std::string folder;  // below the temp folder; "" the temp folder itself
    };
    for (const Case& c : std::vector<Case>{{"temp folder", ""}, {"print folder", "qv_print"}}) {
        SCOPED_TRACE(c.name);
        TestApp home;
        home.app.settings.databasePath = home.root.File("qvclips.db");
        const std::string planted = home.paths.TempFolder() + c.folder;
        // If the folder is there already mkdir fails harmlessly, and the next two calls still give
        // it the open mode and the other owner.
        mkdir(planted.c_str(), 0777);
        chmod(planted.c_str(), 0777);
        ASSERT_EQ(chown(planted.c_str(), OtherUser(), OtherUser()), 0);

        EXPECT_FALSE(OpenDatabaseAtStartup(home.app));

        ASSERT_EQ(home.dialogs.shown.size(), 1u);
        const std::string& text = home.dialogs.shown[0].text;
        // rfind with position 0 tests for a prefix. The message names the folder without its
        // trailing slash, which the substr cuts off; the wording after the prefix is left open.
        EXPECT_EQ(text.rfind("Tessaro cannot start: the folder " +
                                 planted.substr(0, planted.find_last_not_of('/') + 1) +
                                 " belongs to another user",
                             0),
                  0u)
            << text;
        // Exactly one request to exit, with code 0.
        EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
        EXPECT_EQ(home.app.state.database, nullptr);
        EXPECT_TRUE(QDir(QString::fromStdString(planted))
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                        .isEmpty());
    }
}

TEST(PrivateFile, ReplacesAFileWithOneForTheUserAloneOrLeavesItAsItWas) {
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no permission to mount a small file system here";
    // Fixes the starting mode: 0666 less 022 is 0644. The later 0600 must then come from the write
    // and not from a strict umask of the tester.
    const mode_t umaskBefore = ::umask(022);
    const std::string path = disk.File("qv_2026-01-02-030405.txt");
    WriteFile(path, "what was there");
    ASSERT_EQ(ModeOf(path), 0644u);

    EXPECT_TRUE(WritePrivateFile(path, "a copied secret"));
    EXPECT_EQ(ReadFile(path), "a copied secret");
    EXPECT_EQ(ModeOf(path), 0600u);

    disk.Fill();
    // The text is too big for the filled disk, so the write fails part way and the old content has
    // to survive.
    EXPECT_FALSE(WritePrivateFile(path, std::string(200 * 1024, 's')));
    EXPECT_EQ(ReadFile(path), "a copied secret");
    // The names come back sorted. A half-written file left behind under a visible name would
    // appear as a third entry.
    EXPECT_EQ(QDir(QString::fromStdString(disk.File(""))).entryList(QDir::Files),
              (QStringList{QStringLiteral("filler"), QStringLiteral("qv_2026-01-02-030405.txt")}));
    ::umask(umaskBefore);
}

TEST(TemporaryFiles, CleanupRemovesLinksAsLinksAndNeverWhatTheyPointAt) {
    TempFolder root;
    const std::string outside = root.File("outside/");
    MakeFolderPath(outside);
    WriteFile(outside + "precious.txt", "keep me");
    const std::string print = root.File("qv_print/");
    MakeFolderPath(print);
    WriteFile(print + "clip.txt", "print me");
    // Both kinds of link are planted, since a link to a folder could be descended into and a link
    // to a file opened or emptied.
    ASSERT_EQ(symlink((outside + "precious.txt").c_str(), (print + "to-a-file").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (print + "to-a-folder").c_str()), 0);
    const std::string page = root.File("Tessaro_.htm");
    ASSERT_EQ(symlink((outside + "precious.txt").c_str(), page.c_str()), 0);

    RemoveTemporaryFiles(print, page);

    EXPECT_FALSE(FileExists(print));
    // Asks about the link itself; a plain existence test would follow it to the file outside,
    // which is still there.
    EXPECT_FALSE(QFileInfo(QString::fromStdString(page)).isSymLink());
    EXPECT_EQ(ReadFile(outside + "precious.txt"), "keep me");

    // A print folder that is itself a link is not emptied.
    ASSERT_EQ(symlink(outside.c_str(), print.substr(0, print.size() - 1).c_str()), 0);
    // The first cleanup freed the name for this link. The path passed still ends in a slash, which
    // would resolve into the outside folder if used as it is.
    RemoveTemporaryFiles(print, "");
    EXPECT_EQ(ReadFile(outside + "precious.txt"), "keep me");
}

}  // namespace
}  // namespace tessaro::test
