/*
 * Runs key searches through the global data layer. ExisteClave passes the table, value and column
 * to ExisteEnTabla, and adds a "column = n" condition only when the column's class and the value's
 * text both allow it. DatoDeClave builds a TOP 1 query on the trimmed-text condition and reads a
 * single column.
 */
#include "forms/common/BusquedaClave.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ui/ErrorSteps.h"
#include "toolkit/Globales.h"

#include <QRegularExpression>

namespace {

constexpr int kTipoTexto = 8;

QString condicion(const QString& campo, const QString& valor)
{
    // The value is trimmed and quoted through data::TextoSQL, and the column is trimmed on the
    // server, so " 12" finds a stored "12  ".
    return QStringLiteral("LTRIM(RTRIM(") + campo + QStringLiteral(")) = ") + data::TextoSQL(valor.trimmed());
}

// The text a whole-number column shows for its value: no sign but "-", no
// leading zeros, no blanks; at most 18 digits, so it never overflows.
bool textoDeEntero(const QString& valor)
{
    // Examples: "0", "-45" and "123" match; "007", "+5", "-0", " 12" and any 19-digit number do
    // not. Only a plain integer literal ever reaches the "column = n" condition.
    static const QRegularExpression entero(QStringLiteral("^(0|-?[1-9][0-9]{0,17})$"));
    return entero.match(valor).hasMatch();
}

} // namespace

bool ExisteClave(const QString& tabla, const QString& valor, const QString& campo, ado::RecordsetPtr* rs,
                 bool soloLectura, toolkit::ClaseColumna clase)
{
    DB_Dll& db = gBaseDatos();
    const QString buscado = valor.trimmed();
    if (clase == toolkit::ClaseColumna::Entero && textoDeEntero(buscado))
        return db.ExisteEnTabla(tabla, valor, campo, rs, kTipoTexto, campo + QStringLiteral(" = ") + buscado,
                                soloLectura);
    return db.ExisteEnTabla(tabla, valor, campo, rs, kTipoTexto, QString(), soloLectura);
}

QString DatoDeClave(const QString& tabla, const QString& valor, const QString& devuelto, const QString& campo)
{
    QString resultado;
    ado::RecordsetPtr rs;
    // If any step fails, the remaining steps are skipped without a message and the result stays
    // "". atExit closes rs in every case.
    ui::ErrorSteps proc = ui::ErrorSteps::leaveSilently();
    proc.step([&] {
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT TOP 1 ") + devuelto + QStringLiteral(" FROM ") + tabla
                                        + QStringLiteral(" WHERE ") + condicion(campo, valor),
                                    rs);
    });
    proc.step([&] {
        if (rs && rs->State() != ado::adStateClosed && !rs->BOF())
            resultado = gUtil().NuloATexto((*rs)[devuelto].Value());
    });
    proc.atExit([&] { gBaseDatos().CierraRecordset(rs); });
    proc.run();
    return resultado;
}
