#pragma once

#include <QString>

// The code range of TA_RANGOS_DATOS_ADIC that holds an account code, the
// range's view and due-date flag, and the account's view type: the type of
// the range's view in TA_VISTAS, "NN" for a range without a view, or, when
// neither gives one, the type of the title account the code starts with
// ("CL" customers, "PR" suppliers, "BC" banks, "PE" personnel).
//
// The out arguments may be null; Rango, Vista and PideVencimiento are left
// untouched when TA_RANGOS_DATOS_ADIC has no rows at all. TipoVista is read
// and written: it keeps the caller's value when no rule gives one. The
// companies window's save calls it with the trimmed code and stores the
// view type in the account's MA_CUENTAS row.
//
// Errors go to the error dialog labelled "ObtieneVistaRango"; an abort
// leaves the out arguments as they stand.
void ObtieneVistaRangoVto(const QString& Cuenta, QString* Rango = nullptr, QString* Vista = nullptr,
                          QString* TipoVista = nullptr, bool* PideVencimiento = nullptr);
