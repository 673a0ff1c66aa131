#include "EntornoEmpresa.h"

#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "support/CommandBar.h"
#include "support/RealInput.h"
#include "support/db/LockingNeighbour.h"
#include "toolkit/Globales.h"

// Another workstation changes the account while this window shows it: F5
// writes only what the user changed here, and a column both changed is not
// written over.
namespace {

const QString kCodigo = QStringLiteral("1102000001");

class GrabacionConcurrente : public EntornoEmpresa {
protected:
    // The account shown, its name typed over (select all, then the keys).
    FrmMaClientes2& mostrarYCambiarNombre(const QString& nombre)
    {
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), kCodigo);
        ui::TextBox& razon = caja(w, "Razon_Social");
        razon.SetFocus();
        razon.setSelStart(0);
        razon.setSelLength(razon.Text().size());
        testsupport::typeText(razon, nombre);
        return w;
    }
    // A column of the account's chart row as the other session reads it.
    static QString deOtra(const ado::ConnectionPtr& otra, const QString& columna)
    {
        const ado::RecordsetPtr rs = otra->Execute(QStringLiteral("SELECT ") + columna
                                                   + QStringLiteral(" FROM MA_CUENTAS WHERE Codigo = '1102000001'"));
        return gUtil().NuloATexto((*rs)[0].Value()).trimmed();
    }
};

TEST_F(GrabacionConcurrente, ColumnsAnotherWorkstationChangedKeepTheirValues)
{
    FrmMaClientes2& w = mostrarYCambiarNombre("Nombre Nuevo");
    const ado::ConnectionPtr otra = base.openAnother();
    otra->Execute("UPDATE MA_CUENTAS SET CuentaPrincipal = '998' WHERE Codigo = '1102000001'");
    otra->Execute("UPDATE MA_CUENTASADIC SET CALLE = 'Otra calle' WHERE CODIGO = '1102000001'");
    ui::DialogScript s;
    testsupport::command(w, "GRABAR");
    EXPECT_TRUE(s.shown().empty()) << s.shown().front().prompt.toStdString();
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(fila("MA_CUENTAS", kCodigo, "Descripcion, CuentaPrincipal"), "Nombre Nuevo|998");
    EXPECT_EQ(fila("MA_CUENTASADIC", kCodigo, "CALLE"), "Otra calle");
    EXPECT_EQ(deOtra(otra, "Descripcion"), "Nombre Nuevo");
    EXPECT_EQ(deOtra(otra, "CuentaPrincipal"), "998");
}

TEST_F(GrabacionConcurrente, TheSameColumnChangedElsewhereIsToldAndShownAgain)
{
    FrmMaClientes2& w = mostrarYCambiarNombre("Nombre Nuevo");
    const ado::ConnectionPtr otra = base.openAnother();
    otra->Execute("UPDATE MA_CUENTAS SET Descripcion = 'Nombre de otro' WHERE Codigo = '1102000001'");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].prompt.startsWith("El registro fue modificado por otro usuario"))
        << s.shown()[0].prompt.toStdString();
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(caja(w, "Razon_Social").Text().trimmed(), "Nombre de otro") << "the account is shown as stored";
    EXPECT_EQ(deOtra(otra, "Descripcion"), "Nombre de otro");

    // Typed again over what is shown now, the save goes through.
    ui::TextBox& razon = caja(w, "Razon_Social");
    razon.SetFocus();
    razon.setSelStart(0);
    razon.setSelLength(razon.Text().size());
    testsupport::typeText(razon, "Nombre Final");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(deOtra(otra, "Descripcion"), "Nombre Final");
}

// The other session still holds its change when F5 is pressed: the save
// waits out its timeout, the other commits, Retry writes the name alone.
TEST_F(GrabacionConcurrente, ARetryAfterTheLockWaitKeepsTheOtherSessionsChange)
{
    FrmMaClientes2& w = mostrarYCambiarNombre("Nombre Nuevo");
    ui::DialogScript s;
    const ado::ConnectionPtr otra = testsupport::changeHeldUntilRetry(
        base, "UPDATE MA_CUENTAS SET CuentaPrincipal = '998' WHERE Codigo = '1102000001'", s);
    testsupport::command(w, "GRABAR");
    ASSERT_GE(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(fila("MA_CUENTAS", kCodigo, "Descripcion, CuentaPrincipal"), "Nombre Nuevo|998");
    EXPECT_EQ(deOtra(otra, "Descripcion"), "Nombre Nuevo");
    EXPECT_EQ(deOtra(otra, "CuentaPrincipal"), "998");
}

} // namespace
