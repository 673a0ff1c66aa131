#include "platform/ui/Sound.h"

#include <QFileInfo>

#ifdef ZELTO_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#endif

namespace ui {

bool PlaySound(const QString& wavPath)
{
    const QFileInfo file(wavPath);
    if (wavPath.isEmpty() || !file.isFile())
        return false;
#ifdef ZELTO_HAVE_MULTIMEDIA
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    // One effect, owned by the application object and kept loaded, so a
    // click sound played again and again is read from its file once.
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (effect->source() != url)
        effect->setSource(url);
    effect->play();
    return true;
#else
    return false;
#endif
}

} // namespace ui
