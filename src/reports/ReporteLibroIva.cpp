// Report kinds 6 (VAT book lines of the period) and 7 (collections or
// payments of the period).
//
// Their rows are written with the running user's key at once, rather than
// without one and stamped afterwards: two workstations running these kinds
// at the same moment would otherwise take each other's rows.

#include "reports/GeneradorSaldos.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

namespace {

// Builds the head of an INSERT ... SELECT into Aux_Mayores with fourteen target columns. The first
// six values are copied from MV_ASIENTOS, then `importes` must supply five expressions, each
// followed by a comma, in the order IMPORTE-HABER, IMPORTE-DEBE, SALDO_PARCIAL, SALDO_ACTUAL,
// IdVendedor. Vencimiento, Detalle and the quoted user key close the list. The text ends in a
// space, so callers append their FROM and WHERE directly.
QString InsertarLineas(const QString& importes, const QString& usuario)
{
    return QStringLiteral("Insert Into Aux_Mayores (")
        + QStringLiteral(
               "Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],[IMPORTE-DEBE],[SALDO_PARCIAL],[SALDO_ACTUAL], ")
        + QStringLiteral("IdVendedor,Vencimiento,Detalle,USUARIO) ") + QStringLiteral("SELECT ")
        + QStringLiteral("MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, ")
        + QStringLiteral("MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, ")
        + QStringLiteral("MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, ") + importes
        + QStringLiteral("MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE, '") + usuario + QStringLiteral("' ");
}

} // namespace

void GeneradorSaldos::LibroIva()
{
    // Shared tail of both inserts below. BETWEEN keeps both dates in the period. The text ends at
    // "cuenta ", so filtro_ must itself begin with a comparison.
    const QString periodo = QStringLiteral(" and fecha between ") + F(a_.FechaDesde) + QStringLiteral(" and ")
        + F(a_.FechaHasta) + QStringLiteral(" and cuenta ") + filtro_;
    Avance(QStringLiteral("15 % Completado"));
    // VAT book lines whose LIVA_TIPO equals the circuit text, quote-doubled because it is typed
    // text. HABER gets the net taxed amount, DEBE the sum of the five VAT amounts, and both
    // balances get LIVA_TOTAL. For example, net 100 with 21 in LIVA_ImpIVA and the other VAT
    // fields zero gives HABER 100 and DEBE 21.
    Sql(InsertarLineas(
            QStringLiteral("MV_ASIENTOS.LIVA_ImpNetoGrav, MV_ASIENTOS.LIVA_ImpIVA+MV_ASIENTOS.LIVA_ImpIVAREC+"
                           "MV_ASIENTOS.LIVA_ImpIVA2+MV_ASIENTOS.LIVA_ImpIVA3+MV_ASIENTOS.LIVA_ImpIVA4, "
                           "MV_ASIENTOS.LIVA_TOTAL, MV_ASIENTOS.LIVA_TOTAL,MV_ASIENTOS.IdVendedor, "),
            usuario_)
        + QStringLiteral("FROM MV_ASIENTOS WHERE LIVA_TIPO ='") + data::DuplicarComillas(a_.Circuito)
        + QLatin1Char('\'') + periodo);
    // Proforma entries are chosen by document type, FPC for purchases and FP otherwise, instead of
    // by LIVA_TIPO. They get zero HABER and DEBE and their Importe as both balances.
    if (a_.IncluyeProforma) {
        const QString tc = compras_ ? QStringLiteral("FPC") : QStringLiteral("FP");
        Sql(InsertarLineas(QStringLiteral("0, 0, MV_ASIENTOS.Importe, MV_ASIENTOS.Importe,MV_ASIENTOS.IdVendedor, "),
                           usuario_)
            + QStringLiteral("FROM MV_ASIENTOS WHERE tc ='") + tc + QLatin1Char('\'') + periodo);
    }
    Avance(QStringLiteral("25 % Completado"));
    SellarUsuario();
    Avance(QStringLiteral("35% Completado"));
    // Lines without a seller take the account's.
    Sql(QStringLiteral("UPDATE AUX_MAYORES SET AUX_MAYORES.IdVendedor = ")
        + QStringLiteral(
            "MA_CUENTASADIC.IdVendedor FROM MA_CUENTASADIC WHERE MA_CUENTASADIC.CODIGO = AUX_MAYORES.CUENTA AND "
            "USUARIO = '")
        + usuario_ + QStringLiteral("' AND (AUX_MAYORES.IDVENDEDOR= '' OR AUX_MAYORES.IDVENDEDOR IS NULL)"));
    // This runs after the seller fill-in above. Rows added from delivery notes therefore keep the
    // note's own seller, even an empty one.
    Avance(QStringLiteral("80% Completado"));
    if (a_.RemitosPendientes)
        RemitosLibroIva();
    Avance(QStringLiteral("100% Completado"));
}

