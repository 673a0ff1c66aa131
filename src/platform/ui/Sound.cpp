#include "platform/ui/Sound.h"

#include <QFileInfo>

#ifdef ZELTO_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>
#endif

namespace ui {

bool PlaySound(const QString& wavPath)
{
    if (wavPath.isEmpty() || !QFileInfo::exists(wavPath))
        return false;
#ifdef ZELTO_HAVE_MULTIMEDIA
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    // One effect at a time, kept alive while it plays.
    static std::unique_ptr<QSoundEffect> effect;
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QFileInfo(wavPath).absoluteFilePath()));
    effect->play();
    return true;
#else
    return false;
#endif
}

} // namespace ui
