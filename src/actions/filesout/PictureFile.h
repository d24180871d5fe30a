#pragma once

namespace tessaro {

class App;

// Saves the picture of the current picture clip as a JPEG or PNG file the user names. The
// status line says "Image Saved" or "Not Saved".
void SavePictureAsFile(App& app);

}  // namespace tessaro
