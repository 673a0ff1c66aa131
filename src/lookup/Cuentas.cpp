/*
 * Builds and runs the account queries. Statements search the accounts table by code or optional
 * code, or the branch table by code and branch. BuscarCuenta opens them in order on the caller's
 * recordset or on its own. CuentasImpositivas gathers tax and discount account codes from five
 * settings and the first row of Ta_CuentasIVA into a quoted, comma-separated list.
 */
#include "lookup/Cuentas.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Texto.h"
#include "toolkit/Util.h"

namespace lookup {

namespace {
// A search by code on the branch table runs against the main accounts table instead.
QString tablaCuenta(const QString& Tabla)
{
    return igual(Tabla, QStringLiteral("MA_CUENTASSUC")) ? QStringLiteral("MA_CUENTAS") : Tabla;
}
} // namespace

QString sentenciaCuentaPorCodigo(const QString& Tabla, const QString& Cuenta)
{
    // The code is trimmed and its quotes doubled: " O'B " gives WHERE CODIGO = 'O''B'.
    return QStringLiteral("SELECT * FROM ") + tablaCuenta(Tabla) + QStringLiteral(" WHERE CODIGO = '")
        + data::DuplicarComillas(vbTrim(Cuenta)) + QLatin1Char('\'');
}

QString sentenciaCuentaPorOpcional(const QString& Tabla, const QString& Cuenta)
{
    return QStringLiteral("SELECT * FROM ") + tablaCuenta(Tabla) + QStringLiteral(" WHERE CODIGOOPCIONAL = '")
        + data::DuplicarComillas(vbTrim(Cuenta)) + QLatin1Char('\'');
}

QString sentenciaSucursal(const QString& Cuenta, long Sucursal)
{
    return QStringLiteral("SELECT * FROM ma_cuentassuc WHERE CODIGO = '") + data::DuplicarComillas(vbTrim(Cuenta))
        + QStringLiteral("' and SUCURSAL = ") + QString::number(Sucursal);
}

void agregarCuentaImpositiva(QString& lista, const QString& codigo)
{
    const QString v = vbTrim(codigo);
    if (!v.isEmpty())
        lista = QLatin1Char('\'') + data::DuplicarComillas(v) + QStringLiteral("',") + lista;
}

} // namespace lookup

bool BuscarCuenta(const QString& Tabla, QString& Cuenta, ado::RecordsetPtr* Registro, bool SoloLectura, long Sucursal)
{
    DB_Dll& db = gBaseDatos();
    // Read-only searches take a forward-only, read-only cursor; the others take a dynamic cursor
    // with optimistic locking.
    const int cursor = SoloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic;
    const int bloqueo = SoloLectura ? ado::adLockReadOnly : ado::adLockOptimistic;
    ado::RecordsetPtr propio;
    ado::RecordsetPtr& rs = Registro ? *Registro : propio;
    auto abrir = [&](const QString& sentencia) {
        db.AbrirRecordset(sentencia, rs, nullptr, cursor, bloqueo, -1, true);
        // Found means the recordset opened and has a current row.
        return rs && rs->State() == ado::adStateOpen && !rs->BOF();
    };
    bool encontrada = false;
    if (Sucursal < 1) {
        encontrada = abrir(lookup::sentenciaCuentaPorCodigo(Tabla, Cuenta));
        // On a hit by optional code, Cuenta is rewritten with the row's real code.
        if (!encontrada && abrir(lookup::sentenciaCuentaPorOpcional(Tabla, Cuenta))) {
            encontrada = true;
            Cuenta = toolkit::Util().NuloATexto(rs->fields().Item(QStringLiteral("Codigo")).Value());
        }
    } else {
        encontrada = abrir(lookup::sentenciaSucursal(Cuenta, Sucursal));
    }
    // Only the local recordset is closed; a caller's recordset stays open on the last statement
    // run.
    if (!Registro && propio)
        db.CierraRecordset(propio);
    return encontrada;
}

QString CuentasImpositivas()
{
    QString lista;
    for (const char* clave : {"CuentaDesCuentosOtorgados", "CuentaDesCuentosRecibidos", "CuentaPercepcionIVA",
                              "CuentaPercepcionIB", "CuentaImpuestoInterno"})
        lookup::agregarCuentaImpositiva(lista, lookup::Cfg(QLatin1String(clave)));
    DB_Dll& db = gBaseDatos();
    ado::RecordsetPtr rs;
    db.AbrirRecordset(QStringLiteral("Select * from Ta_CuentasIVA"), rs, nullptr, ado::adOpenForwardOnly,
                      ado::adLockReadOnly, -1, true);
    // Only the first row of Ta_CuentasIVA is read, and only when the table has one.
    if (rs && rs->State() == ado::adStateOpen && !(rs->BOF() && rs->EOF_())) {
        toolkit::Util util;
        for (const char* columna : {"CFI_IVARI", "CFI_IVARI1", "CFI_IVARI2", "CFI_IVARI3", "CFI_IVARI4", "CFI_IVARI5",
                                    "CFI_RETPERC", "CFI_RETIGAN", "CFI_RETIBTOS", "DFI_IVARI", "DFI_IVARNI",
                                    "DFI_IVAREC", "DFI_RETPERC", "DFI_RETIBTOS", "DFI_IVARM", "DFI_IVACF"})
            lookup::agregarCuentaImpositiva(lista, util.NuloATexto(rs->fields().Item(QLatin1String(columna)).Value()));
    }
    if (rs)
        db.CierraRecordset(rs);
    if (lista.endsWith(QLatin1Char(',')))
        lista.chop(1);
    return lista;
}
