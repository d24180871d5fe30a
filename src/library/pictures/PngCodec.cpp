#include <png.h>

#include <QSysInfo>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "library/pictures/PictureCodecParts.h"

namespace tessaro {
namespace {

// libpng reports errors by calling us and never expects a return; we keep the text and jump
// back to the setjmp in the Run functions below.
struct PngErrorText {
    char text[256];
};

[[noreturn]] void JumpOnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

// Most warnings concern ancillary chunks (colour profiles, text) and leave the pixels intact.
// Image data problems found after the last row (a bad zlib checksum, surplus data) only arrive
// as warnings prefixed with the chunk name; those mean damaged pixels.
void JumpOnImageDataWarning(png_structp png, png_const_charp message) {
    if (std::strncmp(message, "IDAT", 4) == 0) JumpOnError(png, message);
}

// Everything the decode touches lives here, outside the frame that calls setjmp, so nothing
// with a destructor is skipped by the jump and no local can be clobbered.
struct PngDecodeJob {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrorText errorText{};
    QImage image;
    std::string error;
};

void ReadFromMemory(png_structp png, png_bytep target, size_t count) {
    auto* job = static_cast<PngDecodeJob*>(png_get_io_ptr(png));
    if (count > job->size - job->offset) png_error(png, "the picture is truncated");
    std::memcpy(target, job->data + job->offset, count);
    job->offset += count;
}

bool RunDecode(PngDecodeJob& job) {
    if (setjmp(png_jmpbuf(job.png))) {
        job.error = std::string("Damaged PNG picture: ") + job.errorText.text;
        return false;
    }
    png_set_read_fn(job.png, &job, ReadFromMemory);
    png_read_info(job.png, job.info);
    png_uint_32 width = png_get_image_width(job.png, job.info);
    png_uint_32 height = png_get_image_height(job.png, job.info);
    if (!CheckPictureSize(width, height, job.error)) return false;
    bool alpha = (png_get_color_type(job.png, job.info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                 png_get_valid(job.png, job.info, PNG_INFO_tRNS) != 0;
    // Palette, low bit depths and transparency keys become 8-bit RGB(A); 16-bit is rounded down.
    png_set_expand(job.png);
    png_set_scale_16(job.png);
    png_set_gray_to_rgb(job.png);
    if (alpha) {
        // Format_ARGB32 keeps each pixel as one native-endian 0xAARRGGBB word.
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            png_set_bgr(job.png);
        else
            png_set_swap_alpha(job.png);
    }
    int passes = png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    if (png_get_rowbytes(job.png, job.info) != width * (alpha ? 4U : 3U)) {
        job.error = "Unsupported PNG pixel layout.";
        return false;
    }
    job.image = QImage(static_cast<int>(width), static_cast<int>(height),
                       alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (job.image.isNull()) {
        job.error = "There is not enough memory for the decoded picture.";
        return false;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < job.image.height(); ++y)
            png_read_row(job.png, job.image.scanLine(y), nullptr);
    // Reaching IEND proves the file is complete and checks the CRCs after the pixels.
    png_read_end(job.png, nullptr);
    return true;
}

struct PngEncodeJob {
    QImage source;  // Format_RGB888 or Format_RGBA8888: byte order R, G, B(, A)
    std::vector<unsigned char>* out = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrorText errorText{};
    std::string error;
};

void AppendToVector(png_structp png, png_bytep data, size_t count) {
    auto* job = static_cast<PngEncodeJob*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        job->out->insert(job->out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended) png_error(png, "not enough memory");
}

void NothingToFlush(png_structp) {}

bool RunEncode(PngEncodeJob& job) {
    if (setjmp(png_jmpbuf(job.png))) {
        job.error = std::string("Cannot encode the PNG picture: ") + job.errorText.text;
        return false;
    }
    png_set_write_fn(job.png, &job, AppendToVector, NothingToFlush);
    bool alpha = job.source.format() == QImage::Format_RGBA8888;
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(job.source.width()),
                 static_cast<png_uint_32>(job.source.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    for (int y = 0; y < job.source.height(); ++y)
        png_write_row(job.png, job.source.constScanLine(y));
    png_write_end(job.png, nullptr);
    return true;
}

}  // namespace

DecodedPicture DecodePng(const unsigned char* data, std::size_t size) {
    PngDecodeJob job;
    job.data = data;
    job.size = size;
    DecodedPicture result;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job.errorText, JumpOnError,
                                     JumpOnImageDataWarning);
    if (job.png != nullptr) job.info = png_create_info_struct(job.png);
    if (job.info == nullptr)
        result.error = "There is not enough memory to decode the picture.";
    else if (RunDecode(job))
        result.ok = true;
    else
        result.error = job.error;
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (result.ok) result.image = job.image;
    return result;
}

bool EncodePng(const QImage& image, std::vector<unsigned char>& out, std::string& error) {
    PngEncodeJob job;
    job.source = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888
                                                               : QImage::Format_RGB888);
    job.out = &out;
    bool ok = false;
    if (!job.source.isNull())
        job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job.errorText, JumpOnError,
                                          JumpOnImageDataWarning);
    if (job.png != nullptr) job.info = png_create_info_struct(job.png);
    if (job.info == nullptr)
        job.error = "There is not enough memory to encode the picture.";
    else
        ok = RunEncode(job);
    png_destroy_write_struct(&job.png, &job.info);
    if (!ok) error = job.error;
    return ok;
}

}  // namespace tessaro
