// The settings file on a full disk: a save that cannot be written leaves the old file as it was.
// The disk is a small tmpfs mounted for the test (the test is skipped where mounting is not
// allowed).
#include <gtest/gtest.h>

#include <string>

#include "settings/IniFile.h"
#include "support/SmallDisk.h"
#include "support/TestHome.h"

namespace tessaro::test {
namespace {

TEST(IniFileOnAFullDisk, AFailedSaveLeavesTheOldFileByteIdentical) {
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no permission to mount a small file system here";
    const std::string path = disk.File("tessaro.ini");
    IniFile old;
    old.Set("omitFrom", "keepass.exe");
    old.Set("activeSet", "qv_clips");
    ASSERT_TRUE(old.Save(path));
    const std::string before = ReadFile(path);
    ASSERT_FALSE(before.empty());

    disk.Fill();
    IniFile bigger = old;
    bigger.Set("notes", std::string(8000, 'n'));
    EXPECT_FALSE(bigger.Save(path));
    EXPECT_EQ(ReadFile(path), before);
}

}  // namespace
}  // namespace tessaro::test
