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
// The add-item button on the "Image" tab, its checks passed: stores the picture shown and
// remembers `shownText`, so the same picture is not stored twice by it.
void AddShownPictureItem(App& app);

// Stores the working picture (shown but not stored while "SaveImages" is "N") as a new clip,
// with "SaveImages" on for the moment and "N" afterwards; true when a row was written.
bool StoreShownPicture(App& app);

}  // namespace tessaro
