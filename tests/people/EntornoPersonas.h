#pragma once

#include "forms/EntornoFormularios.h"
#include "support/QtPrinters.h"

#include <QStringList>

namespace ui {
class TextBox;
}

// The forms' test database with what the person windows read: two
// provinces, two customers with their address block (one of them in a
// province that is not in TA_ESTADOS), specialties and an attendee.
class EntornoPersonas : public EntornoFormularios {
protected:
    EntornoPersonas();
    ~EntornoPersonas() override;

    // Queues a look-up dialog: its statement is kept in sqlConsulta, and the choice of the row one of whose
    // columns reads `fila` ("" cancels).
    void elegirEnConsulta(ui::DialogScript& s, const QString& fila);
    // The columns of one person's row, in the order asked, as trimmed text
    // (short text columns are stored padded to their width).
    QStringList fila(const QString& tabla, const QString& columnas, const QString& nombre);

    QString sqlConsulta;
};
