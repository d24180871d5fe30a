#include <csetjmp>
#include <cstdio>
#include <new>
// jpeglib.h needs <cstdio> first, and jerror.h needs jpeglib.h.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "library/pictures/PictureCodecParts.h"

namespace tessaro {
namespace {

constexpr int kJpegQuality = 70;
// Hostile progressive files can hold thousands of tiny scans that take minutes to decode.
constexpr int kMaxScans = 1000;
// Bounds libjpeg's own buffers, which for progressive files grow with the whole picture.
constexpr long kMaxDecoderMemory = 1024L * 1024 * 1024;
constexpr std::size_t kOutputChunk = 65536;

// libjpeg's default error_exit ends the process; ours jumps back to the caller instead.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

JpegErrorTrap& TrapOf(j_common_ptr info) {
    return *reinterpret_cast<JpegErrorTrap*>(info->err);
}

[[noreturn]] void JumpOnError(j_common_ptr info) {
    info->err->format_message(info, TrapOf(info).message);
    std::longjmp(TrapOf(info).jump, 1);
}

// A corrupt-data warning means libjpeg filled the rest with grey or garbage; that is a failure,
// not a picture. Only header oddities that do not touch the pixels are let through.
void JumpOnCorruptData(j_common_ptr info, int level) {
    if (level >= 0) return;
    int code = info->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC) {
        info->err->num_warnings++;
        return;
    }
    JumpOnError(info);
}

void StayQuiet(j_common_ptr) {}

void UseErrorTrap(jpeg_error_mgr& manager) {
    jpeg_std_error(&manager);
    manager.error_exit = JumpOnError;
    manager.emit_message = JumpOnCorruptData;
    manager.output_message = StayQuiet;
}

void StopAfterTooManyScans(j_common_ptr info) {
    if (!info->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxScans) return;
    std::snprintf(TrapOf(info).message, JMSG_LENGTH_MAX, "more than %d scans", kMaxScans);
    std::longjmp(TrapOf(info).jump, 1);
}

// Photoshop writes CMYK inverted (255 = no ink) and flags it with an Adobe marker.
void CmykRowToRgb(const JSAMPLE* cmyk, unsigned char* rgb, unsigned width, bool inverted) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        unsigned k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            unsigned ink = inverted ? cmyk[c] : 255 - cmyk[c];
            rgb[c] = static_cast<unsigned char>(ink * k / 255);
        }
    }
}

// Everything the decode touches lives here, outside the frame that calls setjmp, so nothing
// with a destructor is skipped by the jump and no local can be clobbered.
struct JpegDecodeJob {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    jpeg_decompress_struct info{};
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};
    QImage image;
    std::string error;
};

