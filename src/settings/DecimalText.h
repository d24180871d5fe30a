#pragma once

#include <string>

namespace tessaro {

// Numbers as the settings file holds them: decimal, read from the start of the text, without
// regard to the locale. Text that does not start with a number reads as 0.

// A whole number such as "16762983" or "-5"; digits after the number are ignored ("12px" is 12).
// A number too large for the type reads as 0.
long long ParseDecimalInteger(const std::string& text);

// A number with an optional fraction ("12.5", "-.5"), rounded to the nearest whole number
// (halves away from zero) and kept within the range of int.
int ParseRoundedDecimal(const std::string& text);

}  // namespace tessaro
