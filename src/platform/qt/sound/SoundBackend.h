#pragma once

#include <QString>

namespace tessaro {

// What the sound module realises: the audio side lives in a module of its own, loaded at the
// first sound, so a program that never plays one never maps the audio libraries.
class SoundBackend {
  public:
    virtual ~SoundBackend() = default;
    virtual void Play(const QString& source) = 0;
};

// The module's one entry point: a new backend the caller owns.
using CreateSoundBackendFunction = SoundBackend* (*)();
constexpr const char* kCreateSoundBackendSymbol = "TessaroCreateSoundBackend";

}  // namespace tessaro
