#pragma once

#include "forms/EntornoFormularios.h"
#include "support/QtPrinters.h"

#include <QStringList>

// The frame of customer 11201 in the people windows: street and number
// joined, the postal code, province and telephones trimmed.
inline const QStringList kMarcoPlata{"Av. Corrientes 1234", "Capital",   "1043",        "B",
                                     "4555-1000",           "4555-1001", "Buenos Aires"};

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

    // The columns of one person's row, in the order asked, as trimmed text
    // (short text columns are stored padded to their width).
    QStringList fila(const QString& tabla, const QString& columnas, const QString& nombre);
};
