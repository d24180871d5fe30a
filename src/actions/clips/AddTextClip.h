#pragma once

#include <string>

namespace tessaro {

class App;

// Stores a text that did not come from the clipboard as a new clip of the active set, the way
// a capture stores a copied text (the same repeat rules, the same insert, its line on top and
// selected). Returns the new clip's key, or empty when nothing was stored: a repeat of the text
// stored just before, or a refused insert (its message is shown as for a capture).
std::string AddTextClip(App& app, std::string text, const std::string& source);

}  // namespace tessaro
