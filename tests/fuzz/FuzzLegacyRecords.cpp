// libFuzzer entry for the reader of the older set files: any bytes must be read without a crash,
// a leak or undefined behaviour, and every record read must keep within its fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/LegacyRecords.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckRecord(const tessaro::LegacyRecord& record) {
    Require(record.source.size() <= 56 && record.date.size() <= 19 && record.text.size() <= 250);
    for (const std::string* field : {&record.source, &record.date, &record.text})
        Require(field->find('\0') == std::string::npos);
    Require(record.text.empty() || record.text.back() != ' ');
    Require(record.source.empty() || record.source.back() != ' ');
    Require(record.blobNumber <= 999999);
    const std::string key = tessaro::LegacyBlobKey(record);
    Require(key.empty() || key.back() == 'T' || key.back() == 'I');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tessaro::LegacySetFile file = tessaro::ReadLegacySetFile(bytes);
    Require(file.whole == (size % tessaro::kLegacyRecordSize == 0));
    Require(file.records.size() <= size / tessaro::kLegacyRecordSize);
    for (const tessaro::LegacyRecord& record : file.records) CheckRecord(record);
    // Every piece on its own too, also the short last one a whole-file read refuses.
    for (std::size_t at = 0; at < size; at += tessaro::kLegacyRecordSize) {
        const auto record = tessaro::ReadLegacyRecord(bytes.substr(at));
        if (record) CheckRecord(*record);
    }
    tessaro::ReadLegacyNumber(bytes);
    return 0;
}