bool RunDecode(JpegDecodeJob& job) {
    job.info.err = &job.trap.manager;
    UseErrorTrap(job.trap.manager);
    if (setjmp(job.trap.jump)) {
        job.error = std::string("Damaged JPEG picture: ") + job.trap.message;
        return false;
    }
    jpeg_create_decompress(&job.info);
    job.info.mem->max_memory_to_use = kMaxDecoderMemory;
    job.progress.progress_monitor = StopAfterTooManyScans;
    job.info.progress = &job.progress;
    jpeg_mem_src(&job.info, job.data, static_cast<unsigned long>(job.size));
    jpeg_read_header(&job.info, TRUE);
    if (!CheckPictureSize(job.info.image_width, job.info.image_height, job.error)) return false;
    bool cmyk = job.info.jpeg_color_space == JCS_CMYK || job.info.jpeg_color_space == JCS_YCCK;
    job.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&job.info);
    job.image = QImage(static_cast<int>(job.info.output_width),
                       static_cast<int>(job.info.output_height), QImage::Format_RGB888);
    if (job.image.isNull()) {
        job.error = "There is not enough memory for the decoded picture.";
        return false;
    }
    JSAMPARRAY cmykRow = cmyk
                             ? job.info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&job.info),
                                                          JPOOL_IMAGE, job.info.output_width * 4, 1)
                             : nullptr;
    while (job.info.output_scanline < job.info.output_height) {
        unsigned char* target = job.image.scanLine(static_cast<int>(job.info.output_scanline));
        JSAMPROW row = cmyk ? cmykRow[0] : target;
        if (jpeg_read_scanlines(&job.info, &row, 1) != 1) {
            job.error = "Damaged JPEG picture: no more scanlines.";
            return false;
        }
        if (cmyk) CmykRowToRgb(row, target, job.info.output_width, job.info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

// Collects the encoder's output in a vector; libjpeg calls these as its buffer fills.
struct VectorDestination {
    jpeg_destination_mgr manager;
    std::vector<unsigned char>* out;
};

std::vector<unsigned char>& OutOf(j_compress_ptr info) {
    return *reinterpret_cast<VectorDestination*>(info->dest)->out;
}

void StartOutput(j_compress_ptr info) {
    OutOf(info).resize(kOutputChunk);
    info->dest->next_output_byte = OutOf(info).data();
    info->dest->free_in_buffer = kOutputChunk;
}

boolean GrowOutput(j_compress_ptr info) {
    std::vector<unsigned char>& out = OutOf(info);
    std::size_t used = out.size();
    bool grown = true;
    try {
        out.resize(used + kOutputChunk);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    info->dest->next_output_byte = out.data() + used;
    info->dest->free_in_buffer = kOutputChunk;
    return TRUE;
}

void FinishOutput(j_compress_ptr info) {
    OutOf(info).resize(OutOf(info).size() - info->dest->free_in_buffer);
}

struct JpegEncodeJob {
    QImage rgb;
    jpeg_compress_struct info{};
    JpegErrorTrap trap{};
    VectorDestination destination{};
    std::string error;
};

bool RunEncode(JpegEncodeJob& job) {
    job.info.err = &job.trap.manager;
    UseErrorTrap(job.trap.manager);
    if (setjmp(job.trap.jump)) {
        job.error = std::string("Cannot encode the JPEG picture: ") + job.trap.message;
        return false;
    }
    jpeg_create_compress(&job.info);
    job.destination.manager.init_destination = StartOutput;
    job.destination.manager.empty_output_buffer = GrowOutput;
    job.destination.manager.term_destination = FinishOutput;
    job.info.dest = &job.destination.manager;
    job.info.image_width = static_cast<JDIMENSION>(job.rgb.width());
    job.info.image_height = static_cast<JDIMENSION>(job.rgb.height());
    job.info.input_components = 3;
    job.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&job.info);
    jpeg_set_quality(&job.info, kJpegQuality, TRUE);
    jpeg_start_compress(&job.info, TRUE);
    while (job.info.next_scanline < job.info.image_height) {
        // libjpeg only reads the row; its API just lacks the const.
        JSAMPROW row =
            const_cast<JSAMPROW>(job.rgb.constScanLine(static_cast<int>(job.info.next_scanline)));
        jpeg_write_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_compress(&job.info);
    return true;
}

}  // namespace

DecodedPicture DecodeJpeg(const unsigned char* data, std::size_t size) {
    JpegDecodeJob job;
    job.data = data;
    job.size = size;
    DecodedPicture result;
    result.ok = RunDecode(job);
    jpeg_destroy_decompress(&job.info);
    if (result.ok)
        result.image = job.image;
    else
        result.error = job.error;
    return result;
}

bool EncodeJpeg(const QImage& image, std::vector<unsigned char>& out, std::string& error) {
    JpegEncodeJob job;
    job.rgb = image.convertToFormat(QImage::Format_RGB888);
    if (job.rgb.isNull()) {
        error = "There is not enough memory to encode the picture.";
        return false;
    }
    job.destination.out = &out;
    bool ok = RunEncode(job);
    jpeg_destroy_compress(&job.info);
    if (!ok) error = job.error;
    return ok;
}

}  // namespace tessaro
