#pragma once

#include <QString>

namespace tessaro {

// What the find and replace dialogs look for.
struct SearchPattern {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
};

// The first place at or after `from` where `text` holds the pattern, -1 when none. `text` is
// plain text as the text panel has it. Whole words: neither the character before the match nor
// the one after it is a letter or digit. An empty pattern is found nowhere. The text panel and
// the search of all clips in the database both search with this, so they agree on every clip.
int FindPattern(const QString& text, int from, const SearchPattern& pattern);

// Whether a stored clip text (UTF-8, as the database holds it) holds the pattern as the text
// panel would find it once the clip is shown there.
bool StoredTextHolds(const char* utf8, int bytes, const SearchPattern& pattern);

}  // namespace tessaro
