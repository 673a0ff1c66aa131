#pragma once

#include <QString>
#include <cstdint>

// The balances report builder: fills the work tables AUX_MAYORES and AUX_TMP
// with the rows of one account report for the workstation's user key
// (gPuesto), from the ledger MV_ASIENTOS and its views. A report program or
// window then reads the rows of its own key back from AUX_MAYORES.
//
// Report kinds (TipoReporte):
//   1, 3        pending documents with their balance (3: the paid part as 0)
//   2           account ledger of the period
//   4, 41, 42   balance per account (41 with the seller, 42 with the count of
//               unpaid documents)
//   5           detailed account statement
//   6           VAT book lines of the period
//   7           collections (sales) or payments (purchases) of the period
// Any other number only clears the work tables and lists the accounts.

// The builder's sixteen arguments, in their order. The ones marked "in and
// out" are rewritten by the run, as the callers rely on.
struct ArgumentosReporteSaldos {
    QString FechaDesde;                 // 1  dates as typed (dd/mm/yyyy)
    QString FechaHasta;                 // 2
    QString CuentaDesde;                // 3
    QString CuentaHasta;                // 4
    QString FiltroCuenta;               // 5  in and out: " >= '...' and Cuenta <= '...'" when it came empty
    std::int16_t TipoReporte = 2;       // 6
    bool RemitosPendientes = false;     // 7  add the pending delivery notes
    bool DetalleArticulos = false;      // 8  add the article detail
    bool DetalleCobranzas = false;      // 9  add the collection detail
    QString Circuito;                   // 10 "Compras" = purchases; any other text = sales
    bool MostrarProgreso = false;       // 11
    QString VendedorDesde;              // 12 in and out: fitted to four characters
    QString VendedorHasta;              // 13 in and out
    bool IncluyeProforma = false;       // 14 in and out: False when proforma invoices are off
    bool Fallo = false;                 // 15 out: True when a database error stopped the run
    bool PeriodoPorVencimiento = false; // 16 kinds 1 and 3: the period applies to the due date
};

// Runs the report. A database error stops it: Fallo becomes True, the
// operator is told ("Aviso al operador") and the user's rows of both work
// tables are deleted. Other run-time errors go to the error dialog: retry
// runs the failing statement again, ignore goes on, abort leaves.
void GeneraReporteSaldos(ArgumentosReporteSaldos& argumentos);
