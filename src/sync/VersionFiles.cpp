#include "sync/VersionFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace tessaro {
namespace {

constexpr char kHeaderSuffix[] = ".json";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Sha256Of(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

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

// The file is made 0600 under a hidden name no reader takes, synced, then renamed into place
// and the folder synced: a reader on this or another device sees it whole or not at all.
bool WriteDurably(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::string temporary = folder + "/.tessaro-" + name + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    const std::string path = folder + "/" + name;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

const char* PictureExtension(const std::string& picture) {
    return picture.compare(0, 4, "\x89PNG") == 0 ? ".png" : ".jpg";
}

}  // namespace

std::string VersionFileName(const ClipVersion& version) {
    return version.stamp.device + "_" + version.clipId + "_" + std::to_string(version.stamp.time) +
           kHeaderSuffix;
}

bool IsVersionFileName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.front() != '~' &&
           EndsWith(name, kHeaderSuffix);
}

bool WriteVersionFiles(const std::string& folder, ClipVersion& version) {
    const std::string header = VersionFileName(version);
    version.pictureName.clear();
    version.pictureSha256.clear();
    if (!version.deleted && !version.content.picture.empty()) {
        version.pictureName = header.substr(0, header.size() - (sizeof kHeaderSuffix - 1)) +
                              PictureExtension(version.content.picture);
        version.pictureSha256 = Sha256Of(version.content.picture);
        if (!WriteDurably(folder, version.pictureName, version.content.picture)) return false;
    }
    return WriteDurably(folder, header, EncodeVersion(version));
}

DecodedVersion ReadVersionFile(const std::string& folder, const std::string& name) {
    DecodedVersion decoded;
    std::string bytes;
    if (!ReadWholeFile(folder + "/" + name, bytes)) {
        decoded.reason = "it cannot be read";
        return decoded;
    }
    decoded = DecodeVersion(bytes);
    ClipVersion& version = decoded.version;
    if (decoded.verdict != VersionVerdict::Applicable || version.pictureName.empty())
        return decoded;
    if (!ReadWholeFile(folder + "/" + version.pictureName, version.content.picture) ||
        Sha256Of(version.content.picture) != version.pictureSha256) {
        version.content.picture.clear();
        decoded.verdict = VersionVerdict::PictureIncomplete;
        decoded.reason = "its picture " + version.pictureName + " is missing or incomplete";
    }
    return decoded;
}

std::map<std::string, FileStamp> ListVersionFiles(const std::string& folder) {
    std::map<std::string, FileStamp> files;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
    if (!directory) return files;
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string name = entry->d_name;
        if (!IsVersionFileName(name)) continue;
        const FileStamp stamp = StampOf(folder + "/" + name);
        if (stamp.size >= 0) files.emplace(name, stamp);
    }
    return files;
}

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return FileStamp{static_cast<long long>(status.st_size),
                     static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                         status.st_mtim.tv_nsec};
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) return false;
    bytes.clear();
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, read);
    return std::ferror(file.get()) == 0;
}

}  // namespace tessaro
