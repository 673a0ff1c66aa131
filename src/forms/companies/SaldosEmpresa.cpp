/*
 * Fills the balances page of the companies window for the account in its code box. CargaTabSaldos
 * takes the latest movement dates as the period and runs the balances builder. It then lays out
 * the grid and fills it from the workstation's AUX_MAYORES rows, which also give the balance that
 * TextoSaldoActual formats. For customers it adds the total of received cheques due after today.
 * Each query is opened forward-only and read-only and closed right after use; one the data layer
 * could not open reads as empty.
 */
#include "forms/companies/SaldosEmpresa.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Form.h"
#include "platform/variant/Conversions.h"
#include "reports/ReporteSaldos.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"

#include <QDate>
#include <QDateTime>
#include <cstdlib>

namespace {

// Grid columns and their widths in letters "X" of the window's font.
enum : int { cLinea = 0, cFecha, cComprobante, cDebe, cHaber, cDetalle, kColumnas };
// Example: the Detalle column is as wide as 150 letters "X", the Fecha column as 11.
constexpr int kLetras[kColumnas] = {3, 11, 18, 12, 12, 150};

// The newest movements the page shows.
constexpr int kMovimientos = 30;

ado::RecordsetPtr abrir(const QString& sql)
{
    ado::RecordsetPtr rs;
    // A failed open leaves rs null or closed, which abierto checks.
    gBaseDatos().AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    return rs;
}

// A recordset the data layer could not open (it told the operator) reads as empty.
bool abierto(const ado::RecordsetPtr& rs)
{
    return rs && rs->State() != ado::adStateClosed;
}

vb::Variant valor(const ado::RecordsetPtr& rs, const QString& columna)
{
    return rs->fields().Item(columna).Value();
}

QString texto(const ado::RecordsetPtr& rs, const QString& columna)
{
    return gUtil().NuloATexto(rs->fields().Item(columna));
}

void prepararGrilla(ui::FlexGrid& g, const ui::Form& ventana)
{
    g.setCols(kColumnas);
    // Row 0 is the header and row 1 the first line to fill.
    g.setRows(2);
    const char* const titulos[kColumnas] = {"", "Fecha", "Comprobante", "Debe", "Haber", "Detalle"};
    for (int c = 0; c < kColumnas; ++c) {
        // Widths follow the window's font, so a larger font widens every column.
        g.setColWidth(c, static_cast<int>(ventana.TextWidth(QString(kLetras[c], QLatin1Char('X')))));
        if (c > 0)
            g.setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    }
}

// The oldest and newest of the account's latest movement dates ("" when none).
void periodo(const QString& codigo, QString& desde, QString& hasta)
{
    // Rows come newest first: the first sets hasta and each following row overwrites desde, which
    // ends as the oldest of up to 30 dates; with no rows both are left as they were.
    const ado::RecordsetPtr rs = abrir(QStringLiteral("Select top 30 fecha from mv_asientos where cuenta = '")
                                       + data::DuplicarComillas(codigo) + QStringLiteral("' order by fecha desc"));
    if (abierto(rs) && !rs->EOF_()) {
        hasta = texto(rs, QStringLiteral("fecha"));
        while (!rs->EOF_()) {
            desde = texto(rs, QStringLiteral("fecha"));
            rs->MoveNext();
        }
    }
    gBaseDatos().CierraRecordset(rs);
}

// The workstation's newest ledger lines into the grid; returns the balance of
// the last line read whose SALDO_ACTUAL is neither Null nor 0.
vb::Currency mostrarMovimientos(ui::FlexGrid& g, const QString& usuario)
{
    // Zero until a usable balance is read.
    vb::Currency saldo;
    const ado::RecordsetPtr rs
        = abrir(QStringLiteral("SELECT top %1 * FROM AUX_MAYORES WHERE USUARIO = '").arg(kMovimientos)
                + data::DuplicarComillas(usuario) + QStringLiteral("' ORDER BY FECHA desc"));
    if (abierto(rs)) {
        while (!rs->EOF_()) {
            const vb::Variant actual = valor(rs, QStringLiteral("SALDO_ACTUAL"));
            // Null, Empty and zero balances are skipped, so a line without a balance keeps the one
            // found before it.
            if (!actual.isNull() && !actual.isEmpty()) {
                const vb::Currency c = vb::CCur(actual);
                if (c.scaled != 0)
                    saldo = c;
            }
            const vb::Variant numero = valor(rs, QStringLiteral("Numero"));
            if (!numero.isNull()) {
                // Always the grid's last row, made by the previous line or, for the first line, by
                // prepararGrilla.
                const int r = g.Rows() - 1;
                // The line number is the grid row, 1 for the first line shown.
                g.setTextMatrix(r, cLinea, QString::number(r));
                g.setTextMatrix(r, cFecha, texto(rs, QStringLiteral("Fecha")).trimmed());
                // Example: TC "FC", Sucursal "0001", Numero "123" and Letra "A" give "FC
                // 0001-123A".
                g.setTextMatrix(r, cComprobante,
                                (texto(rs, QStringLiteral("TC")) + QLatin1Char(' ')
                                 + texto(rs, QStringLiteral("Sucursal")) + QLatin1Char('-')
                                 + texto(rs, QStringLiteral("Numero")) + texto(rs, QStringLiteral("Letra")))
                                    .trimmed());
                g.setTextMatrix(r, cDebe, texto(rs, QStringLiteral("IMPORTE-DEBE")).trimmed());
                g.setTextMatrix(r, cHaber, texto(rs, QStringLiteral("IMPORTE-HABER")).trimmed());
                g.setTextMatrix(r, cDetalle, texto(rs, QStringLiteral("Detalle")).trimmed());
            }
            rs->MoveNext();
            // A line shown makes room for the next one; a row without a
            // number leaves the grid as it is, so it leaves no gap.
            if (!numero.isNull() && !rs->EOF_())
                g.setRows(g.Rows() + 1);
        }
    }
    gBaseDatos().CierraRecordset(rs);
    return saldo;
}

// Received cheques of the account that fall due after today.
QString valoresPendientes(const QString& codigo)
{
    const QDate hoy = QDate::currentDate();
    const ado::RecordsetPtr rs
        = abrir(QStringLiteral("Select sum(Importe) as Saldo From V_ChequesRecibidos where CuentaOrigen = '")
                + data::DuplicarComillas(codigo) + QStringLiteral("' and Vencimiento > ")
                + gUtil().FechaSQL(QDateTime(hoy, QTime(0, 0))));
    vb::Variant suma = vb::Variant::null();
    if (abierto(rs) && !rs->EOF_())
        suma = valor(rs, QStringLiteral("Saldo"));
    gBaseDatos().CierraRecordset(rs);
    // With no matching cheque the sum is Null and the text shows 0.00.
    if (suma.isNull() || suma.isEmpty())
        return QStringLiteral("Valores Pendientes: 0.00");
    // The date shows day, month and two-digit year joined by the regional date separator.
    const QString sep(vb::regional().dateSeparator);
    return QStringLiteral("Valores Pendientes: ") + vb::CStr(suma) + QStringLiteral("$ (")
        + hoy.toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yy"))
        + QLatin1Char(')');
}

} // namespace

