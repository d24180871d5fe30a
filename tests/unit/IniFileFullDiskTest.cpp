// The settings file on a full disk: a save that cannot be written leaves the old file as it was.
// The disk is a small tmpfs mounted for the test (the test is skipped where mounting is not
// allowed).
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <string>

#include "settings/IniFile.h"
#include "support/TestHome.h"

namespace tessaro::test {
namespace {

class SmallDisk {
  public:
    SmallDisk() : path_(root_.Path() + "disk") {
        QDir().mkpath(QString::fromStdString(path_));
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount(path_.c_str());
    }
    bool Mounted() const { return mounted_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes filler until the disk refuses more.
    void Fill() {
        QFile filler(QString::fromStdString(File("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

  private:
    TempFolder root_;
    std::string path_;
    bool mounted_ = false;
};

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
