#pragma once

namespace tessaro {

class App;

// "Replace Clip": the text panel's text (with its formatting) becomes the clip `replaceKey`
// shown on line `replaceLine`, stored under a new key on the same line; the old row goes to the
// trash set.
void ReplaceCurrentClip(App& app);

// Stores the edited text (`editedText`, `editedRtf`) of the clip `workKey` as that clip's new
// row under a new key, retires the old row, and shows the clip on its line `replaceLine` as the
// current and only selected line. Its list entry takes the edited text only once it is stored.
void FinishReplace(App& app);

inline constexpr const char* kNothingToReplace = "Please select an Item to replace first";
inline constexpr const char* kInformationNotReplaceable =
    "Sorry, This Clip Information may not be edited/replaced";

}  // namespace tessaro
