#pragma once

#include "forms/EntornoFormularios.h"
#include "support/QtPrinters.h"

#include <QString>

// The forms' test database with the settings the account rules read: the
// level layout 1, 1, 2, 2, 4, 0 (level ends 1, 2, 4, 6, 10, 10), the
// customer title 1102 and the supplier title 2101.
class EntornoCuentas : public EntornoFormularios {
protected:
    EntornoCuentas();

    // Sets (or replaces) a row of TA_CONFIGURACION.
    void config(const QString& clave, const QString& valor);
    // The six level digits.
    void niveles(int n1, int n2, int n3, int n4, int n5, int n6);
    // A posting account (or a title account when titulo is set).
    void cuenta(const QString& codigo, bool titulo = false);
};
