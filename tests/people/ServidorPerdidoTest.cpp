// The attendee window when the server ends its connection: a killed backend
// goes unnoticed; a stopped server is said once, in Spanish, the typed
// attendee stays, and once the server is back the next save stores it.

#include "forms/people/frmMA_Asistentes.h"
#include "people/CajasAsistente.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/TextBox.h"
#include "support/CommandBar.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/db/ProgramaSinServidor.h"

namespace {

// Runs the attendee window against a database server that a test can end, stop and start again.
class AsistentesSinServidor : public testsupport::ProgramaSinServidor<frmMA_Asistentes> {
protected:
    void SetUp() override
    {
        // When preparar did not succeed, SetUp returns before inserting anything.
        preparar(QStringLiteral("ventanas"), QStringLiteral("112"));
        if (!preparado())
            return;
        // The customers' title setting and the company code share the prefix 112 passed to
        // preparar.
        cnn->Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
        // An active posting account, the company that the attendee is typed with.
        cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                                    "VALUES ('11201', 'Stands del Plata SA', 0, 0)"));
        cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE) VALUES ('11201', 'Corrientes')"));
    }
    // The attendee typed as a person does, company and mobile included.
    static frmMA_Asistentes& escribirAsistente(const QString& nombre)
    {
        frmMA_Asistentes& w = abrir();
        // Name and company are entered with teclear, which types and then presses Enter. The
        // mobile is only typed, so it is still unconfirmed when the save runs.
        teclear(w.txtFields(Nombre), nombre);
        teclear(w.txtFields(Empresa), QStringLiteral("11201"));
        testsupport::typeText(w.txtFields(Celular), QStringLiteral("15-1234"));
        return w;
    }
    QString guardado(const QString& nombre) const
    {
        // Reads company and mobile as one string, for example "11201|15-1234", so a single
        // comparison checks both columns.
        return consultar(QStringLiteral("SELECT \"CuentaRel\" || '|' || \"Celular\" FROM \"MA_ASISTENTES\" "
                                        "WHERE \"Nombre_y_Apellido\" = '%1'")
                             .arg(nombre));
    }
};

TEST_F(AsistentesSinServidor, UnaConexionCortadaPorElServidorSeReabreYGraba)
{
    frmMA_Asistentes& w = escribirAsistente(QStringLiteral("Ana Paz"));
    // Ends the server side of the program's open connections. At least one must be ended, or the
    // test proves nothing.
    ASSERT_GE(cluster->terminateClients(), 1);
    ui::DialogScript sinDialogos;
    testsupport::command(w, QStringLiteral("GRABAR"));
    EXPECT_TRUE(sinDialogos.shown().empty());
    EXPECT_EQ(guardado(QStringLiteral("Ana Paz")), QStringLiteral("11201|15-1234"));
    // After a successful save the name box is cleared for the next attendee.
    EXPECT_EQ(w.txtFields(Nombre).Text(), QString());
}

TEST_F(AsistentesSinServidor, ConElServidorDetenidoUnSoloAvisoYLoEscritoQueda)
{
    frmMA_Asistentes& w = escribirAsistente(QStringLiteral("Ana Paz"));
    ASSERT_TRUE(cluster->stop());
    {
        ui::DialogScript s;
        // Abort is the only scripted answer, so a second dialog would fail the size check below.
        s.answer(ui::vbAbort);
        testsupport::command(w, QStringLiteral("GRABAR"));
        ASSERT_EQ(s.shown().size(), 1u) << s.shown().back().prompt.toStdString();
        const QString aviso = s.shown()[0].prompt;
        EXPECT_TRUE(aviso.contains(QStringLiteral("Se perdió la conexión con el servidor de base de datos")))
            << aviso.toStdString();
        // The notice must not say "incorrecto", and all three typed boxes must keep their text.
        EXPECT_FALSE(aviso.contains(QStringLiteral("incorrecto"))) << aviso.toStdString();
        EXPECT_EQ(w.txtFields(Nombre).Text(), QStringLiteral("Ana Paz"));
        EXPECT_EQ(w.txtFields(Empresa).Text(), QStringLiteral("11201"));
        EXPECT_EQ(w.txtFields(Celular).Text(), QStringLiteral("15-1234"));
    }
    ASSERT_TRUE(cluster->startAgain());
    ui::DialogScript sinDialogos;
    // The same window saves again with no dialog, storing what was typed before the server
    // stopped.
    testsupport::command(w, QStringLiteral("GRABAR"));
    EXPECT_TRUE(sinDialogos.shown().empty());
    EXPECT_EQ(guardado(QStringLiteral("Ana Paz")), QStringLiteral("11201|15-1234"));
}

} // namespace
