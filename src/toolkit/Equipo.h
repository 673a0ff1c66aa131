#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// This workstation (gEquipo): its name, the user signed on, window set-up
// and handing a document to the program the desktop associates with it.
class Equipo {
public:
    QString NombreEquipo() const;
    QString NombreUsuario() const;
    // Set-up of a window; nothing of it is visible to the program.
    void PrepararVentana(QWidget& ventana) const;
    // Opens the file with its program. As the shell call it stands for, the
    // result is above 32 on success, 2 when the file does not exist and 31
    // when no program takes it (the user is told which type of file found no
    // program and where one was looked for). The verb, parameters, folder and show mode
    // are accepted as the callers pass them.
    long AbrirDocumento(QWidget* ventana, const QString& verbo, const QString& ruta, const QString& parametros = {},
                        const QString& carpeta = {}, int modo = 1) const;
};

} // namespace toolkit
