#pragma once

#include "forms/EntornoFormularios.h"
#include "forms/orders/FrmPedidos.h"
#include "support/QtPrinters.h"

#include <QStringList>

namespace ui {
class FlexGrid;
}

// The forms' test database with what the order-note window reads: two
// customers, two events (one confirmed, one with its flags Null) and a
// contact; helpers to fill a note and its file grids as a user does.
class EntornoPedidos : public EntornoFormularios {
protected:
    EntornoPedidos();
    ~EntornoPedidos() override;

    using C = FrmPedidos::Caja;

    FrmPedidos& ventana() { return abrir<FrmPedidos>(); }
    // A stored note, written straight into the tables.
    void pedido(int numero, const QString& empresa, const QString& idEvento, const QString& eventoLibre,
                const QString& estado);
    void archivo(int numero, const QString& nro, const QString& ruta, const QString& tipo);
    // Types a value into a file-grid cell as a user does: a key on the cell
    // opens the editor, the rest is typed into it and Enter commits it.
    static void celda(FrmPedidos& w, ui::FlexGrid& grilla, int fila, int col, const QString& texto);
    // The columns asked, trimmed, of a stored note.
    QStringList nota(int numero, const QString& columnas);
    // The file rows of a note: "tipo|nro|fecha|ruta" ordered by kind and number.
    QStringList archivos(int numero);
    // The texts of a grid's data rows, "nro|fecha|ruta".
    static QStringList filas(const ui::FlexGrid& grilla);
};
