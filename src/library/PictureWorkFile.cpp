#include "library/PictureWorkFile.h"

#include <cstdio>
#include <new>

namespace tessaro {
namespace {

constexpr const char* kTitle = "Tessaro";

// Length of an open file, or -1 when it cannot be told.
long FileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return length;
}

void ReleasePicture(WorkingClip& clip) {
    std::vector<unsigned char>().swap(clip.picture);
    clip.pictureOwned = false;
}

}  // namespace

WorkFileLoad LoadThroughWorkFile(const QImage& picture, PictureFormat format,
                                 const std::string& workFilePath, WorkingClip& clip) {
    std::string error;
    if (!WritePictureFile(picture, format, workFilePath, error)) return WorkFileLoad::NotEncoded;

    std::FILE* file = std::fopen(workFilePath.c_str(), "rb");
    long length = file != nullptr ? FileLength(file) : -1;
    if (clip.pictureOwned) ReleasePicture(clip);
    try {
        clip.picture.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    } catch (const std::bad_alloc&) {
        if (file != nullptr) std::fclose(file);
        return WorkFileLoad::NoMemory;
    }
    clip.pictureOwned = true;

    std::size_t read = 0;
    if (file != nullptr) {
        read = std::fread(clip.picture.data(), 1, clip.picture.size(), file);
        std::fclose(file);
    }
    if (length <= 0 || read != static_cast<std::size_t>(length)) {
        // A short buffer must not be taken for the picture.
        ReleasePicture(clip);
        return WorkFileLoad::ShortRead;
    }
    return WorkFileLoad::Loaded;
}

WorkFileLoad LoadThroughLockedWorkFile(std::mutex& fileLock, const QImage& picture,
                                       PictureFormat format, const std::string& workFilePath,
                                       WorkingClip& clip) {
    std::lock_guard<std::mutex> lock(fileLock);
    const WorkFileLoad load = LoadThroughWorkFile(picture, format, workFilePath, clip);
    if (load == WorkFileLoad::NotEncoded || load == WorkFileLoad::ShortRead)
        if (std::FILE* file = std::fopen(workFilePath.c_str(), "ab")) std::fclose(file);
    return load;
}

int ReportWorkFileLoad(WorkFileLoad load, Dialogs& dialogs,
                       const std::function<void()>& raiseWindow) {
    switch (load) {
        case WorkFileLoad::Loaded:
            return 1;
        case WorkFileLoad::NotEncoded:
            raiseWindow();
            dialogs.ShowMessage(kTitle,
                                "Failed to capture a copy of the image. Tessaro does not support "
                                "that image format.");
            return 0;
        case WorkFileLoad::NoMemory:
            raiseWindow();
            dialogs.ShowMessage(kTitle, "There is not enough memory available to copy the image.");
            return 0;
        case WorkFileLoad::ShortRead:
            break;
    }
    dialogs.ShowMessage(kTitle, "Failed read of the image. Image read does not match source");
    return 0;
}

}  // namespace tessaro
