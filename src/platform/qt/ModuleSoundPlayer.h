#pragma once

#include <QLibrary>
#include <memory>

#include "platform/SoundPlayer.h"

namespace tessaro {

class SoundBackend;

// Plays sounds through the sound module ("tessaro_sound" beside the program, or in
// ../lib/tessaro/), loaded at the first sound: the audio libraries cost memory and start-up time
// that most runs, with the sound switched off, never need. Without the module, or when it
// cannot be loaded, sounds stay silent, as without an audio device.
class ModuleSoundPlayer : public SoundPlayer {
  public:
    ModuleSoundPlayer();
    ~ModuleSoundPlayer() override;
    void Play(const std::string& source) override;

  private:
    bool tried_ = false;
    QLibrary module_;
    std::unique_ptr<SoundBackend> backend_;
};

}  // namespace tessaro
