/*
 * Makes folders and judges whether one is the user's alone. MakePrivateFolder ends in
 * CheckPrivateFolder, so a folder just made and one found there pass the same tests, and the first
 * that fails supplies the text returned. MakeFolderPath asks less: only that the last level is a
 * folder.
 */
#include "platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessaro {
namespace {

// lstat follows a link whose path ends in a slash, so the slash must go before the link test can
// work. A lone "/" stays.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

std::string MakePrivateFolder(const std::string& path) {
    const std::string folder = WithoutTrailingSlash(path);
    // mkdir never follows a link at the last component, and the umask can only take bits away.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "the folder " + folder + " cannot be made (" + std::strerror(errno) + ")";
    return CheckPrivateFolder(folder);
}

std::string CheckPrivateFolder(const std::string& path) {
    const std::string folder = WithoutTrailingSlash(path);
    const std::string named = "the folder " + folder;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return named + " cannot be read (" + std::strerror(errno) + ")";
    if (S_ISLNK(info.st_mode)) return named + " is a link to somewhere else";
    if (!S_ISDIR(info.st_mode)) return named + " is not a folder";
    if (info.st_uid != ::geteuid())
        return named + " belongs to another user (user id " + std::to_string(info.st_uid) + ")";
    // Changing the mode here would not help: whatever others put inside meanwhile stays.
    if ((info.st_mode & 077) != 0)
        return named + " is open to other users (mode " + Octal(info.st_mode) + ")";
    return {};
}

bool MakeFolderPath(const std::string& path) {
    const std::string folder = WithoutTrailingSlash(path);
    // Cuts at each slash after the first character: "/a/b" makes "/a", then "/a/b", where find
    // gives npos and substr takes the whole.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    struct stat info {};
    // EEXIST may also mean a plain file, hence this test; stat follows links, so a link to a
    // folder passes.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace tessaro
