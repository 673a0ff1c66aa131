#pragma once

#include <QString>

// Text helpers of the look-up library. Every comparison the library makes
// ignores case, and VB's Trim removes blanks only (not tabs or line ends).
namespace lookup {

QString vbTrim(const QString& s);
QString vbRTrim(const QString& s);
bool igual(const QString& a, const QString& b);                             // case-blind equality
bool contiene(const QString& texto, const QString& buscado);                // case-blind containment
int posicion(const QString& texto, const QString& buscado);                 // 0-based, -1 when absent
QString reemplazarTodo(QString texto, const QString& de, const QString& a); // case-blind
// Characters 0 and 255 removed, then trimmed: how the mask file's keys are read.
QString limpiarCampo(const QString& s);

} // namespace lookup
