#pragma once

#include "platform/ui/DialogScript.h"
#include "reports/ReporteSaldos.h"
#include "support/QtPrinters.h"
#include "support/db/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>

// A project database with a small ledger, used by the data layer as its
// connection, and the workstation key "PC|ANA". A dialog that no test script
// expects fails the test instead of waiting.
//
// Accounts: 1120 (title of all customers, setting TituloClientes),
// 112010001 (seller V1), 112010002 (seller V2), 1120'03 (a code with a
// quote), 211010001 (a supplier). Ledger of 112010001, amounts D / H:
//   10/12/2025 FA 0001-00000009 A  200 D  "Saldo anterior"
//   05/01/2026 FA 0001-00000001 A 1000 D  "Stand feria"   (VAT book, Quindel)
//   10/01/2026 FA 0001-00000002 A  500 D  "Armado"        (from delivery note RM 0002-00000004 R)
//   15/01/2026 CB 0001-00000001 X  700 H  "Cobranza"      (applied 700 to FA 1)
//   22/01/2026 NC 0001-00000003 A   50 H  "Bonificación"
//   23/01/2026 FP 0001-00000004 X   80 D  proforma (VAT book with proforma only)
//   31/01/2026 RS summary entry 5000 D (never counted)
//   10/02/2026 FA 0001-00000010 A  300 D  "Febrero"
// 112010002: 20/01/2026 FA 9999-00000005 A 120 D, from delivery note RM 9999.
// 1120'03:   12/01/2026 FA 0001-00000007 A  80 D  "Con comilla".
// 211010001: 18/01/2026 FC 0001-00000011 A 400 H (a purchase), 25/01/2026 PG 60 D.
// Cheques received from 112010001: 150 due 20/01/2030, 99 due 01/01/2026.
// Delivery notes not invoiced of 112010001: 242 on 12/01/2026, 10 on 05/12/2025.
class BaseSaldos : public ::testing::Test {
protected:
    BaseSaldos();
    ~BaseSaldos() override;

    void ejecutar(const QString& sql);
    // The rows of a query, "a|b;c|d": dates yyyy-MM-dd, amounts as numbers, NULL for Null.
    QString filas(const QString& consulta);
    // The given columns of the user's AUX_MAYORES rows, in the given order.
    QString mias(const QString& columnas, const QString& orden = QStringLiteral("ID"),
                 const QString& usuario = QStringLiteral("PC|ANA"));

    // Kind 2 of one account for January 2026, sales circuit, no progress.
    static ArgumentosReporteSaldos mayorEnero(const QString& cuenta);

    ui::DialogScript sinPersonas;
    testsupport::TestDatabase base;
};
