#pragma once

#include <QString>

// Shows the data sheet modally on a SELECT statement, keyed by a column
// (empty: the sheet's own default), and releases the sheet when it closes,
// so the next sheet loads the next statement afresh.
void MostrarPlanilla(const QString& sentencia, const QString& clave = {});
