#pragma once

#include "platform/ui/DialogScript.h"
#include "support/QtPrinters.h"
#include "support/db/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>

// A fresh database with the table MA_X as the data layer's connection. A
// dialog that no test script expects fails the test instead of waiting.
// MA_X: ID key, CODIGO and NOMBRE texts, ALTA date-time, IMPORTE number and
// NOTAS long text.
class BaseGrid : public ::testing::Test {
protected:
    BaseGrid();
    ~BaseGrid() override;

    void ejecutar(const QString& sql);
    // Rows 1..n: CODIGO "C001", NOMBRE "Nombre i", ALTA i January 2026 (day
    // 1..28 in turn), IMPORTE i * 1.5.
    void filas(int n);

    ui::DialogScript sinPersonas;
    testsupport::TestDatabase base;
};
