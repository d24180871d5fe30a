#include "platform/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tessaro {
namespace {

bool WriteAll(int descriptor, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteAndRename(const std::string& path, const std::string& bytes, bool synced) {
    std::string temporary = path + ".XXXXXX";
    // The file is made with mode 0600, whatever the umask, under a name no one else chose.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool written = WriteAll(descriptor, bytes) && (!synced || ::fsync(descriptor) == 0);
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!synced) return true;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return false;
    const bool folderSynced = ::fsync(directory) == 0;
    ::close(directory);
    return folderSynced;
}

}  // namespace

bool WritePrivateFile(const std::string& path, const std::string& bytes) {
    return WriteAndRename(path, bytes, false);
}

bool WritePrivateFileSynced(const std::string& path, const std::string& bytes) {
    return WriteAndRename(path, bytes, true);
}

}  // namespace tessaro
