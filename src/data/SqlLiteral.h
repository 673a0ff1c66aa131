#pragma once

#include <QString>

namespace data {

// The one helper for values written between single quotes in a statement:
// every quote inside the value is doubled, so a value such as D'Angelo stays
// inside its literal instead of ending it.
QString DuplicarComillas(const QString& valor);

// "'" + value with its quotes doubled + "'".
QString TextoSQL(const QString& valor);

} // namespace data
