#pragma once

#include <QString>
#include <memory>

namespace toolkit {

// Sounds (gSonido): plays a WAV file without waiting for it to end.
class Sonido {
public:
    Sonido();
    ~Sonido();
    Sonido(const Sonido&) = delete;
    Sonido& operator=(const Sonido&) = delete;

    // False when the file does not exist or no sound can be played; a
    // missing sound never stops the caller.
    bool ReproducirSonido(const QString& ruta);

private:
    struct Estado;
    std::unique_ptr<Estado> d_;
};

} // namespace toolkit
