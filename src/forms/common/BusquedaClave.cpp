#include "forms/common/BusquedaClave.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ui/ErrorSteps.h"
#include "toolkit/Globales.h"

namespace {

constexpr int kTipoTexto = 8;

QString condicion(const QString& campo, const QString& valor)
{
    return QStringLiteral("LTRIM(RTRIM(") + campo + QStringLiteral(")) = ") + data::TextoSQL(valor.trimmed());
}

} // namespace

bool ExisteClave(const QString& tabla, const QString& valor, const QString& campo, ado::RecordsetPtr* rs,
                 bool soloLectura)
{
    return gBaseDatos().ExisteEnTabla(tabla, valor, campo, rs, kTipoTexto, condicion(campo, valor), soloLectura);
}

QString DatoDeClave(const QString& tabla, const QString& valor, const QString& devuelto, const QString& campo)
{
    QString resultado;
    ado::RecordsetPtr rs;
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
