#pragma once

#include <string>
#include <vector>

#include "platform/SoundPlayer.h"

namespace tessaro {

// Records every sound it is asked to play; plays none.
class FakeSoundPlayer : public SoundPlayer {
  public:
    void Play(const std::string& source) override { played.push_back(source); }
    std::vector<std::string> played;
};

}  // namespace tessaro
