#pragma once

#include <QImage>
#include <cstddef>
#include <string>
#include <vector>

namespace tessaro {

enum class PictureFormat { Jpeg, Png };

// A decoded picture, or the reason there is none. A failed decode never carries a partial image.
struct DecodedPicture {
    bool ok = false;
    QImage image;  // Format_RGB888, or Format_ARGB32 for PNGs with transparency
    std::string error;
};

// Decodes a complete JPEG or PNG file, recognised by its signature. Damaged, truncated or
// implausibly large pictures give ok = false and an error text.
DecodedPicture DecodePicture(const unsigned char* data, std::size_t size);

// Encodes `image` as a complete file: JPEG at quality 70 with three colour components (any
// transparency is dropped), or PNG with the library's defaults (RGB, or RGBA when the image has
// an alpha channel). On failure `out` is empty and `error` says why.
bool EncodePicture(const QImage& image, PictureFormat format, std::vector<unsigned char>& out,
                   std::string& error);

// Encodes `image` and writes it to `path`, replacing any file there only once the new one is
// whole; when the write fails, what was there stays.
bool WritePictureFile(const QImage& image, PictureFormat format, const std::string& path,
                      std::string& error);

// Reads the whole file at `path` into `out`.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out, std::string& error);

}  // namespace tessaro
