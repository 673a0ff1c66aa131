#pragma once

#include <QDate>
#include <QString>

// Settings of the product line: the key/value table TA_CONFIGURACION (CLAVE,
// VALOR, ValorAux) and the logged user's row of TA_USUARIOS.

// VALOR of the row whose CLAVE equals the trimmed key; valorAux receives the
// row's ValorAux. A missing key gives a single blank " " (valorAux ""); a
// failed read answered other than Ignore in the error dialog gives "".
QString Cfg(const QString& Clave, QString& ValorAux);
QString Cfg(const QString& Clave);

// A setting counts as true when it is "SI" in any case.
bool CfgSi(const QString& Clave);

// Copies the settings into the run state; carpetaPrograma ends with a separator.
void CargarConfiguracion(const QString& CarpetaPrograma);

// The operation date: FECHAOPERHASTA when UTILIZARFECHADIA and it holds a
// date, otherwise today.
QDate FechaOperacion();

// Account-code level digits (DigitosNivel, DigitosTotal) and end positions
// (FinNivel, FinTotal). A sum beyond the 16-bit range raises error 6.
void LeerDigitosCuenta();
void LeerNivelesCuenta();
