#include "app/lifecycle/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tessaro {
namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Removes every entry of the open folder that is not a folder itself, by name relative to the
// folder: a link is removed as a link and never followed, and nobody can swap the folder for
// another between looking at it and removing from it.
void RemoveEntriesOf(int folder) {
    const int listing = ::dup(folder);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(info.st_mode)) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

}  // namespace

void RemoveTemporaryFiles(const std::string& printFolder, const std::string& temporaryPage) {
    // unlink removes a link itself, never what it points at.
    if (!temporaryPage.empty()) ::unlink(temporaryPage.c_str());
    if (printFolder.empty()) return;
    // Without the trailing slash, so that O_NOFOLLOW applies to the folder's own name: a link
    // planted there is not opened.
    const std::string path = WithoutTrailingSlash(printFolder);
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    // Only a folder of this user is emptied.
    struct stat info {};
    if (::fstat(folder, &info) == 0 && info.st_uid == ::geteuid()) RemoveEntriesOf(folder);
    ::close(folder);
    // A folder someone put inside keeps it alive, which is harmless; rmdir never follows a link.
    ::rmdir(path.c_str());
}

}  // namespace tessaro
