#pragma once

#include <string>

namespace tessaro {

// The widths a list line is padded and cut to (110/70 with the long captions, 76/48 short).
struct LineWidths {
    int base = 110;
    int max = 70;
};

// The text without its trailing line feeds and carriage returns.
std::string TrimLineBreaks(const std::string& text);

// Pads a title with blanks and cuts it so the list's columns line up: short titles are filled to
// max + 15 characters, titles of 15-29 characters get 21 blanks, longer ones are cut to max.
std::string PadListTitle(const std::string& title, const LineWidths& widths);

// The first column of a text clip's line: the first line of text that shows something, from the
// first 81 characters, padded.
std::string MakeListTitle(const std::string& text, const LineWidths& widths);

}  // namespace tessaro
