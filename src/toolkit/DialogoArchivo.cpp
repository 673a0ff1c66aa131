/*
 * Shows the open or save dialog with the stored settings; tomar records the answer.
 */
#include "toolkit/DialogoArchivo.h"

#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace toolkit {

void DialogoArchivo::ShowOpen()
{
    tomar(ui::OpenFileDialog(titulo_, filtro_, carpeta_, indiceFiltro_));
}

void DialogoArchivo::ShowSave()
{
    tomar(ui::SaveFileDialog(titulo_, filtro_, carpeta_, QFileInfo(archivo_).fileName(), indiceFiltro_));
}

void DialogoArchivo::tomar(const QString& elegido)
{
    // An empty answer is a cancel; with the must-exist option, so is a path that is not a regular
    // file.
    cancelado_ = elegido.isEmpty() || (debeExistir_ && !QFileInfo(elegido).isFile());
    if (!cancelado_)
        archivo_ = elegido;
}

} // namespace toolkit
