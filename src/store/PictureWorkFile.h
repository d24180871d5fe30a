#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "platform/Dialogs.h"
#include "store/ClipRecords.h"
#include "store/PictureCodec.h"

namespace tessaro {

// Writes `picture` to the picture work file in `format` and loads the whole file into
// clip.picture (setting pictureOwned): a picture read back from the database leaves the clip
// holding the current encoder's bytes. Returns 1, or 0 after a message titled "Tessaro". Before
// the encode and memory messages `raiseWindow` is called, so the caller can restore and raise a
// minimised main window; a failed encode leaves clip.picture as it was.
int ReencodePicture(const QImage& picture, PictureFormat format, const std::string& workFilePath,
                    WorkingClip& clip, Dialogs& dialogs, const std::function<void()>& raiseWindow);

}  // namespace tessaro
