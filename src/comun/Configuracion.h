#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// Settings of the product line: the key/value table TA_CONFIGURACION (CLAVE,
// VALOR, ValorAux) and the logged user's row of TA_USUARIOS.

// VALOR of the row whose CLAVE equals the trimmed key; valorAux receives the
// row's ValorAux. A missing key gives a single blank " " (valorAux ""); a
// failed read answered other than Ignore in the error dialog gives "".
QString Cfg(const QString& Clave, QString& ValorAux);
QString Cfg(const QString& Clave);

// The VALOR of several keys, each as Cfg gives it, read with one statement
// (one round trip to a server): each key is looked up by the database as
// Cfg looks it up. A failed read shows Cfg's error dialog once; answered
// other than Ignore, every value is "".
std::vector<QString> CfgVarias(const QStringList& Claves);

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
// Both at once, from one read of their settings.
void LeerDigitosYNivelesCuenta();
