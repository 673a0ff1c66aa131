#pragma once

#include "platform/ui/DialogScript.h"
#include "support/ScopedEnvironment.h"
#include "support/db/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <optional>

class Lib_FrmCons3;

// A fresh database of the project's schema as the data layer's connection,
// the program folder in the test's temporary folder (mask and widths files
// there), and settings answered from a table of the test.
class EntornoConsultas : public ::testing::Test {
protected:
    EntornoConsultas();
    ~EntornoConsultas() override;

    void ejecutar(const QString& sql);
    QString rutaMascara() const { return base.folder().file(QStringLiteral("consultas.vmd")); }
    // A posting account with its additional data; customers hang from "112".
    void cuenta(const QString& codigo, const QString& nombre, const QString& contacto = {}, bool baja = false);
    // The texts of column `columna` (0-based) of the list, in list order.
    static QStringList columna(const Lib_FrmCons3& dlg, int columna);
    // A key pressed where the focus is, in the window of `w`, as a person
    // types it; `w` is the control the person is typing in (the test fails
    // when the focus is elsewhere).
    static void teclear(QWidget* w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);

    testsupport::TestDatabase base;
    std::map<QString, QString> cfg; // keys in capitals
    // Any dialog a test did not script fails the test instead of waiting.
    ui::DialogScript sinDialogos;

private:
    std::optional<testsupport::ScopedEnvironment> home_; // ZELTO_HOME: the test database's folder
};
