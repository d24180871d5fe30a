// The sound module: Qt Multimedia's effect player behind SoundBackend. Built as a module of its
// own (tessaro_sound) and loaded by ModuleSoundPlayer at the first sound.
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <memory>

#include "platform/qt/sound/SoundBackend.h"

namespace tessaro {
namespace {

class QtSoundBackend : public SoundBackend {
  public:
    void Play(const QString& source) override {
        std::unique_ptr<QSoundEffect>& effect = effects_[source];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl(source));
        }
        effect->play();
    }

  private:
    // One effect per sound, kept: the file is decoded once.
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace
}  // namespace tessaro

extern "C" Q_DECL_EXPORT tessaro::SoundBackend* TessaroCreateSoundBackend() {
    return new tessaro::QtSoundBackend();
}