QString TextoSaldoActual(vb::Currency saldo)
{
    if (saldo.scaled == 0)
        return QStringLiteral("SALDO ACTUAL 0.00");
    const QString lado = saldo.scaled < 0 ? QStringLiteral(" ACREEDOR ") : QStringLiteral(" DEUDOR ");
    // "############.##": two decimals rounded half away from zero, no
    // trailing zeros, no leading zero, the separator always written.
    const std::uint64_t absoluto = saldo.scaled < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(saldo.scaled)
                                                    : static_cast<std::uint64_t>(saldo.scaled);
    // The Currency keeps four decimals, so adding 50 and dividing by 100 rounds to cents, half up
    // on the magnitude; 1234.5 is 12345000, giving 123450 cents, whole part 1234 and cents 50.
    const std::uint64_t centavos = (absoluto + 50) / 100;
    const std::uint64_t entero = centavos / 100;
    std::uint64_t decimales = centavos % 100;
    QString fraccion;
    if (decimales != 0) {
        fraccion = QStringLiteral("%1").arg(decimales, 2, 10, QLatin1Char('0'));
        // Only one trailing zero can occur: "50" becomes "5", while "05" stays.
        if (fraccion.endsWith(QLatin1Char('0')))
            fraccion.chop(1);
    }
    const QString importe
        = (entero == 0 ? QString() : QString::number(entero)) + vb::regional().decimalSeparator + fraccion;
    return QStringLiteral("SALDO ") + lado + QStringLiteral(": ") + importe;
}

void CargaTabSaldos(ui::FlexGrid& MSFGDetalle, ui::Label& LblSaldoActual, ui::Label& LblValores,
                    const ui::ControlArray<ui::TextBox>& txtFields, bool pClientes, const ui::Form& ventana)
{
    MSFGDetalle.Clear();
    // -1 when no box is bound to "codigo", and the code is then empty.
    const int caja = gUtilCampos().IndiceDataField(QStringLiteral("codigo"), txtFields);
    const QString codigo = caja < 0 ? QString() : txtFields(caja).Text().trimmed();

    if (!codigo.isEmpty()) {
        ArgumentosReporteSaldos a;
        periodo(codigo, a.FechaDesde, a.FechaHasta);
        // The bare caption is shown while the builder runs.
        LblSaldoActual.setCaption(QStringLiteral("SALDO ACTUAL"));

        a.CuentaDesde = codigo;
        a.CuentaHasta = codigo;
        a.TipoReporte = 2;
        a.Circuito = pClientes ? QStringLiteral("Quindel") : QStringLiteral("Compras");
        a.MostrarProgreso = true;
        a.IncluyeProforma = true;
        GeneraReporteSaldos(a);

        prepararGrilla(MSFGDetalle, ventana);
        // The grid is filled only after the builder returns, from the AUX_MAYORES rows stored
        // under the trimmed workstation name.
        const vb::Currency saldo = mostrarMovimientos(MSFGDetalle, gPuesto.trimmed());
        LblSaldoActual.setCaption(TextoSaldoActual(saldo));
    }

    // With an empty code the grid stays cleared and the balance label unchanged, yet customer mode
    // still queries cheques for an empty account.
    if (pClientes)
        LblValores.setCaption(valoresPendientes(codigo));
    else
        LblValores.setVisible(false);
}
