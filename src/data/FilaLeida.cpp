/*
 * Keeps one row of a recordset as text per column, so that a row read before an edit can be
 * compared with the same row read again. Leer opens the query forward-only and read-only, and De
 * copies the current row. Difiere compares one column between two captures.
 * MensajeModificadoPorOtro builds the operator's message from the names of the changed columns.
 */
#include "data/FilaLeida.h"

#include "data/DB_Dll.h"

#include "platform/ado/Field.h"
#include "toolkit/Globales.h"

#include <QStringList>

namespace data {

namespace {

QString clave(const QString& columna)
{
    // Names are matched trimmed, lower-case and without brackets: "[Nombre] " and "nombre" reach
    // the same value.
    QString c = columna.trimmed().toLower();
    c.remove(QLatin1Char('['));
    c.remove(QLatin1Char(']'));
    return c;
}

QString comparable(const QString& texto)
{
    QString t = texto;
    // Trailing blanks are cut, so a padded value and its unpadded form compare equal.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

} // namespace

FilaLeida FilaLeida::De(ado::Recordset& rs)
{
    FilaLeida fila;
    // A closed recordset, or one with no current row, gives an empty row.
    if (rs.State() == ado::adStateClosed || rs.BOF() || rs.EOF_())
        return fila;
    const toolkit::Util& util = gUtil();
    for (int i = 0; i < rs.fields().Count(); ++i) {
        const ado::Field campo = rs.fields().Item(i);
        fila.valores_[clave(campo.Name())] = comparable(util.NuloATexto(campo.Value()));
    }
    return fila;
}

FilaLeida FilaLeida::Leer(DB_Dll& db, const QString& consulta)
{
    ado::RecordsetPtr rs;
    db.AbrirRecordset(consulta, rs, db.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    FilaLeida fila;
    if (rs) {
        fila = De(*rs);
        db.CierraRecordset(rs);
    }
    return fila;
}

std::optional<QString> FilaLeida::Valor(const QString& columna) const
{
    const auto it = valores_.find(clave(columna));
    if (it == valores_.end())
        return std::nullopt;
    return it->second;
}

bool FilaLeida::Difiere(const FilaLeida& ahora, const QString& columna) const
{
    const std::optional<QString> antes = Valor(columna);
    const std::optional<QString> despues = ahora.Valor(columna);
    // A column missing from either row, as with a row that was not found, never counts as changed.
    return antes && despues && *antes != *despues;
}

QString MensajeModificadoPorOtro(const QStringList& columnas)
{
    return QStringLiteral("El registro fue modificado por otro usuario mientras usted lo editaba (")
        + columnas.join(QStringLiteral(", "))
        + QStringLiteral("). No se grabaron sus cambios: se muestra el registro como quedó; vuelva a hacer sus "
                         "cambios y grábelo.");
}

} // namespace data
