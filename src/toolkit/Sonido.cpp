#include "toolkit/Sonido.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#ifdef ZELTO_HAVE_MULTIMEDIA
#include <QSoundEffect>
#else
#include <QProcess>
#include <QStandardPaths>
#endif

namespace toolkit {

struct Sonido::Estado {
#ifdef ZELTO_HAVE_MULTIMEDIA
    QSoundEffect efecto;
#endif
};

Sonido::Sonido() : d_(std::make_unique<Estado>()) {}
Sonido::~Sonido()
{
    // The shared instance may outlive the application object, when its
    // sound object can no longer be destroyed safely.
    if (QCoreApplication::instance() == nullptr)
        static_cast<void>(d_.release());
}

bool Sonido::ReproducirSonido(const QString& ruta)
{
    QString nombre = ruta;
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo archivo(nombre);
    if (!archivo.isFile())
        return false;
#ifdef ZELTO_HAVE_MULTIMEDIA
    const QUrl url = QUrl::fromLocalFile(archivo.absoluteFilePath());
    if (d_->efecto.source() != url)
        d_->efecto.setSource(url);
    d_->efecto.play();
    return true;
#else
    const QString reproductor = QStandardPaths::findExecutable(QStringLiteral("aplay"));
    if (reproductor.isEmpty())
        return false;
    return QProcess::startDetached(reproductor, {QStringLiteral("-q"), archivo.absoluteFilePath()});
#endif
}

} // namespace toolkit
