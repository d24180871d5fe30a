/*
 * Swaps letter case in a copy through plain byte ranges, independent of the locale.
 */
#include "capture/CaseReverse.h"

namespace tessaro {

std::string ReverseCase(const std::string& text) {
    std::string reversed = text;
    for (char& byte : reversed) {
        // Without the else, 'A' would turn into 'a' and straight back.
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
        else if (byte >= 'a' && byte <= 'z')
            byte = static_cast<char>(byte - 'a' + 'A');
    }
    return reversed;
}

}  // namespace tessaro
