// A company saved through the keys after the server ended the window's
// connection (its backend killed): the connection is opened again and the
// company is stored, with no dialog at all.

#include "EntornoEmpresa.h"

#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Statement.h"
#include "platform/ui/Dialogs.h"
#include "support/TestServer.h"

namespace {

class ConexionCortada : public EntornoEmpresa {
protected:
    // Ends every connection of this test's own database (no other test's).
    int cortarConexiones()
    {
        const testsupport::TestServer servidor = *testsupport::testServer();
        const auto destino
            = ado::odbc::connectionTarget({servidor.server, QStringLiteral("postgres"), servidor.user, QString()}, {});
        auto admin = ado::odbc::Session::connect(destino.odbcString, 10, ado::odbc::Dialect::PostgreSql);
        ado::odbc::Statement st(*admin);
        st.execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1' "
                                  "AND pid <> pg_backend_pid()")
                       .arg(base.databaseName()));
        return static_cast<int>(st.rows(st.columns()).size());
    }
};

TEST_F(ConexionCortada, LaEmpresaSeGrabaSinAvisos)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "the embedded engine has no server connection to lose";
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000005");
    ASSERT_TRUE(w.Nuevo);
    caja(w, "Razon_Social").setText("Luces O'Brien SRL");
    caja(w, "PROVINCIA").setText("B");
    caja(w, "PAIS").setText("AR");
    caja(w, "OBSERVACIONES").setText("Entregar por la tarde");
    ASSERT_GE(cortarConexiones(), 1);
    ui::DialogScript ninguno;
    testsupport::command(w, "GRABAR");
    EXPECT_TRUE(ninguno.shown().empty());
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(fila("MA_CUENTAS", "1102000005", "Descripcion"), "Luces O'Brien SRL");
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000005", "PROVINCIA, OBSERVACIONES"), "B|Entregar por la tarde");
}

} // namespace
