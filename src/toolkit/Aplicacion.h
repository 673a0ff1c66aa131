#pragma once

#include <QString>

namespace toolkit {

// The maker's application object (gAplicacion): it receives the program
// folder once at start-up. Until then it answers with the default program
// folder: ZELTO_HOME when set, else the executable's folder.
class Aplicacion {
public:
    QString CarpetaAplicacion() const;
    void setCarpetaAplicacion(const QString& carpeta) { carpeta_ = carpeta; }

    static QString CarpetaPorDefecto();

private:
    QString carpeta_;
};

} // namespace toolkit
