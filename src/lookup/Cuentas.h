#pragma once

#include "platform/ado/Recordset.h"

#include <QString>

// Account look-ups of the company window.

// Finds an account by code, then by optional code (Cuenta then receives the
// real code), or a branch row by code and branch when Sucursal >= 1. With
// Registro given, the queries run on it and it stays open on the last one.
bool BuscarCuenta(const QString& Tabla, QString& Cuenta, ado::RecordsetPtr* Registro, bool SoloLectura, long Sucursal);

// The quoted tax and discount account codes of the installation, comma
// separated, last read first; empty when there are none.
QString CuentasImpositivas();

namespace lookup {
// The statements BuscarCuenta runs, in order (the second only when the first finds nothing).
QString sentenciaCuentaPorCodigo(const QString& Tabla, const QString& Cuenta);
QString sentenciaCuentaPorOpcional(const QString& Tabla, const QString& Cuenta);
QString sentenciaSucursal(const QString& Cuenta, long Sucursal);
// Prepends "'code'," for a non-blank code, as the list is built.
void agregarCuentaImpositiva(QString& lista, const QString& codigo);
} // namespace lookup
