#pragma once

#include <QString>

namespace ado {
class Connection;
}
namespace ui {
class PictureBox;
}

// The copy of the embedded database made at the start of every import run
// (the window's and `zelto --importar`'s), so that a run can be undone by
// putting the copy back. It is on unless `--sin-copia` was given or the INI
// file says "CopiaPrevia=0" in its section [Importacion].
namespace importacion {

void setSinCopiaPrevia(bool sinCopia);
bool CopiaPreviaActivada();

// Before anything is written (or copied): a quick check of an embedded
// database file. Returns why the import cannot go on (the file is damaged),
// in the user's words; empty when it is sound or the database is a server.
QString RevisionAntesDeImportar(ado::Connection& cnn);

// Makes the copy when it is on and the database is an embedded file.
// Returns what to tell the user (where the copy is, or why there is none),
// empty when there is nothing to say.
QString CopiaAntesDeImportar(ado::Connection& cnn);

// The window's status strip, at the end of a run, says where the copy is
// (the whole text also as the strip's tip); nothing when the text is empty.
void MostrarCopiaPrevia(ui::PictureBox& estado, const QString& texto);

} // namespace importacion
