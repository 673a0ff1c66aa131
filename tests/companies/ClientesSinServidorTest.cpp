// The customers' window when the server stays away: each action is told the
// lost connection once, and never blamed on the code typed ("El formato de
// la Cuenta del Cliente..."); no code of a wrong length is proposed; what
// was typed stays, and once the server is back the next save checks the
// code again and stores the customer.

#include "forms/companies/FrmMaClientes2.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/TextBox.h"
#include "support/CommandBar.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/db/ProgramaSinServidor.h"
#include "toolkit/Globales.h"

namespace {

const QString kPerdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos");

class ClientesSinServidor : public testsupport::ProgramaSinServidor<FrmMaClientes2> {
protected:
    void SetUp() override
    {
        preparar(QStringLiteral("clientes"), QStringLiteral("1102"));
        if (!preparado())
            return;
        // The level layout 1, 1, 2, 2, 4, 0: a customer's code is the title
        // 1102 and six digits.
        const char* const config[][2] = {
            {"Digitos_Capitulo", "1"},  {"Digitos_SubCapitulo", "1"},  {"Digitos_Rubro", "2"},
            {"Digitos_SubRubro", "2"},  {"Digitos_Cuenta", "4"},       {"Digitos_SubCuenta", "0"},
            {"TituloClientes", "1102"}, {"TituloProveedores", "2101"}, {"ClaseDePrecioDefault", "2"},
        };
        for (const auto& c : config)
            cnn->Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')")
                             .arg(QLatin1String(c[0]), QLatin1String(c[1])));
        for (const char* titulo : {"1", "11", "1102"})
            cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                                        "VALUES ('%1', 'Titulo', 1, 0)")
                             .arg(QLatin1String(titulo)));
        cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) "
                                    "VALUES ('4101', 'Ventas de stands', 0, 0)"));
        cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja) "
                                    "VALUES ('1102000001', 'Montajes del Sur SA', 0, 'CL', 0)"));
        cnn->Execute(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, CodigoImputacion) "
                                    "VALUES ('1102000001', 'Sarmiento', '4101')"));
    }
    static ui::TextBox& caja(FrmMaClientes2& w, const char* columna)
    {
        return w.txtFields(gUtilCampos().IndiceDataField(QString::fromLatin1(columna), w.txtFields));
    }
    // A new customer's boxes filled after its code was accepted.
    static void completar(FrmMaClientes2& w)
    {
        caja(w, "Razon_Social").setText(QStringLiteral("Luces del Puerto SRL"));
        caja(w, "PROVINCIA").setText(QStringLiteral("B"));
        caja(w, "PAIS").setText(QStringLiteral("AR"));
        w.txtImputacion->setText(QStringLiteral("4101"));
    }
    QString guardado(const QString& codigo) const
    {
        return consultar(
            QStringLiteral("SELECT \"Descripcion\" FROM \"MA_CUENTAS\" WHERE \"Codigo\" = '%1'").arg(codigo));
    }
    // The one dialog of an action: the lost connection, in Spanish.
    static void unSoloAviso(const ui::DialogScript& s)
    {
        ASSERT_EQ(s.shown().size(), 1u) << s.shown().back().prompt.toStdString();
        EXPECT_TRUE(s.shown()[0].prompt.contains(kPerdida)) << s.shown()[0].prompt.toStdString();
    }
};

// The code typed is checked while the server is away (its account levels
// cannot be read): the connection is told, not the code's format; the
// record stays open, and the save after the server is back stores it.
TEST_F(ClientesSinServidor, ElCodigoSinNivelesNoCulpaAlCodigoYLaGrabacionSiguienteGuarda)
{
    FrmMaClientes2& w = abrir();
    ASSERT_TRUE(cluster->stop());
    {
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        teclear(w.txtFields(0), QStringLiteral("1102000007"));
        unSoloAviso(s);
    }
    EXPECT_EQ(w.txtFields(0).Text(), QStringLiteral("1102000007"));
    ASSERT_TRUE(cluster->startAgain());
    completar(w);
    ui::DialogScript ninguno;
    testsupport::command(w, QStringLiteral("GRABAR"));
    EXPECT_TRUE(ninguno.shown().empty()) << ninguno.shown().front().prompt.toStdString();
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(guardado(QStringLiteral("1102000007")), QStringLiteral("Luces del Puerto SRL"));
}

// The save meets the stopped server: one notice, what was typed stays;
// the next save, with the server back, stores the customer.
TEST_F(ClientesSinServidor, LaGrabacionSinServidorAvisaUnaVezYLaSiguienteGuarda)
{
    FrmMaClientes2& w = abrir();
    teclear(w.txtFields(0), QStringLiteral("1102000008"));
    ASSERT_TRUE(w.Nuevo);
    completar(w);
    ASSERT_TRUE(cluster->stop());
    {
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        testsupport::command(w, QStringLiteral("GRABAR"));
        unSoloAviso(s);
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(0).Text(), QStringLiteral("1102000008"));
    EXPECT_EQ(caja(w, "Razon_Social").Text(), QStringLiteral("Luces del Puerto SRL"));
    ASSERT_TRUE(cluster->startAgain());
    ui::DialogScript ninguno;
    testsupport::command(w, QStringLiteral("GRABAR"));
    EXPECT_TRUE(ninguno.shown().empty()) << ninguno.shown().front().prompt.toStdString();
    EXPECT_EQ(guardado(QStringLiteral("1102000008")), QStringLiteral("Luces del Puerto SRL"));
}

// "NUEVO" while the server is away proposes no code (none of a wrong
// length either) and leaves no new record under way; with the server back
// it proposes the next one.
TEST_F(ClientesSinServidor, NuevoSinServidorNoProponeCodigo)
{
    FrmMaClientes2& w = abrir();
    ASSERT_TRUE(cluster->stop());
    {
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        testsupport::clickCommand(w, QStringLiteral("NUEVO"));
        unSoloAviso(s);
    }
    EXPECT_EQ(w.txtFields(0).Text(), QString());
    EXPECT_FALSE(w.Nuevo);
    ASSERT_TRUE(cluster->startAgain());
    ui::DialogScript ninguno;
    testsupport::clickCommand(w, QStringLiteral("NUEVO"));
    EXPECT_TRUE(ninguno.shown().empty()) << ninguno.shown().front().prompt.toStdString();
    EXPECT_EQ(w.txtFields(0).Text(), QStringLiteral("1102000002"));
    EXPECT_TRUE(w.Nuevo);
}

} // namespace
