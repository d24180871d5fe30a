#pragma once

// The format-specific halves of the picture codec; use PictureCodec.h instead.

#include <QImage>
#include <cstddef>
#include <string>
#include <vector>

#include "library/pictures/PictureCodec.h"

namespace tessaro {

// A damaged header must not make us reserve gigabytes, so larger pictures are refused before any
// pixel memory is taken. The pixel bound still allows 16384 x 16384.
constexpr unsigned long kMaxPictureSide = 30000;
constexpr unsigned long long kMaxPicturePixels = 1ULL << 28;

// True when a picture of this size may be decoded; otherwise fills `error`.
bool CheckPictureSize(unsigned long width, unsigned long height, std::string& error);

DecodedPicture DecodeJpeg(const unsigned char* data, std::size_t size);
DecodedPicture DecodePng(const unsigned char* data, std::size_t size);

// `image` must not be null. On failure `out` may hold partial output; the caller discards it.
bool EncodeJpeg(const QImage& image, std::vector<unsigned char>& out, std::string& error);
bool EncodePng(const QImage& image, std::vector<unsigned char>& out, std::string& error);

}  // namespace tessaro
