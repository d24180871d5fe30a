#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <string>

#include "support/TestHome.h"

namespace tessaro::test {

// A small tmpfs mounted for one test, to see what a full disk does to a write. Mounting needs
// the right to (root in the test container); where it is missing, Mounted() is false and the
// test skips.
class SmallDisk {
  public:
    explicit SmallDisk(const char* size = "size=64k") : path_(root_.Path() + "disk") {
        QDir().mkpath(QString::fromStdString(path_));
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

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
    // Room again, as when the user has deleted something.
    void MakeRoom() { QFile::remove(QString::fromStdString(File("filler"))); }

  private:
    TempFolder root_;
    std::string path_;
    bool mounted_ = false;
};

}  // namespace tessaro::test
