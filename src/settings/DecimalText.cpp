/*
 * Reads numbers from the start of a text in two steps: NumberLength measures the leading number,
 * then from_chars converts just that stretch, independent of the locale.
 */
#include "settings/DecimalText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace tessaro {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the leading "[+-]digits[.digits]" of `text`, 0 when there is no digit in it.
size_t NumberLength(const std::string& text, bool allowFraction) {
    size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (allowFraction && at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    // Counts digits rather than characters, so "-" and "." give 0 while "5." and ".5" are
    // accepted.
    return digits == 0 ? 0 : at;
}

// from_chars takes a minus sign but no plus sign.
const char* SkipPlus(const char* first) {
    // Reads a character unconditionally, so callers first make sure the length is not 0.
    return *first == '+' ? first + 1 : first;
}

}  // namespace

long long ParseDecimalInteger(const std::string& text) {
    const size_t length = NumberLength(text, false);
    if (length == 0) return 0;
    long long value = 0;
    const auto [end, error] = std::from_chars(SkipPlus(text.data()), text.data() + length, value);
    (void)end;
    return error == std::errc() ? value : 0;
}

int ParseRoundedDecimal(const std::string& text) {
    const size_t length = NumberLength(text, true);
    if (length == 0) return 0;
    double value = 0;
    // The measured length ends the conversion before any exponent: "1e5" reads as 1.
    const auto [end, error] = std::from_chars(SkipPlus(text.data()), text.data() + length, value);
    (void)end;
    if (error != std::errc()) return 0;
    const double rounded = std::round(value);
    // The limits are tested while still a double, because casting an out-of-range double to int is
    // undefined.
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

}  // namespace tessaro
