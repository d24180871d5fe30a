#pragma once

namespace tessaro {

class App;

// The commands on the current picture clip.

// The save-picture button and "Save Image as File...": only on the "Image" tab with a picture
// clip current.
void SavePictureOfCurrentClip(App& app);
// "Save Image as file" of the picture popup.
void SavePictureFromPopup(App& app);
// "Add Item to Active Clip Set" of the menus.
void AddPictureItem(App& app);
// "Save Image in Clips List" of the picture popup.
void SavePictureInClipList(App& app);

}  // namespace tessaro
