#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "platform/Dialogs.h"
#include "store/ClipRecords.h"
#include "store/PictureCodec.h"

namespace tessaro {

// Writes `picture` to the picture work file in `format` and loads the file's bytes into
// clip.picture (setting pictureOwned), so a stored picture always leaves the clip holding the
// encoder's current output. On failure shows why and returns 0; `raiseWindow` brings a minimised
// main window back first where the user has to act on the message. Returns 1 on success.
int ReencodePicture(const QImage& picture, PictureFormat format, const std::string& workFilePath,
                    WorkingClip& clip, Dialogs& dialogs, const std::function<void()>& raiseWindow);

}  // namespace tessaro
