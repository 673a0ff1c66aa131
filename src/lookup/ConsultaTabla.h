#pragma once

#include <QString>

// The catalogue look-up: fills the description, key and third column of a
// catalogue table and, on the mask road or when asked to open, runs the
// look-up and leaves the chosen key in ClaveTabla (empty when none).
void ConsultaTabla(QString& Tabla, QString& Descripcion, QString& ClaveTabla, QString& Tercera, bool Abrir,
                   QString& Condicion);
// The usual call: Abrir false, no condition.
void ConsultaTabla(QString& Tabla, QString& Descripcion, QString& ClaveTabla, QString& Tercera);
