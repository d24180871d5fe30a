#pragma once

namespace tessaro {

class App;

// "Edit/Print/Save the Active Text Clip contents using text editor...": the text panel's
// content as rich text in a new file of the settings folder, opened in the program the "Editor"
// setting names ("write": the desktop's own program for the file). Edits made there stay there.
void EditInExternalEditor(App& app);

}  // namespace tessaro
