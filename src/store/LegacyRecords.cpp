/*
 * Turns the raw bytes of an old set file into records by fixed byte positions. ReadLegacySetFile
 * checks the length, then hands each 437-byte slice to ReadLegacyRecord, which trims the slice
 * before cutting the fields out of it. LegacyBlobKey gives the key under which a record's long
 * part is looked up. Nothing is kept between calls.
 */
#include "store/LegacyRecords.h"

#include <limits>

namespace tessaro {
namespace {

// 1-based positions and lengths of the fields in a record.
struct Field {
    std::size_t position;
    std::size_t length;
};
constexpr Field kSource{69, 56};
constexpr Field kDate{125, 19};
constexpr Field kBlobNumber{167, 6};
constexpr Field kText{185, 250};
constexpr std::size_t kTypePosition = 435;

// The field's bytes, as far as the record reaches.
std::string_view Cut(std::string_view record, Field field) {
    const std::size_t start = field.position - 1;
    // A start past the end would make substr throw; a field that is cut short gives the bytes it
    // has.
    if (start >= record.size()) return {};
    return record.substr(start, field.length);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

unsigned long ReadLegacyNumber(std::string_view digits) {
    std::size_t at = digits.find_first_not_of(' ');
    unsigned long value = 0;
    constexpr unsigned long kMost = std::numeric_limits<unsigned long>::max();
    for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at) {
        const unsigned long digit = static_cast<unsigned long>(digits[at] - '0');
        // Tested before multiplying, as unsigned overflow would wrap silently. With a 32-bit
        // maximum of 4294967295, 429496729 followed by 5 still fits, while a 6 returns the
        // maximum.
        if (value > (kMost - digit) / 10) return kMost;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<LegacyRecord> ReadLegacyRecord(std::string_view bytes) {
    std::string_view record = bytes.substr(0, kLegacyRecordSize);
    // Fields behind the zero byte are lost: with a zero as byte 200, the text keeps at most bytes
    // 185 to 199 and the type stays ' '.
    record = record.substr(0, record.find('\0'));
    record = WithoutTrailingBlanks(record);
    if (record.empty()) return std::nullopt;
    LegacyRecord read;
    read.source = std::string(WithoutTrailingBlanks(Cut(record, kSource)));
    read.date = std::string(Cut(record, kDate));
    read.text = std::string(WithoutTrailingBlanks(Cut(record, kText)));
    read.blobNumber = ReadLegacyNumber(Cut(record, kBlobNumber));
    if (record.size() >= kTypePosition) read.type = record[kTypePosition - 1];
    return read;
}

std::string LegacyBlobKey(const LegacyRecord& record) {
    switch (record.type) {
        case 'T':
        case 'F':
            return std::to_string(record.blobNumber) + "T";
        case 'I':
            return std::to_string(record.blobNumber) + "I";
        default:
            return {};
    }
}

LegacySetFile ReadLegacySetFile(std::string_view bytes) {
    LegacySetFile file;
    // An empty file counts as whole and gives no records.
    file.whole = bytes.size() % kLegacyRecordSize == 0;
    if (!file.whole) return file;
    for (std::size_t at = 0; at < bytes.size(); at += kLegacyRecordSize) {
        std::optional<LegacyRecord> record = ReadLegacyRecord(bytes.substr(at, kLegacyRecordSize));
        if (record) file.records.push_back(std::move(*record));
    }
    return file;
}

}  // namespace tessaro
