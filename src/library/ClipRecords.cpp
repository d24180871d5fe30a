#include "library/ClipRecords.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tessaro {

ClipListEntry::ClipListEntry(const Texts& texts) {
    Pack(texts);
}

ClipListEntry::ClipListEntry(const ClipListEntry& other) {
    if (other.bytes_ == nullptr) return;
    const std::size_t size = kHeaderBytes + other.End(kFieldCount - 1);
    bytes_.reset(new char[size]);
    std::memcpy(bytes_.get(), other.bytes_.get(), size);
}

ClipListEntry& ClipListEntry::operator=(const ClipListEntry& other) {
    if (this != &other) *this = ClipListEntry(other);
    return *this;
}

ClipListEntry::Offset ClipListEntry::End(int field) const {
    Offset end;
    std::memcpy(&end, bytes_.get() + sizeof(Offset) * static_cast<std::size_t>(field), sizeof end);
    return end;
}

std::string_view ClipListEntry::View(Field field) const {
    if (bytes_ == nullptr) return {};
    const Offset begin = field == 0 ? 0 : End(field - 1);
    return {bytes_.get() + kHeaderBytes + begin, End(field) - begin};
}

void ClipListEntry::Set(Field field, std::string_view value) {
    Texts texts;
    for (int each = 0; each < kFieldCount; ++each) texts[each] = View(static_cast<Field>(each));
    texts[field] = value;
    Pack(texts);  // the old bytes, which `value` may point into, go only once the new are made
}

void ClipListEntry::Pack(const Texts& texts) {
    std::size_t size = kHeaderBytes;
    for (std::string_view text : texts) size += text.size();
    if (size - kHeaderBytes > std::numeric_limits<Offset>::max())
        throw std::length_error("clip list entry");
    std::unique_ptr<char[]> bytes(new char[size]);
    Offset end = 0;
    for (std::size_t each = 0; each < texts.size(); ++each) {
        if (!texts[each].empty())
            std::memcpy(bytes.get() + kHeaderBytes + end, texts[each].data(), texts[each].size());
        end += static_cast<Offset>(texts[each].size());
        std::memcpy(bytes.get() + sizeof(Offset) * each, &end, sizeof end);
    }
    bytes_ = std::move(bytes);
}

}  // namespace tessaro
