#pragma once

#include <QImage>
#include <functional>
#include <mutex>
#include <string>

#include "platform/Dialogs.h"
#include "library/ClipRecords.h"
#include "library/pictures/PictureCodec.h"

namespace tessaro {

// What became of a picture written to the work file and loaded back.
enum class WorkFileLoad {
    Loaded,      // clip.picture holds the whole file, pictureOwned is set
    NotEncoded,  // the encoder could not write the file; clip.picture is as it was
    NoMemory,    // no buffer for the file's bytes; the old picture is released
    ShortRead,   // fewer bytes read than the file holds; nothing is kept
};

// Writes `picture` to the work file in `format` and loads the whole file into clip.picture,
// releasing what it held: the one encode shared by the capture and the read-back of a clip.
WorkFileLoad LoadThroughWorkFile(const QImage& picture, PictureFormat format,
                                 const std::string& workFilePath, WorkingClip& clip);

// LoadThroughWorkFile with `fileLock` held, which every user of the one work file takes (the
// library's writer encodes captured pictures into it while the window reads clips back); a later
// read of the work file finds a file, even when the encoder could not write one.
WorkFileLoad LoadThroughLockedWorkFile(std::mutex& fileLock, const QImage& picture,
                                       PictureFormat format, const std::string& workFilePath,
                                       WorkingClip& clip);

// What a load through the work file tells the user: 1 when loaded, else 0 after a message titled
// "Tessaro". Before the encode and memory messages `raiseWindow` is called, so the caller can
// restore and raise a minimised main window; a failed encode leaves clip.picture as it was.
int ReportWorkFileLoad(WorkFileLoad load, Dialogs& dialogs,
                       const std::function<void()>& raiseWindow);

}  // namespace tessaro
