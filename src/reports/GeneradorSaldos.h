#pragma once

#include "reports/ReporteSaldos.h"

#include "platform/ado/Recordset.h"

#include <QString>
#include <functional>

// One run of the balances report builder: the values the start works out
// (user key, filters, circuit names), the shared steps and the report kinds.
// Each kind lives in its own file; this class is private to src/reports.
class GeneradorSaldos {
public:
    explicit GeneradorSaldos(ArgumentosReporteSaldos& argumentos);
    void Generar();

private:
    // Start, dispatch, end.
    void Inicio();
    void Despachar();
    void Cierre();

    // Report kinds.
    void Pendientes();     // 1, 3
    void Mayor();          // 2
    void SaldoCuentas();   // 4, 41, 42
    void EstadoCuenta();   // 5
    void LibroIva();       // 6
    void CobranzasPagos(); // 7

    // Shared steps.
    void PasoSaldos();
    void PasoCheques();
    void PasoRemitos();
    void PasoArticulos();
    void PasoCobranzas();
    void SellarUsuario();
    void RemitosLibroIva();

    // A statement followed by the error check: a database error leaves the
    // run through the failure exit.
    void Sql(const QString& sentencia);
    // A statement whose errors the run does not look at.
    void SqlSinControl(const QString& sentencia);
    // A piece of work under the run-time error model (retry, ignore, leave).
    void Paso(const std::function<void()>& trabajo);
    // Opens a read-only recordset on the statement.
    ado::RecordsetPtr Abrir(const QString& sentencia);

    // Progress of the report's own steps: shown only with MostrarProgreso.
    void Avance(const QString& paso, const QString& espera = QStringLiteral("Por Favor Espere...."));
    // Progress of the flag steps and the per-account loops: always reported.
    void AvanceTrabajo(const QString& leyenda, const QString& paso,
                       const QString& espera = QStringLiteral("Por Favor sea Paciente"));

    QString F(const QString& fecha) const; // SQL date literal
    // The account filter after the given column. A filter the builder made
    // names its upper bound on that column, so a statement that joins a
    // second table with a CUENTA column stays unambiguous; a caller's filter
    // goes in unchanged.
    QString FiltroEn(const QString& columna) const;
    QString Literal(const QString& valor) const; // quotes doubled, between quotes
    bool ConVendedores() const;
    bool UnVendedor() const;

    ArgumentosReporteSaldos& a_;
    bool compras_ = false;
    bool cuentasEspecificas_ = true;
    bool filtroPropio_ = false; // the filter was built here from the two codes
    QString desdeCuenta_;       // quotes doubled
    QString hastaCuenta_;
    QString filtro_;             // after "cuenta "
    QString filtroCodigo_;       // after "MA_CUENTAS.Codigo "
    QString usuario_;            // the user key as it is, quotes doubled
    QString usuarioRecortado_;   // trimmed, quotes doubled
    bool progresoVisto_ = false; // an update showed the progress window

    // Names that depend on the circuit.
    QString vistaRemitos_;
    QString vistaCheques_;
};
