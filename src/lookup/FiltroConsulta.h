#pragma once

#include "platform/variant/Variant.h"

#include <QString>
#include <QStringList>

// Narrowing a look-up's statement on the database (F5 in a search box) and
// the other statement texts the look-up dialogs work out.
namespace lookup {

// The statement state of a look-up dialog. `SQLBase` is the whole statement
// after each load; `SQLCola` its ORDER BY / GROUP BY tail.
struct EstadoSentencia {
    QString SQL;
    QString SQLBase;
    QString SQLCola;
};

// The list dialog's filter: adds "<column> like '<text>%'" (or '%<text>%' in
// like mode) to the statement, before its tail. `texto` is the box's text; in
// the plain mode every "*" becomes "%" and `texto` receives the replaced text.
// Quotes in the text are doubled, so the text stays inside its literal.
void filtrarLista(EstadoSentencia& e, const QString& columna, QString& texto, bool modoLike);

// The tree dialog's filter: "Descripcion like '%<text>%'" before the ORDER BY tail.
void filtrarArbol(EstadoSentencia& e, const QString& texto);

// The table or view of a statement: the word after its first "from".
QString tablaDeConsulta(const QString& sql);

// First row (from 1) whose trimmed value begins with the trimmed text, case
// ignored; 0 when none. An empty text matches the first row.
int buscarFila(const QStringList& valores, const QString& texto);

// Stock level (1..4) of an article row from its order point and stock,
// each read as a currency amount (Null or unreadable text counts as 0).
int nivelStock(const vb::Variant& puntoPedido, const vb::Variant& stock);

} // namespace lookup
