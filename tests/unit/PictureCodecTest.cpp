/*
 * Checks the picture codec by encoding and decoding small generated images, and the work file code
 * that stores an encoded picture in a clip. JPEG results are compared within tolerances, PNG
 * results pixel by pixel. Files in layouts other than the codec's own come from writers here that
 * call libjpeg and libpng directly, with expected pixels computed from the same formulas. Damaged
 * files are made by editing a valid encoding, with chunk checksums repaired where the damage has
 * to get past them. The last tests go through the work file and check the clip, the dialogs and
 * the window-raising callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>
// jpeglib.h needs <cstdio> first.
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <zlib.h>

#include "platform/fake/ScriptedDialogs.h"
#include "library/pictures/PictureCodec.h"
#include "library/PictureWorkFile.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kJpegSignature = {0xFF, 0xD8, 0xFF};
const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size check comes first because std::equal walks the whole prefix and would read past the end
// of shorter bytes.
bool StartsWith(const Bytes& bytes, const Bytes& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// A smooth gradient with odd dimensions, so partial JPEG blocks and row padding are exercised.
QImage Gradient(int width = 97, int height = 61) {
    // At the default width a row is 97 * 3 = 291 bytes, which QImage pads to 292, so code that
    // takes rows as tightly packed would shear the picture. Both dimensions must be at least 2,
    // since the formulas below divide by width - 1 and height - 1.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb(x * 255 / (width - 1), y * 255 / (height - 1),
                                (x + y) * 255 / (width + height - 2)));
    return image;
}

// Colours and transparency that differ in every pixel, including fully transparent ones.
QImage TranslucentPattern() {
    // ARGB32 is not premultiplied, so a pixel with alpha 0, such as (0, 5) would not be but (0, 0)
    // is, still stores its own colour and can be compared exactly after a round trip.
    QImage image(33, 17, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7, y * 13, (x * y) % 256, (x * 8 + y) % 256));
    return image;
}

// The expectation here does not stop the test: after a failed encode the caller still gets
// whatever is in the output, so callers check the signature or decode the result.
Bytes Encode(const QImage& image, PictureFormat format) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(EncodePicture(image, format, out, error)) << error;
    return out;
}

DecodedPicture Decode(const Bytes& bytes) {
    return DecodePicture(bytes.data(), bytes.size());
}

// The largest difference in any one colour channel, leaving alpha out: (10, 20, 30) against (12,
// 15, 30) gives 5.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// ---- JPEG -------------------------------------------------------------------------------------

TEST(PictureCodecTest, JpegRoundTripKeepsSizeAndColours) {
    QImage original = Gradient();
    Bytes jpeg = Encode(original, PictureFormat::Jpeg);
    ASSERT_TRUE(StartsWith(jpeg, kJpegSignature));

    DecodedPicture decoded = Decode(jpeg);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.format(), QImage::Format_RGB888);
    ASSERT_EQ(decoded.image.size(), original.size());
    int worst = 0;
    long total = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            int distance = ChannelDistance(original.pixel(x, y), decoded.image.pixel(x, y));
            worst = std::max(worst, distance);
            total += distance;
        }
    EXPECT_LE(worst, 16);
    // This is an integer division, so the mean is rounded down: with 97 * 61 = 5917 pixels the
    // check holds up to a total of 23667, a mean just under 4. The limit on the worst pixel
    // catches a local fault that the mean would hide.
    EXPECT_LE(total / (original.width() * original.height()), 3);
}

// What the tests read from a JPEG header. A table slot the file does not fill stays all zeros,
// which cannot equal a reference table because quantisation steps are at least 1.
struct JpegHeader {
    int components = 0;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
    std::array<UINT16, DCTSIZE2> luminance{};
    std::array<UINT16, DCTSIZE2> chrominance{};
};

JpegHeader ReadJpegHeader(const Bytes& jpeg) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The standard error manager ends the process on a fatal error, so this reader is only for
    // files expected to be valid.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this memory, so the bytes have to outlive the decompressor.
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    JpegHeader header;
    header.components = info.num_components;
    header.colourSpace = info.jpeg_color_space;
    for (int i = 0; i < DCTSIZE2; ++i) {
        // The pointer is null for a table the file has not defined; a greyscale file, for
        // instance, needs no second one.
        if (info.quant_tbl_ptrs[0]) header.luminance[i] = info.quant_tbl_ptrs[0]->quantval[i];
        if (info.quant_tbl_ptrs[1]) header.chrominance[i] = info.quant_tbl_ptrs[1]->quantval[i];
    }
    jpeg_destroy_decompress(&info);
    return header;
}

// The quantisation tables libjpeg itself derives for a quality setting.
std::array<UINT16, DCTSIZE2> ReferenceTable(int quality, int table) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // The input colour space must be set before jpeg_set_defaults, which chooses the file's colour
    // space and tables from it. The quality call then replaces the default tables. Compression is
    // never started, so no destination is needed.
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    std::array<UINT16, DCTSIZE2> values{};
    std::copy(info.quant_tbl_ptrs[table]->quantval, info.quant_tbl_ptrs[table]->quantval + DCTSIZE2,
              values.begin());
    jpeg_destroy_compress(&info);
    return values;
}

// The tables are compared with those libjpeg derives for quality 70, slot 0 for luminance and slot
// 1 for chrominance, so a change of quality in the encoder shows up here even if the pictures
// still look right.
TEST(PictureCodecTest, JpegHasThreeComponentsAtQualitySeventy) {
    // A translucent source: the alpha channel must be dropped, not written as a fourth component.
    JpegHeader header = ReadJpegHeader(Encode(TranslucentPattern(), PictureFormat::Jpeg));
    EXPECT_EQ(header.components, 3);
    EXPECT_EQ(header.colourSpace, JCS_YCbCr);
    EXPECT_EQ(header.luminance, ReferenceTable(70, 0));
    EXPECT_EQ(header.chrominance, ReferenceTable(70, 1));
}

// JPEG files this codec did not write itself: greyscale, progressive, and Adobe CMYK.
struct JpegVariant {
    const char* name;
    J_COLOR_SPACE inputSpace;
    int components;
    bool progressive;
    std::array<QRgb, 4> quadrants;  // top left, top right, bottom left, bottom right
    // Writes one pixel's samples in the variant's input space; it must fill exactly `components`
    // of them, as the row buffer is laid out with that step.
    std::function<void(QRgb, JSAMPLE*)> store;
};

Bytes WriteJpegVariant(const JpegVariant& variant) {
    // Each quadrant is 16x16, the size of a JPEG unit when chrominance is halved both ways, so no
    // coded block mixes two of the colours.
    const int side = 32;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = info.image_height = side;
    info.input_components = variant.components;
    info.in_color_space = variant.inputSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // The progressive scan script has to be chosen after the defaults, which clear it, and before
    // compression starts.
    if (variant.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(side * variant.components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < side; ++x) {
            // Bit 0 is the right half and bit 1 the lower half: x = 20 on row 5 gives quadrant 1,
            // and on row 20 quadrant 3.
            int quadrant = (x >= side / 2 ? 1 : 0) + (info.next_scanline >= side / 2 ? 2 : 0);
            variant.store(variant.quadrants[quadrant], &row[x * variant.components]);
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are only final once jpeg_finish_compress has run, as libjpeg may move the
    // buffer while it grows. The memory comes from malloc and belongs to the caller, hence the
    // copy and then free.
    Bytes jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

TEST(PictureCodecTest, ForeignJpegVariantsDecodeToRgb) {
    const std::array<QRgb, 4> colours = {qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(20, 40, 255),
                                         qRgb(128, 128, 128)};
    const JpegVariant variants[] = {
        {"greyscale",
         JCS_GRAYSCALE,
         1,
         false,
         {qRgb(0, 0, 0), qRgb(85, 85, 85), qRgb(170, 170, 170), qRgb(255, 255, 255)},
         [](QRgb c, JSAMPLE* out) { out[0] = static_cast<JSAMPLE>(qRed(c)); }},
        {"progressive", JCS_RGB, 3, true, colours,
         [](QRgb c, JSAMPLE* out) {
             out[0] = static_cast<JSAMPLE>(qRed(c));
             out[1] = static_cast<JSAMPLE>(qGreen(c));
             out[2] = static_cast<JSAMPLE>(qBlue(c));
         }},
        // Adobe CMYK is stored inverted: 255 means no ink.
        {"inverted CMYK", JCS_CMYK, 4, false, colours,
         [](QRgb c, JSAMPLE* out) {
             // The brightest channel becomes the inverted black sample and the others are scaled
             // up against it, so that sample * white / 255 gives the colour back. For (0, 200, 0)
             // the samples are 0, 255, 0, 200, and 255 * 200 / 255 is 200 again. Black would
             // divide by zero, so it is handled apart.
             int white = std::max({qRed(c), qGreen(c), qBlue(c)});
             for (int i = 0; i < 3; ++i) {
                 int value = i == 0 ? qRed(c) : i == 1 ? qGreen(c) : qBlue(c);
                 out[i] = static_cast<JSAMPLE>(white == 0 ? 0 : value * 255 / white);
             }
             out[3] = static_cast<JSAMPLE>(white);
         }},
    };
    for (const JpegVariant& variant : variants) {
        SCOPED_TRACE(variant.name);
        DecodedPicture decoded = Decode(WriteJpegVariant(variant));
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.image.format(), QImage::Format_RGB888);
        ASSERT_EQ(decoded.image.size(), QSize(32, 32));
        // The middle of each quadrant lies 8 pixels from the nearest colour change, where
        // smoothing of chrominance across the edges does not reach.
        const QPoint centres[] = {{8, 8}, {24, 8}, {8, 24}, {24, 24}};
        for (int quadrant = 0; quadrant < 4; ++quadrant)
            EXPECT_LE(ChannelDistance(decoded.image.pixel(centres[quadrant]),
                                      variant.quadrants[quadrant]),
                      6)
                << "quadrant " << quadrant;
    }
}

// A legal progressive JPEG with over a thousand scans: every coefficient of every component is
// sent bit by bit. Such files only serve to keep a decoder busy.
Bytes WriteJpegWithManyScans() {
    // For each of 3 components there is one DC scan and 63 coefficients times 6 bit positions: 3 *
    // (1 + 378) = 1137 scans.
    std::vector<jpeg_scan_info> scans;
    for (int component = 0; component < 3; ++component) {
        // The fields are the component count, the component, the first and last coefficient, and
        // the previous and current bit position. A component's DC scan has to come before its AC
        // scans. Each coefficient is then sent first at position 5 with no predecessor, and
        // refined one bit at a time down to 0.
        scans.push_back({1, {component}, 0, 0, 0, 0});
        for (int k = 1; k < DCTSIZE2; ++k)
            for (int al = 5; al >= 0; --al)
                scans.push_back({1, {component}, k, k, al == 5 ? 0 : al + 1, al});
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    QImage source = Gradient(16, 16);
    info.image_width = info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Set after jpeg_set_defaults, which clears the scan script. libjpeg keeps only the pointer,
    // so the vector must stay alive and unchanged until compression is finished.
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // An RGB888 row already holds its bytes in the order red, green, blue that JCS_RGB
        // expects, so it can be passed on without conversion.
        JSAMPROW row = source.scanLine(static_cast<int>(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

TEST(PictureCodecTest, JpegWithThousandsOfScansIsRefused) {
    DecodedPicture decoded = Decode(WriteJpegWithManyScans());
    EXPECT_FALSE(decoded.ok);
    EXPECT_TRUE(decoded.image.isNull());
    // The file is valid, so the text has to show that the number of scans was the reason and not
    // some other failure.
    EXPECT_NE(decoded.error.find("scans"), std::string::npos) << decoded.error;
}

// ---- PNG --------------------------------------------------------------------------------------

int PngColourType(const Bytes& png) {
    // The signature takes 8 bytes and the length and type of the IHDR chunk 8 more; then come
    // width (16 to 19), height (20 to 23), bit depth (24) and the colour type at 25.
    return png.size() > 25 ? png[25] : -1;
}

// PNG is lossless, so every pixel must match, including the colour stored under alpha 0. The
// opaque case also shows that no alpha channel is written or returned when the source has none.
TEST(PictureCodecTest, PngRoundTripIsExactAndKeepsAlpha) {
    struct Case {
        const char* name;
        QImage image;
        int colourType;
        QImage::Format decodedFormat;
    };
    const Case cases[] = {
        {"opaque", Gradient(), PNG_COLOR_TYPE_RGB, QImage::Format_RGB888},
        {"translucent", TranslucentPattern(), PNG_COLOR_TYPE_RGB_ALPHA, QImage::Format_ARGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes png = Encode(c.image, PictureFormat::Png);
        ASSERT_TRUE(StartsWith(png, kPngSignature));
        EXPECT_EQ(PngColourType(png), c.colourType);

        DecodedPicture decoded = Decode(png);
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.image.format(), c.decodedFormat);
        ASSERT_EQ(decoded.image.size(), c.image.size());
        for (int y = 0; y < c.image.height(); ++y)
            for (int x = 0; x < c.image.width(); ++x)
                ASSERT_EQ(decoded.image.pixel(x, y), c.image.pixel(x, y)) << x << "," << y;
    }
}

// A PNG written directly with libpng in any colour type, bit depth and interlacing.
struct PngVariant {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
    bool transparency;  // tRNS chunk: palette alphas or a grey colour key
};

// Seven pixels leave the last byte of a row partly filled at 1, 2 and 4 bits, and 7x5 is large
// enough that each of the seven Adam7 passes holds at least one pixel.
constexpr int kVariantWidth = 7;
constexpr int kVariantHeight = 5;

// The one source of sample values: the writer stores them and ExpectedPixel computes from them, so
// the two cannot drift apart. Palette indexes stay below 16 even at 8 bits, matching the number of
// entries written.
unsigned RawSample(const PngVariant& v, int x, int y, int channel) {
    unsigned value = static_cast<unsigned>((x * 3 + y * 5 + channel * 7) * 37);
    if (v.colourType == PNG_COLOR_TYPE_PALETTE)
        return (x + y * 3) % (1U << std::min(v.bitDepth, 4));
    if (v.bitDepth == 16) return value * 613 % 65536;  // low bytes that rounding must respect
    return value % (1U << v.bitDepth);
}

// Low depths scale exactly (libpng replicates bits); 16-bit samples round to the nearest value.
int ScaleTo8Bits(const PngVariant& v, unsigned raw) {
    unsigned maximum = (v.bitDepth == 16 ? 65536U : 1U << v.bitDepth) - 1;
    // Adding half the maximum rounds to nearest. The 16-bit sample 2507 gives (639285 + 32767) /
    // 65535 = 10, whereas just keeping its high byte would give 9. At 2 bits, raw 2 becomes 511 /
    // 3 = 170.
    return static_cast<int>((raw * 255 + maximum / 2) / maximum);
}

png_color PaletteColour(unsigned index) {
    return {static_cast<png_byte>(index * 15), static_cast<png_byte>(255 - index * 15),
            static_cast<png_byte>(index * 40 % 256)};
}

// Palette alphas for all but the last two entries, which stay opaque.
int PaletteAlpha(unsigned index, unsigned entries) {
    // With 4 entries the alphas are 0, 16, 255, 255; with 16 entries index 13 has 208 and the last
    // two 255. With 2 entries both are opaque.
    return index + 2 < entries ? index * 16 : 255;
}

QRgb ExpectedPixel(const PngVariant& v, int x, int y) {
    auto scaled = [&](int channel) { return ScaleTo8Bits(v, RawSample(v, x, y, channel)); };
    switch (v.colourType) {
        case PNG_COLOR_TYPE_PALETTE: {
            unsigned index = RawSample(v, x, y, 0);
            png_color colour = PaletteColour(index);
            int alpha = v.transparency ? PaletteAlpha(index, 1U << std::min(v.bitDepth, 4)) : 255;
            return qRgba(colour.red, colour.green, colour.blue, alpha);
        }
        case PNG_COLOR_TYPE_GRAY: {
            // The key is compared on raw samples, before scaling. It is the top left pixel's
            // sample, 0, and at 8 bits no other pixel of this size has that value, so just that
            // corner is transparent.
            bool keyed = v.transparency && RawSample(v, x, y, 0) == RawSample(v, 0, 0, 0);
            return qRgba(scaled(0), scaled(0), scaled(0), keyed ? 0 : 255);
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return qRgba(scaled(0), scaled(0), scaled(0), scaled(1));
        case PNG_COLOR_TYPE_RGB:
            return qRgb(scaled(0), scaled(1), scaled(2));
        default:
            return qRgba(scaled(0), scaled(1), scaled(2), scaled(3));
    }
}

Bytes WritePngVariant(const PngVariant& v) {
    // Null handlers leave libpng's own error handling in place, which aborts as no jump target is
    // set; a mistake in a variant therefore cannot pass unnoticed.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes out;
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t size) {
            // libpng hands over the file piece by piece; the pointer given at setup is the output
            // vector, which grows with each piece.
            auto* target = static_cast<Bytes*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, kVariantWidth, kVariantHeight, v.bitDepth, v.colourType,
                 v.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const unsigned entries = 1U << std::min(v.bitDepth, 4);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    for (unsigned i = 0; i < entries; ++i) {
        palette.push_back(PaletteColour(i));
        // A tRNS chunk may be shorter than the palette, and entries beyond its end count as
        // opaque. Leaving out the last two tests that rule: 16 entries get 14 alphas.
        if (i + 2 < entries) alphas.push_back(static_cast<png_byte>(PaletteAlpha(i, entries)));
    }
    png_color_16 key{};
    // The key is given at the file's own bit depth, not scaled to 8 bits.
    key.gray = static_cast<png_uint_16>(RawSample(v, 0, 0, 0));
    if (v.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (v.transparency && v.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    if (v.transparency && v.colourType == PNG_COLOR_TYPE_GRAY)
        png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);

    const int channels = png_get_channels(png, info);
    // Rows must start zeroed because samples narrower than a byte are merged in with OR. The row
    // size comes from libpng: 7 pixels of 4 bits are 28 bits, so 4 bytes.
    std::vector<Bytes> rows(kVariantHeight, Bytes(png_get_rowbytes(png, info), 0));
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < kVariantHeight; ++y) {
        int bit = 0;
        for (int x = 0; x < kVariantWidth; ++x)
            for (int channel = 0; channel < channels; ++channel, bit += v.bitDepth) {
                unsigned raw = RawSample(v, x, y, channel);
                if (v.bitDepth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    rows[y][bit / 8] = static_cast<png_byte>(raw >> 8);
                    rows[y][bit / 8 + 1] = static_cast<png_byte>(raw & 0xFF);
                } else {
                    // The leftmost sample takes the highest bits: at 2 bits, the second pixel
                    // starts at bit 2 and is shifted by 8 - 2 - 2 = 4. The depths here divide 8,
                    // so a sample never crosses a byte; at 8 bits the shift is 0.
                    rows[y][bit / 8] |= static_cast<png_byte>(raw << (8 - v.bitDepth - bit % 8));
                }
            }
        rowPointers.push_back(rows[y].data());
    }
    // Takes the full rows even for an interlaced file; libpng goes through them once per pass and
    // picks out the pixels itself.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PictureCodecTest, PngColourTypesAndDepthsExpandToEightBitRgb) {
    const PngVariant variants[] = {
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 2-bit interlaced", PNG_COLOR_TYPE_GRAY, 2, true, false},
        {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4, false, false},
        {"grey 8-bit with a transparent key", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, false},
        {"palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1, false, false},
        {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4, false, false},
        {"palette 2-bit interlaced with alphas", PNG_COLOR_TYPE_PALETTE, 2, true, true},
        {"palette 8-bit with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"RGB 8-bit interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
    };
    for (const PngVariant& v : variants) {
        SCOPED_TRACE(v.name);
        DecodedPicture decoded = Decode(WritePngVariant(v));
        ASSERT_TRUE(decoded.ok) << decoded.error;
        // A palette or grey file has no alpha bit in its colour type, so transparency from a tRNS
        // chunk has to be counted separately.
        bool alpha = (v.colourType & PNG_COLOR_MASK_ALPHA) != 0 || v.transparency;
        EXPECT_EQ(decoded.image.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
        ASSERT_EQ(decoded.image.size(), QSize(kVariantWidth, kVariantHeight));
        for (int y = 0; y < kVariantHeight; ++y)
            for (int x = 0; x < kVariantWidth; ++x)
                ASSERT_EQ(decoded.image.pixel(x, y), ExpectedPixel(v, x, y)) << x << "," << y;
    }
}

// ---- Damaged input ----------------------------------------------------------------------------

std::size_t PngChunkLength(const Bytes& png, std::size_t at) {
    // The length counts only the data, not the type or the CRC, so a whole chunk takes 12 bytes
    // more.
    return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
}

// Offset of the length field of the last chunk of this type, or 0 when there is none.
std::size_t FindLastPngChunk(const Bytes& png, const char* type) {
    // Chunks start after the 8-byte signature, so 0 can never be a real position and is free to
    // mean none.
    std::size_t found = 0;
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + PngChunkLength(png, at))
        if (std::equal(type, type + 4, png.begin() + at + 4)) found = at;
    return found;
}

void FixPngCrc(Bytes& png, std::size_t at) {
    std::size_t length = PngChunkLength(png, at);
    // The CRC covers the type and the data but not the length, hence 4 bytes more than the length,
    // starting at the type. It must be redone after each edit, or the decoder would stop at the
    // CRC and never reach the damage under test.
    uLong crc = crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i)
        png[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
}

void PutBigEndian(Bytes& bytes, std::size_t at, unsigned value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * (width - 1 - i)));
}

// Moves the last `count` data bytes of the chunk at `at` into a new chunk of the same type right
// after it, so a decoder meets them only after it has every row.
Bytes SplitOffChunkTail(const Bytes& png, std::size_t at, std::size_t count) {
    const std::size_t length = PngChunkLength(png, at);
    // This points into the source, not into the vector being built, so it stays valid as that one
    // grows.
    const auto data = png.begin() + at + 8;
    Bytes split(png.begin(), png.begin() + at);
    auto appendChunk = [&](Bytes::const_iterator from, std::size_t size) {
        std::size_t start = split.size();
        split.resize(start + 4);
        PutBigEndian(split, start, static_cast<unsigned>(size), 4);
        split.insert(split.end(), png.begin() + at + 4, data);
        split.insert(split.end(), from, from + size);
        // Makes room for the CRC; the length written above must already be in place, because
        // FixPngCrc reads it to find where the data ends.
        split.resize(split.size() + 4);
        FixPngCrc(split, start);
    };
    appendChunk(data, length - count);
    appendChunk(data + (length - count), count);
    // Continues behind the old chunk's CRC, which neither new chunk can use.
    split.insert(split.end(), data + length + 4, png.end());
    return split;
}

Bytes Truncated(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + size);
}

TEST(PictureCodecTest, DamagedInputIsRefusedWithoutAPicture) {
    const Bytes jpeg = Encode(Gradient(), PictureFormat::Jpeg);
    const Bytes png = Encode(Gradient(), PictureFormat::Png);
    const std::size_t idat = FindLastPngChunk(png, "IDAT");
    const std::size_t idatData = idat + 8;
    // The offset just past the data, which is the first byte of the chunk's CRC.
    const std::size_t idatEnd = idatData + PngChunkLength(png, idat);
    ASSERT_NE(idat, 0U);

    Bytes randomBytes(1000);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(7);
    for (unsigned char& byte : randomBytes) byte = static_cast<unsigned char>(generator());

    // Takes its bytes by value, so each case damages a copy and the shared encodings stay whole.
    auto edited = [](Bytes bytes, const std::function<void(Bytes&)>& edit) {
        edit(bytes);
        return bytes;
    };
    auto jpegSized = [&](unsigned width, unsigned height) {
        return edited(jpeg, [&](Bytes& b) {
            std::size_t at = 0;
            for (std::size_t i = 2; i + 1 < b.size(); ++i)
                if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                    at = i;
                    break;
                }
            // Behind the two marker bytes of the frame header come a 2-byte length and one
            // precision byte, so the height is at +5 and the width, which follows it, at +7.
            PutBigEndian(b, at + 5, height, 2);
            PutBigEndian(b, at + 7, width, 2);
        });
    };
    auto pngSized = [&](unsigned width, unsigned height) {
        return edited(png, [&](Bytes& b) {
            PutBigEndian(b, 16, width, 4);
            PutBigEndian(b, 20, height, 4);
            FixPngCrc(b, 8);
        });
    };

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;  // part of the error text, when the reason matters
    };
    // The cut sizes follow the formats: a JPEG end marker is 2 bytes and an empty IEND chunk 12.
    // The smaller oversized JPEG, 20000x20000, would still need 1.2 GB as RGB888, and must be
    // refused for its size rather than for its missing data.
    const Case cases[] = {
        {"empty", {}, ""},
        {"JPEG signature only", kJpegSignature, ""},
        {"random bytes", randomBytes, ""},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, ""},
        {"JPEG cut in its first segment", Truncated(jpeg, 20), ""},
        {"JPEG cut in the header", Truncated(jpeg, 100), ""},
        {"JPEG cut in the image data", Truncated(jpeg, jpeg.size() / 2), ""},
        {"JPEG without its end marker", Truncated(jpeg, jpeg.size() - 2), ""},
        {"JPEG claiming 40000x40000", jpegSized(40000, 40000), "too large"},
        {"JPEG claiming 20000x20000", jpegSized(20000, 20000), "too large"},
        {"JPEG claiming zero height", jpegSized(97, 0), ""},
        {"PNG signature only", kPngSignature, ""},
        {"PNG cut in the header", Truncated(png, 20), ""},
        {"PNG cut in the image data", Truncated(png, (idatData + idatEnd) / 2), ""},
        {"PNG without its end chunk", Truncated(png, png.size() - 12), ""},
        {"PNG with a bad image data CRC", edited(png, [&](Bytes& b) { b[idatEnd] ^= 0x55; }), ""},
        {"PNG with a bad zlib header",
         edited(png,
                [&](Bytes& b) {
                    b[idatData] ^= 0xFF;
                    FixPngCrc(b, idat);
                }),
         ""},
        {"PNG with a bad zlib checksum",
         edited(png,
                [&](Bytes& b) {
                    // A zlib stream ends in a 4-byte checksum. Changing its last byte leaves the
                    // pixel data intact, so only a decoder that reads the stream to its end
                    // notices.
                    b[idatEnd - 1] ^= 0x01;
                    FixPngCrc(b, idat);
                }),
         ""},
        {"PNG with scrambled image data",
         edited(png,
                [&](Bytes& b) {
                    std::fill(b.begin() + idatData + 20, b.begin() + idatData + 60, 0xA5);
                    FixPngCrc(b, idat);
                }),
         ""},
        {"PNG with a bad zlib checksum in a chunk of its own",
         edited(SplitOffChunkTail(png, idat, 4),
                [&](Bytes& b) {
                    std::size_t last = FindLastPngChunk(b, "IDAT");
                    // After the split the last IDAT holds nothing but the 4 checksum bytes, so a
                    // decoder that stops once it has all rows would miss this damage.
                    b[last + 8] ^= 0x01;
                    FixPngCrc(b, last);
                }),
         ""},
        {"PNG claiming 40000x40000", pngSized(40000, 40000), "too large"},
        {"PNG claiming 30000x30000", pngSized(30000, 30000), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture decoded = Decode(c.bytes);
        EXPECT_FALSE(decoded.ok);
        // No partly decoded picture may be returned. This matters for cut JPEGs, where libjpeg
        // itself only warns and fills in the rest.
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_FALSE(decoded.error.empty());
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
    }
}

TEST(PictureCodecTest, EncodingNothingFails) {
    for (PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Png}) {
        // Filled beforehand to show that a failed encode clears the output instead of leaving old
        // bytes in it.
        Bytes out = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(EncodePicture(QImage(), format, out, error));
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(PictureCodecTest, ReadingAMissingFileFails) {
    test::TempFolder folder;
    Bytes out = {1};
    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder.File("missing.jpg"), out, error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("missing.jpg"), std::string::npos) << error;
}

// ---- Picture work file ------------------------------------------------------------------------

TEST(PictureCodecTest, ReencodeLoadsTheWorkFileInTheChosenFormat) {
    struct Case {
        PictureFormat format;
        const Bytes& signature;
    };
    for (const Case& c :
         {Case{PictureFormat::Jpeg, kJpegSignature}, Case{PictureFormat::Png, kPngSignature}}) {
        SCOPED_TRACE(c.format == PictureFormat::Jpeg ? "JPEG" : "PNG");
        // A new folder for each format, so the second case cannot pass by reading the file the
        // first one left.
        test::TempFolder folder;
        // The name ends in .jpg for both cases; the signature check below shows that the chosen
        // format decides the content, not the extension.
        const std::string workFile = folder.File("tessaroimage.jpg");
        ScriptedDialogs dialogs;
        int raised = 0;
        WorkingClip clip;
        clip.picture = {9, 9, 9};
        clip.pictureOwned = true;

        EXPECT_EQ(ReportWorkFileLoad(LoadThroughWorkFile(Gradient(), c.format, workFile, clip),
                                     dialogs, [&] { ++raised; }),
                  1);
        Bytes fileBytes;
        std::string error;
        ASSERT_TRUE(ReadWholeFile(workFile, fileBytes, error)) << error;
        EXPECT_TRUE(StartsWith(fileBytes, c.signature));
        // The clip must hold exactly the bytes of the file, in place of the three it started with.
        EXPECT_EQ(clip.picture, fileBytes);
        EXPECT_TRUE(clip.pictureOwned);
        EXPECT_EQ(Decode(clip.picture).image.size(), Gradient().size());
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(raised, 0);
    }
}

TEST(PictureCodecTest, ReencodeFailureRaisesTheWindowAndKeepsTheOldPicture) {
    test::TempFolder folder;
    struct Case {
        const char* name;
        QImage picture;
        std::string workFile;
    };
    // One case fails because the work file's folder does not exist, the other because there is
    // nothing to encode; both must end in the same message.
    const Case cases[] = {
        {"unwritable work file", Gradient(), folder.File("no/such/folder/tessaroimage.jpg")},
        {"no picture", QImage(), folder.File("tessaroimage.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        int raised = 0;
        WorkingClip clip;
        clip.picture = {9, 9, 9};
        clip.pictureOwned = true;

        EXPECT_EQ(ReportWorkFileLoad(
                      LoadThroughWorkFile(c.picture, PictureFormat::Png, c.workFile, clip),
                      dialogs, [&] { ++raised; }),
                  0);
        EXPECT_EQ(raised, 1);
        // This has to stop the test on failure, since the lines below index the first dialog.
        ASSERT_EQ(dialogs.shown.size(), 1U);
        EXPECT_EQ(dialogs.shown[0].kind, "message");
        EXPECT_EQ(dialogs.shown[0].title, "Tessaro");
        EXPECT_EQ(dialogs.shown[0].text,
                  "Failed to capture a copy of the image. Tessaro does not support that image "
                  "format.");
        // The old picture and its ownership flag must survive a failed load, so the clip is to be
        // changed only once the new bytes are at hand.
        EXPECT_EQ(clip.picture, Bytes({9, 9, 9}));
        EXPECT_TRUE(clip.pictureOwned);
    }
}

}  // namespace
}  // namespace tessaro
