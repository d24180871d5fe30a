#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tessaro {

// The first `count` characters of a UTF-8 text, never cut inside a character.
inline std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == count) return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

// A size in mebibytes with one decimal, as people read it: "16.0".
inline std::string MegabytesText(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1 << 20));
    return text;
}

// The length of the longest start of `text` up to `bytes` long that ends between characters.
inline std::size_t CharacterBoundaryBefore(const std::string& text, std::size_t bytes) {
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}

// Whether a note or source counts as given: it sorts after a single blank byte by byte, so an
// empty one, one of blanks only, or one starting with a control character does not.
inline bool SortsAfterBlank(std::string_view value) {
    return value > std::string_view(" ");
}

// The text without the blanks at either end.
inline std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text without the blanks at its end.
inline std::string RightTrimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace tessaro
