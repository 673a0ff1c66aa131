// The account save stores an account whole or not at all: a refused chart
// row or a busy database answered Abort or Ignore leaves nothing, so the
// same code saves once the cause is put right; an additional-data row left
// without its chart row does not keep the code from being used; a locality
// typed after the postal code filled one is what the save stores. Driven as
// a user does: keys typed into the focused boxes, Enter and F5.

#include "EntornoEmpresa.h"

#include "platform/ui/Dialogs.h"
#include "support/TestServer.h"
#include "support/db/LockingNeighbour.h"

namespace {

class CuentaEntera : public EntornoEmpresa {
protected:
    // A new customer typed box by box; the save not yet asked.
    FrmMaClientes2& nueva(const QString& codigo, const QString& nombre)
    {
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), codigo);
        EXPECT_TRUE(w.Nuevo);
        teclear(caja(w, "Razon_Social"), nombre);
        teclear(caja(w, "CONTACTO"), "Ana Paz");
        teclear(caja(w, "PROVINCIA"), "B");
        teclear(caja(w, "PAIS"), "AR");
        return w;
    }
    // No row of the account anywhere.
    void nadaGuardado(const QString& codigo)
    {
        EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '" + codigo + "'"), 0);
        EXPECT_EQ(contar("MA_CUENTASADIC WHERE CODIGO = '" + codigo + "'"), 0);
        EXPECT_TRUE(grupos(codigo).isEmpty());
        EXPECT_TRUE(acciones().isEmpty());
    }
    // The account stored whole by a save that ended without error.
    void guardada(FrmMaClientes2& w, const QString& codigo, const QString& nombre)
    {
        EXPECT_FALSE(w.HayError);
        EXPECT_EQ(fila("MA_CUENTAS", codigo, "Descripcion, Dada_De_Baja"), nombre + "|0");
        EXPECT_EQ(fila("MA_CUENTASADIC", codigo, "CONTACTO, PROVINCIA, PAIS"), "Ana Paz|B|AR");
        EXPECT_EQ(grupos(codigo), QStringList({"G1", "G2", "G5"}));
        EXPECT_EQ(acciones(), QStringList({"A|" + codigo + " " + nombre}));
        EXPECT_EQ(w.txtFields(0).Text(), "1102") << "the window is ready for the next account";
    }
};

// The chart row is refused after the additional data went in: neither row
// stays, and the code is free for the same account once put right.
TEST_F(CuentaEntera, ARefusedChartRowLeavesNothingAndTheCodeStaysFree)
{
    // Each account's name once: the stored customer's name is refused.
    ejecutar("UPDATE MA_CUENTAS SET Descripcion = Codigo WHERE Titulo = 1");
    ejecutar("CREATE UNIQUE INDEX UX_PRUEBA_NOMBRE ON MA_CUENTAS (Descripcion)");
    FrmMaClientes2& w = nueva("1102000005", "Montajes del Sur SA");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].title, "Clave Duplicada");
    }
    EXPECT_TRUE(w.HayError);
    nadaGuardado("1102000005");
    EXPECT_EQ(caja(w, "CONTACTO").Text(), "Ana Paz") << "what was typed stays";

    teclear(caja(w, "Razon_Social"), "Montajes del Norte");
    {
        ui::DialogScript s;
        testsupport::command(w, "GRABAR");
        EXPECT_TRUE(s.shown().empty()) << s.shown().front().prompt.toStdString();
    }
    guardada(w, "1102000005", "Montajes del Norte");
}

// Another copy of the program holds the database for longer than the
// command timeout: one dialog, and neither Abort nor Ignore stores any row.
// Once the database is free, Retry stores the account whole.
TEST_F(CuentaEntera, ABusyDatabaseAnsweredAbortOrIgnoreLeavesNothingAndRetryStoresAll)
{
    base.connection()->setCommandTimeout(1);
    FrmMaClientes2& w = nueva("1102000006", "Carpas del Oeste");
    const ado::ConnectionPtr otra = base.openAnother();
    testsupport::holdWriteLock(otra);
    const QString proveedor
        = testsupport::onServer() ? QStringLiteral("Zelto ODBC Provider") : QStringLiteral("Zelto SQLite Provider");
    for (int respuesta : {int(ui::vbAbort), int(ui::vbIgnore)}) {
        SCOPED_TRACE(respuesta);
        ui::DialogScript s;
        s.answer(respuesta);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u) << "one failure, one dialog";
        EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
        EXPECT_TRUE(s.shown()[0].title.startsWith(proveedor)) << s.shown()[0].title.toStdString();
        EXPECT_TRUE(s.shown()[0].title.contains("Actualizar Datos"));
        EXPECT_EQ(s.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
        EXPECT_TRUE(w.HayError);
        EXPECT_EQ(w.txtFields(0).Text(), "1102000006");
        EXPECT_EQ(caja(w, "Razon_Social").Text(), "Carpas del Oeste");
    }
    nadaGuardado("1102000006");

    ui::DialogScript s;
    testsupport::retryOnceReleased(s, otra);
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(s.shown().size(), 1u);
    guardada(w, "1102000006", "Carpas del Oeste");
}

// An additional-data row without its chart row (left by an earlier failure)
// is no account: a new account of its code is saved, its data replacing the
// row's.
TEST_F(CuentaEntera, AnAdditionalDataRowWithoutItsChartRowDoesNotTakeTheCode)
{
    ejecutar("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, CALLE, OBSERVACIONES) "
             "VALUES ('1102000078', 'Otro puesto', 'Calle vieja', 'resto')");
    FrmMaClientes2& w = nueva("1102000078", "Stands Nuevos");
    testsupport::command(w, "GRABAR"); // any dialog fails the test
    guardada(w, "1102000078", "Stands Nuevos");
    EXPECT_EQ(contar("MA_CUENTASADIC WHERE CODIGO = '1102000078'"), 1);
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000078", "CALLE, OBSERVACIONES"), "|");
    EXPECT_FALSE(fila("MA_CUENTASADIC", "1102000078", "fechahora_grabacion").isEmpty());
}

// The postal code fills the locality when it is entered; a locality typed
// after it is kept on screen and stored, whether the save stops on a missing
// field or goes through.
TEST_F(CuentaEntera, ALocalityTypedAfterThePostalCodeIsKept)
{
    ejecutar("INSERT INTO MAPINFO_LOCALIDADES (LOCALIDAD, PARTIDO, COD_POSTAL, PROVINCIA) "
             "VALUES ('Córdoba', 'Capital', '5000', 'X')");
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000009");
    teclear(caja(w, "Razon_Social"), "Sierras Stands");
    ui::TextBox& localidad = caja(w, "LOCALIDAD");
    teclear(caja(w, "CPOSTAL"), "5000");
    EXPECT_EQ(localidad.Text(), "Córdoba");
    EXPECT_TRUE(localidad.HasFocus());
    vaciar(localidad);
    testsupport::typeText(localidad, "Villa Allende");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        esperarAviso(s, "Debe ingresar el campo : Provincia");
    }
    EXPECT_EQ(localidad.Text(), "Villa Allende");
    // The same postal code entered again leaves the locality alone.
    testsupport::click(caja(w, "CPOSTAL"));
    enter(caja(w, "CPOSTAL"));
    EXPECT_EQ(localidad.Text(), "Villa Allende");

    teclear(caja(w, "PROVINCIA"), "B");
    teclear(caja(w, "PAIS"), "AR");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000009", "CPOSTAL, LOCALIDAD"), "5000|Villa Allende");
}

} // namespace
