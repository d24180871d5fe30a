#pragma once

#include <string>

namespace tessaro {

class App;

// Asks for the note of the clip on line `currentIndex` (at most 100 characters), stores it on
// that clip wherever its line is by then and puts the clip on the clipboard. `openUrlPressed`
// tells whether "Open URL" closed the box.
void EditNote(App& app);

// Puts "(>)" and a five-digit number (00100, 00110, ... from the top line) in front of every
// note of the active set, replacing an earlier number; with `remove`, takes them away.
void SequenceNotes(App& app, bool remove);

// The note of line `line` once numbered (or, with `remove`, without its number).
std::string SequencedNote(const std::string& storedNote, int line, bool remove);

inline constexpr int kLongestNote = 100;
inline constexpr const char* kNotedClipGone =
    "That clip is no longer in the list; the note was not stored";

}  // namespace tessaro
