#pragma once

#include <string>

namespace tessaro {

// The text with A-Z and a-z swapped; every other byte (digits, punctuation, line breaks, the
// bytes of characters beyond ASCII) stays, so the length and any UTF-8 sequence are kept.
std::string ReverseCase(const std::string& text);

}  // namespace tessaro
