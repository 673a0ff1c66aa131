#include "toolkit/Sonido.h"

#include "platform/ui/Sound.h"

namespace toolkit {

// Nothing of its own to keep: the UI layer holds the loaded sound.
struct Sonido::Estado { };

Sonido::Sonido() = default;
Sonido::~Sonido() = default;

bool Sonido::ReproducirSonido(const QString& ruta)
{
    QString nombre = ruta;
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ui::PlaySound(nombre);
}

} // namespace toolkit
