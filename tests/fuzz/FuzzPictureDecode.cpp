// libFuzzer entry for the picture decoder: any input must be decoded or refused without a crash,
// a leak or a huge allocation, and whatever decodes must survive being encoded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "library/pictures/PictureCodec.h"

namespace {

// The round trip is skipped for big pictures so the search stays fast.
constexpr int kRoundTripPixels = 256 * 256;

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckRoundTrips(const QImage& image) {
    std::string error;
    std::vector<unsigned char> png;
    Require(tessaro::EncodePicture(image, tessaro::PictureFormat::Png, png, error));
    tessaro::DecodedPicture fromPng = tessaro::DecodePicture(png.data(), png.size());
    Require(fromPng.ok && fromPng.image == image);

    std::vector<unsigned char> jpeg;
    Require(tessaro::EncodePicture(image, tessaro::PictureFormat::Jpeg, jpeg, error));
    tessaro::DecodedPicture fromJpeg = tessaro::DecodePicture(jpeg.data(), jpeg.size());
    Require(fromJpeg.ok && fromJpeg.image.size() == image.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaro::DecodedPicture decoded = tessaro::DecodePicture(data, size);
    if (!decoded.ok) {
        Require(decoded.image.isNull() && !decoded.error.empty());
        return 0;
    }
    Require(!decoded.image.isNull() && decoded.error.empty());
    Require(decoded.image.format() == QImage::Format_RGB888 ||
            decoded.image.format() == QImage::Format_ARGB32);
    if (decoded.image.width() * decoded.image.height() <= kRoundTripPixels)
        CheckRoundTrips(decoded.image);
    return 0;
}
