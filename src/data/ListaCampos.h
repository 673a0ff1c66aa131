#pragma once

#include <QString>
#include <functional>
#include <vector>

class DB_Dll;

// The pair list and statement builder of the forms that save with SQL
// statements: AgregarCampo adds a column and the SQL literal of its value,
// ArmarSentencia turns the list into one INSERT or UPDATE appended to a
// batch, ArmarValores appends the column and value lists to a statement the
// caller began. One statement is built at a time.

struct ParCampoValor {
    QString Campo; // the column as it goes into the statement
    QString Valor; // the value already written as an SQL literal
};

// The module-wide pair list, in the order the columns were added.
extern std::vector<ParCampoValor> gListaCampos;

// Adds one pair; Nueva starts the list afresh. Every "'" is removed from
// Valor (the caller's variable too); "NULL" in any case gives the literal
// Null, otherwise SQLValue(Valor, Tipo) ("@" number, "'" quoted text).
void AgregarCampo(const QString& Campo, QString& Valor, const QString& Tipo, bool Nueva);
void AgregarCampo(const QString& Campo, const QString& Valor, const QString& Tipo, bool Nueva);

// Appends "INSERT INTO t (cols) VALUES (vals)" or "UPDATE t SET c = v,... "
// + Where to Lote, followed by one empty entry; a Where without the word
// WHERE gets " WHERE " in front (the caller's variable too). Without
// Mantener the list is reset to one empty pair.
void ArmarSentencia(std::vector<ParCampoValor>& Lista, std::vector<QString>& Lote, const QString& Tabla, bool EsUpdate,
                    QString& Where, bool Mantener);
void ArmarSentencia(std::vector<ParCampoValor>& Lista, std::vector<QString>& Lote, const QString& Tabla, bool EsUpdate,
                    const QString& Where, bool Mantener);

// Appends "(cols) VALUES (vals)" to Sentencia; Limpiar empties the list.
void ArmarValores(QString& Sentencia, std::vector<ParCampoValor>& Lista, bool Limpiar);

// Writes one row of the action log V_MV_CPTEACCIONES: document type (fitted
// to 4 characters), identifier, complement (a number), "A"/"M"/"B", now, the
// logged user, the workstation and the system user. A step that fails while
// the row is built is passed over; the statement runs through
// EjecutaConsultaSQL (its own messages apply) and a refusal of the database
// is raised to the caller as a vb::VbError, so that its error road can try
// again. Empties gListaCampos.
void RegistrarAccion(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool EsAlta,
                     bool EsModificacion, bool EsBaja, const QString& SystemUser);
void RegistrarAccion(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool EsAlta,
                     bool EsModificacion, bool EsBaja, const QString& SystemUser, DB_Dll& db);

// "dd/mm/yy hh:mm", the date-time format of the action log.
QString FormatoFechaHora();

// The logged user written into the action log. The start-up sets it to the
// run's gUsuarioLogeado; until then the database user of the run is used.
void FijarUsuarioLogeado(std::function<QString()> proveedor);
