#pragma once

#include <string>

namespace tessaro {

// Plays short sounds of the program's own resources.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Starts the sound at `source` (a "qrc:/..." address) and returns at once. Silent when the
    // desktop has no sound output.
    virtual void Play(const std::string& source) = 0;
};

}  // namespace tessaro
