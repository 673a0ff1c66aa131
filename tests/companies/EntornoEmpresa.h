#pragma once

#include "EntornoCuentas.h"
#include "forms/companies/FrmMaClientes2.h"

#include <QStringList>

// The account test database for the companies window: the customer title
// 1102 with one stored customer (1102000001, optional code "OPC1") with its
// additional data and custom fields, the ledger account 4101 it is imputed
// to, the province and country catalogues its boxes describe, the default
// price class 2, and user groups with rights on parent accounts.
class EntornoEmpresa : public EntornoCuentas {
protected:
    EntornoEmpresa();
    ~EntornoEmpresa() override;

    static FrmMaClientes2& ventana() { return abrir<FrmMaClientes2>(); }
    // The bound box or check box of a column.
    static ui::TextBox& caja(FrmMaClientes2& w, const QString& columna);
    static ui::CheckBox& marca(FrmMaClientes2& w, const QString& columna);
    // The row of the custom-fields grid of a "P_" column (without the prefix).
    static int filaPersonalizada(const FrmMaClientes2& w, const QString& nombre);
    // The columns asked of one row, each as text ("" for Null, 1/0 for a
    // flag, "yyyy-MM-dd HH:mm:ss" for a date; the blanks that fit a short
    // text to its column cut), joined by "|".
    QString fila(const QString& tabla, const QString& codigo, const QString& columnas);
    // The action-log rows, "Tipo_accion|SYSTEMUSER", in the order written.
    QStringList acciones();
    // The groups with rights on an account, sorted.
    QStringList grupos(const QString& cuenta);
};