// Each pending delivery note of the period becomes a VAT book row of the
// user, added through a recordset on the account's rows, and its amount is
// added to the balance of the account's rows.
void GeneradorSaldos::RemitosLibroIva()
{
    // Pending notes from the view in vistaRemitos_, with the same account filter and an inclusive
    // date range.
    const ado::RecordsetPtr notas = Abrir(
        QStringLiteral("SELECT * FROM ") + vistaRemitos_ + QStringLiteral(" WHERE CUENTA ") + filtro_
        + QStringLiteral("  and Fecha >= ") + F(a_.FechaDesde) + QStringLiteral(" and Fecha <= ") + F(a_.FechaHasta));
    // quedan is set inside each Paso and read by the loop. The end-of-records test is repeated
    // after every MoveNext.
    bool quedan = false;
    Paso([&] { quedan = !notas->EOF_(); });
    while (quedan) {
        Paso([&] {
            const ado::Recordset& n = *notas;
            const QString cuenta = gUtil().NuloATexto(n["Cuenta"]);
            const QString cuentaSql = data::DuplicarComillas(cuenta);
            ado::RecordsetPtr fila;
            // fila is opened dynamic and optimistic on one of the user's rows for this account.
            // The code only uses it to AddNew and Update, so the row read is never changed.
            gBaseDatos().AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM AUX_MAYORES where Cuenta = '") + cuentaSql
                                            + QStringLiteral("' and usuario = '") + usuario_ + QLatin1Char('\''),
                                        fila, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
            // The document id is split by position. For example, "000100001234A" gives Sucursal
            // "0001", Numero "00001234" and Letra "A". A shorter id gives shorter or empty parts.
            const QString id = gUtil().NuloATexto(n["IdComprobante"]);
            const auto importe = [&](const char* campo) {
                return vb::CDbl(gBaseDatos().SQLValue(n[campo].Value(), QStringLiteral("@")));
            };
            fila->AddNew();
            // The row belongs to the running user, whoever wrote the note.
            (*fila)["Usuario"] = vb::Variant(gPuesto);
            (*fila)["Cuenta"] = vb::Variant(cuenta);
            (*fila)["Fecha"] = n["Fecha"].Value();
            (*fila)["TC"] = vb::Variant(gUtil().NuloATexto(n["TC"]));
            (*fila)["Sucursal"] = vb::Variant(id.mid(0, 4));
            (*fila)["Numero"] = vb::Variant(id.mid(4, 8));
            (*fila)["Letra"] = vb::Variant(id.mid(12, 1));
            (*fila)["IMPORTE-HABER"] = vb::Variant(importe("NetoGravado"));
            (*fila)["IMPORTE-DEBE"]
                = vb::Variant(importe("ImporteIVA") + importe("ImporteIVAREC") + importe("Liva_ImpIva2")
                              + importe("Liva_ImpIva3") + importe("LIVA_ImpIVA4"));
            (*fila)["SALDO_PARCIAL"] = vb::Variant(importe("Importe"));
            (*fila)["SALDO_ACTUAL"] = vb::Variant(importe("Importe"));
            (*fila)["IdVendedor"] = vb::Variant(gUtil().NuloATexto(n["IdVendedor"]));
            // The new row is committed and the recordset closed before the balance UPDATE. The
            // UPDATE then also raises the new row.
            fila->Update();
            gBaseDatos().CierraRecordset(fila);
            // Adds the note's Importe to SALDO_ACTUAL of every user row of the account. For
            // example, ledger rows at 500 and a note of 50: those rows become 550, and the new row
            // goes from 50 to 100.
            SqlSinControl(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ACTUAL =  Saldo_Actual + ")
                          + vb::CStr(gBaseDatos().SQLValue(n["Importe"].Value(), QStringLiteral("@")))
                          + QStringLiteral(" WHERE CUENTA  = '") + cuentaSql + QStringLiteral("' AND USUARIO = '")
                          + usuario_ + QLatin1Char('\''));
        });
        Paso([&] {
            notas->MoveNext();
            quedan = !notas->EOF_();
        });
    }
    gBaseDatos().CierraRecordset(notas);
}

void GeneradorSaldos::CobranzasPagos()
{
    // Collections only when Circuito equals "QUINDEL" ignoring case. Any other text selects
    // payments.
    const bool cobranzas = a_.Circuito.compare(QLatin1String("QUINDEL"), Qt::CaseInsensitive) == 0;
    // Each list closes the quote opened after "tc =" and ends with its own closing quote, so the
    // caller only adds ")". For example: (tc ='CB' or tc = 'CBCT' or tc = 'CBFP').
    const QString tipos = cobranzas ? QStringLiteral("CB' or tc = 'CBCT' or tc = 'CBFP'")
                                    : QStringLiteral("PG' or tc = 'OPG' or tc = 'PGFP'");
    // Collections take credit (H) lines, payments debit (D) lines.
    const QString lado = cobranzas ? QStringLiteral("H") : QStringLiteral("D");
    Avance(QStringLiteral("35% Completado"));
    // Importe goes to HABER and SALDO_PARCIAL, while DEBE and SALDO_ACTUAL are written as 0.
    Sql(InsertarLineas(QStringLiteral("MV_ASIENTOS.IMPORTE,0, MV_ASIENTOS.IMPORTE, 0,MV_ASIENTOS.IdVendedor, "),
                       usuario_)
        + QStringLiteral("FROM MV_ASIENTOS WHERE (tc ='") + tipos + QStringLiteral(") and ([Debe-Haber] = '") + lado
        + QStringLiteral("') and (fecha between ") + F(a_.FechaDesde) + QStringLiteral(" and ") + F(a_.FechaHasta)
        + QStringLiteral(") and cuenta ") + filtro_);
    SellarUsuario();
    Avance(QStringLiteral("70% Completado"));
    Avance(QStringLiteral("100% Completado"));
}
