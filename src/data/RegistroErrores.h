#pragma once

#include <QDateTime>
#include <QString>

// The error log: one line appended per error the operator answered.
namespace data {

// The word logged for a message-box answer: 3 "Abortar", 4 "Reintentar",
// 5 "Ignorar", 2 "Cancelar", 6 "Sí", 7 "No"; "" for OK and anything else.
QString PalabraRespuesta(int respuesta);

// date mm-dd-yyyy, time hh:mm:ss, " Rutina: ", "- " + routine (nothing when
// none), " Mensaje ", the message, " Respondió : ", the answer word. No line end.
QString LineaRegistroErrores(const QDateTime& momento, const QString& rutina, const QString& mensaje, int respuesta);

// The log path: gLogErr when not empty, else "VMERR.LOG" in the folder of the
// program's data (files::Kind::Data).
QString RutaRegistroErrores(const QString& gLogErr);

// Appends the line and CR LF, UTF-8, in one write to a file opened for
// appending, so two copies of the program writing at once never mix their
// lines. False when the file cannot be opened or written.
bool AgregarLineaRegistro(const QString& ruta, const QString& linea);

} // namespace data
