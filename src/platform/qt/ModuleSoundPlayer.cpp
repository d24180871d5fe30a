/*
 * Loads the sound module on the first Play and hands that sound and later ones to the backend it
 * creates. The search happens once: if it yields no backend, tried_ stops later calls from
 * repeating it, and they do nothing.
 */
#include "platform/qt/ModuleSoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include "platform/qt/sound/SoundBackend.h"

namespace tessaro {

ModuleSoundPlayer::ModuleSoundPlayer() = default;

// The backend's code lives in the module: it goes before the module may be unloaded.
ModuleSoundPlayer::~ModuleSoundPlayer() {
    backend_.reset();
}

void ModuleSoundPlayer::Play(const std::string& source) {
    if (!tried_) {
        tried_ = true;
        const QString folder = QCoreApplication::applicationDirPath();
        for (const QString& candidate : {folder + QStringLiteral("/tessaro_sound"),
                                         QDir(folder + QStringLiteral("/../lib/tessaro"))
                                             .filePath(QStringLiteral("tessaro_sound"))}) {
            module_.setFileName(candidate);
            if (!module_.load()) continue;
            auto create = reinterpret_cast<CreateSoundBackendFunction>(
                module_.resolve(kCreateSoundBackendSymbol));
            if (create != nullptr) backend_.reset(create());
            // The first candidate that loads ends the search, even when it lacks the create
            // function or that returns null.
            break;
        }
    }
    if (backend_) backend_->Play(QString::fromStdString(source));
}

}  // namespace tessaro
