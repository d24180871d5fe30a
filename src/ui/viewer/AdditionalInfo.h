#pragma once

namespace tessaro {

class App;

// The additional information of the current clip (set, date, source, note, rich text) in the
// text panel under a blue header.
void ShowAdditionalInfo(App& app);
// The "Additional Information" button and its menu item: flips between the clip and its
// information.
void ToggleAdditionalInfo(App& app);

}  // namespace tessaro
