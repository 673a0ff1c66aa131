#pragma once

#include <QString>

// Rules of the companies window on account codes. A customer or supplier
// account is a row of the chart of accounts whose code is its title
// account's code followed by the digits of the lower levels; the level
// layout comes from the settings (DigitosNivel, FinNivel), read again on
// every call so that a changed setting counts at once.
//
// pClientes is the window's mode: true for customers (view VT_CLIENTES,
// "Cliente"/"Clientes"), false for suppliers (VT_PROVEEDORES,
// "Proveedor"/"Proveedores").
//
// Errors go to the error dialog with the routine's name; an abort answer
// gives "" (or false for the length check).

// The proposed code of a new account under the title: the title followed by
// one more than the highest number under it, zero-filled to the length of a
// full code. With no account under the title the number taken is 1, so the
// first proposal ends in 2.
QString UltimoClienteProveedor(const QString& Titulo, bool pClientes);

// True when the code (blanks around it not counted) is as long as a full
// code of level 3 to 6.
bool LongitudCtaCli_Pro_Valida(const QString& Codigo);

// Explains the expected format of a code under the title (question icon,
// "Aviso al Operador"); when the title already fills the last level it says
// that no lower level is left.
void DisplayErrorLongitud(const QString& Titulo, bool pClientes);

// The condition on CODIGO of every code range of TA_RANGOS_DATOS_ADIC, in
// DESCRIPCION order, joined by " OR "; "" when the table is empty.
QString Rangos_Adicionales();
