#include "library/pictures/PictureCodec.h"

#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "library/pictures/PictureCodecParts.h"

namespace tessaro {
namespace {

bool StartsWith(const unsigned char* data, std::size_t size, const unsigned char* signature,
                std::size_t signatureSize) {
    return size >= signatureSize && std::memcmp(data, signature, signatureSize) == 0;
}

bool IsJpeg(const unsigned char* data, std::size_t size) {
    static const unsigned char kSignature[] = {0xFF, 0xD8, 0xFF};
    return StartsWith(data, size, kSignature, sizeof kSignature);
}

bool IsPng(const unsigned char* data, std::size_t size) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return StartsWith(data, size, kSignature, sizeof kSignature);
}

std::string SystemError(const std::string& action, const std::string& path) {
    return action + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool CheckPictureSize(unsigned long width, unsigned long height, std::string& error) {
    if (width == 0 || height == 0) {
        error = "The picture has no pixels.";
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<unsigned long long>(width) * height > kMaxPicturePixels) {
        error = "The picture is too large (" + std::to_string(width) + "x" +
                std::to_string(height) + " pixels).";
        return false;
    }
    return true;
}

DecodedPicture DecodePicture(const unsigned char* data, std::size_t size) {
    DecodedPicture result;
    try {
        if (data == nullptr || size == 0)
            result.error = "The picture is empty.";
        else if (IsJpeg(data, size))
            result = DecodeJpeg(data, size);
        else if (IsPng(data, size))
            result = DecodePng(data, size);
        else
            result.error = "The data is neither a JPEG nor a PNG picture.";
    } catch (const std::bad_alloc&) {
        result = DecodedPicture{};
        result.error = "There is not enough memory to decode the picture.";
    }
    return result;
}

bool EncodePicture(const QImage& image, PictureFormat format, std::vector<unsigned char>& out,
                   std::string& error) {
    out.clear();
    bool ok = false;
    try {
        if (image.isNull())
            error = "There is no picture to encode.";
        else if (format == PictureFormat::Jpeg)
            ok = EncodeJpeg(image, out, error);
        else
            ok = EncodePng(image, out, error);
    } catch (const std::bad_alloc&) {
        error = "There is not enough memory to encode the picture.";
        ok = false;
    }
    if (!ok) out.clear();
    return ok;
}

bool WritePictureFile(const QImage& image, PictureFormat format, const std::string& path,
                      std::string& error) {
    std::vector<unsigned char> bytes;
    if (!EncodePicture(image, format, bytes, error)) return false;
    // Written beside the file under another name, which takes the file's place once it is
    // whole: a write that fails (a full disk) leaves the file there as it was, and no half.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "Cannot create " + path + ": " + file.errorString().toStdString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit()) {
        error = "Cannot write " + path + ": " + file.errorString().toStdString();
        return false;  // the unfinished file goes with `file`
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = SystemError("Cannot open", path);
        return false;
    }
    bool ok = true;
    try {
        unsigned char chunk[65536];
        std::size_t count = 0;
        while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            out.insert(out.end(), chunk, chunk + count);
        if (std::ferror(file)) {
            error = SystemError("Cannot read", path);
            ok = false;
        }
    } catch (const std::bad_alloc&) {
        error = "There is not enough memory to read " + path + ".";
        ok = false;
    }
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

}  // namespace tessaro
