#pragma once

#include "platform/ado/Recordset.h"

#include <QString>
#include <map>
#include <optional>

class DB_Dll;

namespace data {

// One row of a table as a window read it, column by column, so that a later
// save can tell which columns another session has changed since. Values are
// compared as the boxes show them: Null and blank alike, trailing blanks not
// counted (a server keeps none).
class FilaLeida {
public:
    // The first row the query returns; none leaves the row empty.
    static FilaLeida Leer(DB_Dll& db, const QString& consulta);
    // The current row of rs.
    static FilaLeida De(ado::Recordset& rs);

    bool Vacia() const { return valores_.empty(); }
    // The value of a column as text; nothing when the row has no such column.
    std::optional<QString> Valor(const QString& columna) const;
    // Whether the column holds another value in `ahora` (the row read again)
    // than here; a column either row lacks has not changed.
    bool Difiere(const FilaLeida& ahora, const QString& columna) const;

private:
    std::map<QString, QString> valores_; // by the column's name in lower case
};

// The operator's message of a save that found the record changed by another
// workstation in the columns the user changed too.
QString MensajeModificadoPorOtro(const QStringList& columnas);

} // namespace data
