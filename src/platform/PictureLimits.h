#pragma once

#include <QImage>
#include <QSize>

namespace tessaro {

// The largest clipboard picture the program takes. A screenshot of several 8K screens stays
// below it; beyond it a picture would cost more memory than a clipboard helper may take, and a
// damaged or hostile header could ask for gigabytes. Checked before the pixels are decoded.
constexpr long long kMaxPicturePixels = 100'000'000;
constexpr long long kMaxPictureBytes = 400LL * 1024 * 1024;
// QImageReader refuses to allocate more than this many megabytes for one picture.
constexpr int kPictureAllocationLimitMb = static_cast<int>(kMaxPictureBytes / (1024 * 1024));

// True when a picture of `size` decoded to `format` stays within both limits. An unknown format
// counts as four bytes per pixel, what most decoders produce.
inline bool PictureWithinLimits(QSize size, QImage::Format format = QImage::Format_Invalid) {
    if (size.width() <= 0 || size.height() <= 0) return true;  // not known: decided after decoding
    const long long pixels = static_cast<long long>(size.width()) * size.height();
    const int bits =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const long long bytes = pixels * (bits > 0 ? bits : 32) / 8;
    return pixels <= kMaxPicturePixels && bytes <= kMaxPictureBytes;
}

}  // namespace tessaro
