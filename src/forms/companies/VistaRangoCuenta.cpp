/*
 * Finds the additional-data range that holds an account code and returns its description, view,
 * due-date flag and view type through optional pointers; a null pointer is skipped. The range
 * comes from TA_RANGOS_DATOS_ADIC and the view type from TA_VISTAS. When the type is still blank
 * after that, the code's prefix among the configured titles decides. All steps share one
 * recordset, which is closed at exit.
 */
#include "forms/companies/VistaRangoCuenta.h"

#include "comun/Configuracion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

namespace {

int comparar(const QString& a, const QString& b)
{
    // Codes and bounds compare as text, ignoring case.
    return QString::compare(a, b, Qt::CaseInsensitive);
}

QString texto(const ado::RecordsetPtr& rs, const QString& columna)
{
    return gUtil().NuloATexto(rs->fields().Item(columna)).trimmed();
}

// True when the code starts with the configured title; an empty setting
// never matches.
bool empiezaCon(const QString& cuenta, const QString& clave)
{
    const QString prefijo = Cfg(clave).trimmed();
    return !prefijo.isEmpty() && comparar(cuenta.left(prefijo.size()), prefijo) == 0;
}

} // namespace

void ObtieneVistaRangoVto(const QString& Cuenta, QString* Rango, QString* Vista, QString* TipoVista,
                          bool* PideVencimiento)
{
    ado::RecordsetPtr rs;
    bool hayRangos = false;
    QString rango;
    QString vista;
    bool pide = false;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("ObtieneVistaRango"));
    });
    proc.step([&] {
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_RANGOS_DATOS_ADIC ORDER BY [CUENTA-DESDE]"), rs,
                                    nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    proc.step([&] {
        // An empty table writes no output; only the title fallback may still set the type.
        hayRangos = !rs->EOF_();
        const QString cuenta = Cuenta.trimmed();
        // Rows come ordered by lower bound, and the first range with lower bound <= code <= upper
        // bound wins.
        for (; !rs->EOF_(); rs->MoveNext()) {
            if (comparar(cuenta, texto(rs, QStringLiteral("CUENTA-Desde"))) >= 0
                && comparar(cuenta, texto(rs, QStringLiteral("CUENTA-HASTA"))) <= 0) {
                rango = texto(rs, QStringLiteral("Descripcion"));
                vista = texto(rs, QStringLiteral("Vista"));
                const vb::Variant flag = rs->fields().Item(QStringLiteral("PideVencimiento")).Value();
                // A Null or Empty flag counts as false.
                pide = !flag.isNull() && !flag.isEmpty() && vb::CBool(flag);
                break;
            }
        }
    });
    proc.step([&] {
        // With ranges present but none matching, an empty description, an empty view and false are
        // written.
        if (!hayRangos)
            return;
        if (Rango != nullptr)
            *Rango = rango;
        if (Vista != nullptr)
            *Vista = vista;
        if (PideVencimiento != nullptr)
            *PideVencimiento = pide;
    });
    proc.step([&] {
        if (!hayRangos || TipoVista == nullptr)
            return;
        // No matching range also looks up TA_VISTAS, by an empty name, while a matched range
        // without a view gets "NN"; when TA_VISTAS has no such row the caller's value stays.
        if (rango.isEmpty() || !vista.isEmpty()) {
            gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_VISTAS WHERE LTRIM(RTRIM(NOMBRE)) = ")
                                            + data::TextoSQL(vista),
                                        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
            if (!rs->EOF_())
                *TipoVista = texto(rs, QStringLiteral("TipoVista"));
        } else {
            *TipoVista = QStringLiteral("NN");
        }
    });
    proc.step([&] {
        // The fallback applies only while the type is blank, including a blank value passed in;
        // customers, suppliers, banks and staff are tried in that order, and the first match wins.
        if (TipoVista == nullptr || !TipoVista->trimmed().isEmpty())
            return;
        if (empiezaCon(Cuenta, QStringLiteral("TituloClientes")))
            *TipoVista = QStringLiteral("CL");
        else if (empiezaCon(Cuenta, QStringLiteral("TituloProveedores")))
            *TipoVista = QStringLiteral("PR");
        else if (empiezaCon(Cuenta, QStringLiteral("TituloBancos"))
                 || empiezaCon(Cuenta, QStringLiteral("TituloBancosDiferido")))
            *TipoVista = QStringLiteral("BC");
        else if (empiezaCon(Cuenta, QStringLiteral("TITULOPERSONAL")))
            *TipoVista = QStringLiteral("PE");
    });
    proc.atExit([&] {
        if (rs)
            gBaseDatos().CierraRecordset(rs);
    });
    proc.run();
}
