/*
 * Stores clip versions in a folder and reads them back: a JSON header for the version and, when it
 * has a picture, a second file beside it. Writing puts the picture down first and the header that
 * names it last, so a header never refers to a picture this program has yet to write. Reading goes
 * the other way: the header is decoded, `wanted` may turn the version down, and then the picture
 * is loaded and checked against the header's checksum. Listing pairs each header name with a
 * FileStamp, by which a caller can tell whether a file has changed.
 */
#include "sync/VersionFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <cstdio>
#include <memory>

#include "platform/PrivateFile.h"

namespace tessaro {
namespace {

constexpr char kHeaderSuffix[] = ".json";

// The size test must come first: for a text shorter than `end` the subtraction would wrap around
// and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Sha256Of(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Whatever does not begin with these four bytes is named ".jpg", without a look at its format.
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
    // Cleared first, so a deletion or a version without a picture is encoded without a stale name
    // or checksum from the caller.
    version.pictureName.clear();
    version.pictureSha256.clear();
    if (!version.deleted && !version.content.picture.empty()) {
        // sizeof counts the terminating null, hence the - 1: "a_b_12.json" loses five characters
        // and becomes "a_b_12.png".
        version.pictureName = header.substr(0, header.size() - (sizeof kHeaderSuffix - 1)) +
                              PictureExtension(version.content.picture);
        version.pictureSha256 = Sha256Of(version.content.picture);
        // Stopping here leaves no header, and a picture alone is not listed as a version.
        if (!WritePrivateFileSynced(folder + "/" + version.pictureName, version.content.picture)) return false;
    }
    return WritePrivateFileSynced(folder + "/" + header, EncodeVersion(version));
}

DecodedVersion ReadVersionFile(const std::string& folder, const std::string& name,
                               const std::function<bool(const ClipVersion&)>& wanted) {
    DecodedVersion decoded;
    std::string bytes;
    if (!ReadWholeFile(folder + "/" + name, bytes)) {
        decoded.reason = "it cannot be read";
        return decoded;
    }
    decoded = DecodeVersion(bytes);
    ClipVersion& version = decoded.version;
    if (decoded.verdict != VersionVerdict::Applicable) return decoded;
    // Asked before the picture is read, so `wanted` sees a version whose picture bytes are not
    // loaded yet.
    if (wanted && !wanted(version)) {
        decoded.verdict = VersionVerdict::Superseded;
        return decoded;
    }
    if (version.pictureName.empty()) return decoded;
    if (!ReadWholeFile(folder + "/" + version.pictureName, version.content.picture)) {
        decoded.verdict = VersionVerdict::PictureMissing;
        decoded.reason = "its picture " + version.pictureName + " has not arrived";
    } else if (Sha256Of(version.content.picture) != version.pictureSha256) {
        // The damaged bytes are dropped, so a caller that overlooks the verdict cannot store them.
        version.content.picture.clear();
        decoded.verdict = VersionVerdict::PictureIncomplete;
        decoded.reason = "its picture " + version.pictureName + " is incomplete or damaged";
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
        // A directory named "x.json", or a file that vanished since readdir, has size -1 and is
        // left out.
        if (stamp.size >= 0) files.emplace(name, stamp);
    }
    return files;
}

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return FileStamp{static_cast<long long>(status.st_size),
                     static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                         status.st_mtim.tv_nsec,
                     static_cast<unsigned long long>(status.st_ino)};
}

// `bytes` keeps its old content when the file cannot be opened, but may hold a part of the file
// when reading fails midway.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) return false;
    bytes.clear();
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, read);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    return std::ferror(file.get()) == 0;
}

}  // namespace tessaro
