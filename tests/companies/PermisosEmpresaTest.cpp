// The user's rights on the companies window working on suppliers, applied
// as the code of a stored supplier is typed and sent with Enter: read-only
// but the commercial conditions, the conditions locked, neither, or both.

#include "EntornoEmpresa.h"

#include "comun/EstadoEjecucion.h"
#include "data/SqlLiteral.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"
#include "toolkit/UtilKor.h"

#include <utility>
#include <vector>

namespace {

class PermisosEmpresa : public EntornoEmpresa {
protected:
    PermisosEmpresa()
    {
        usuarioAnterior_ = gUsuarioLogeado;
        gUsuarioLogeado = QStringLiteral("ANA");
        // A supplier's account among the accounts the window reads.
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja) "
                 "VALUES ('1102000009', 'Lonas Andinas SA', 0, 'PR', 0)");
        ejecutar("INSERT INTO MA_CUENTASADIC (CODIGO, PROVINCIA, PAIS) VALUES ('1102000009', 'B', 'AR')");
    }
    ~PermisosEmpresa() override { gUsuarioLogeado = usuarioAnterior_; }

    void usuario(const QString& nombre, const char* soloCondCpra, const char* blockCondCpra)
    {
        ejecutar(
            QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, ProvSoloCondCpra, provblockcondcpra) VALUES (%1, %2, %3)")
                .arg(data::TextoSQL(nombre), QLatin1String(soloCondCpra), QLatin1String(blockCondCpra)));
    }

    // A fresh window on suppliers, on the given page of the inner tabs, with
    // the supplier's code typed and Enter given. The window loads as the
    // customers' one: its mode is set to suppliers before anything is typed.
    FrmMaClientes2& proveedor(int pagina = 1)
    {
        cerrar<FrmMaClientes2>();
        FrmMaClientes2& w = ventana();
        w.pClientes = false;
        w.SSTab3->setTab(pagina);
        fijosAntes = fijos(w);
        teclear(w.txtFields(0), QStringLiteral("1102000009"));
        return w;
    }

    // The controls the read-only right governs, and the commercial ones.
    static std::vector<ui::Control*> resto(FrmMaClientes2& w)
    {
        return {&w.txtFields(0), &caja(w, QStringLiteral("RAZON_SOCIAL")), &caja(w, QStringLiteral("CALLE")),
                &marca(w, QStringLiteral("BLOQUEO")), w.UtilKor1};
    }
    static std::vector<ui::Control*> comerciales(FrmMaClientes2& w)
    {
        std::vector<ui::Control*> v;
        for (const char* c :
             {"IDCOND_Cpra_Vta", "Descuento", "dto1", "Dto2", "Dto3", "LIMITE_CREDITO", "Clase", "IdLista"})
            v.push_back(&caja(w, QString::fromLatin1(c)));
        v.push_back(&marca(w, QStringLiteral("OCCambiaCosto")));
        v.push_back(&marca(w, QStringLiteral("EmiteSobresPorOP")));
        v.push_back(w.CmbMoneda);
        return v;
    }
    // Whether each tab strip, label and frame of the window is enabled.
    static std::vector<std::pair<QString, bool>> fijos(FrmMaClientes2& w)
    {
        std::vector<std::pair<QString, bool>> estado;
        for (ui::Control* c : w.Controls())
            if (dynamic_cast<ui::TabStrip*>(c) || dynamic_cast<ui::Label*>(c) || dynamic_cast<ui::Frame*>(c))
                estado.emplace_back(c->Name(), c->Enabled());
        return estado;
    }
    static void esperar(const std::vector<ui::Control*>& controles, bool on, const char* grupo)
    {
        for (ui::Control* c : controles)
            EXPECT_EQ(c->Enabled(), on) << grupo << ' ' << c->Name().toStdString() << ' '
                                        << c->DataField().toStdString();
    }

    std::vector<std::pair<QString, bool>> fijosAntes;

private:
    QString usuarioAnterior_;
};

TEST_F(PermisosEmpresa, TheTwoRightsDecideWhatStaysEnabledTheCommandBarIncluded)
{
    struct Caso {
        const char* solo;
        const char* bloqueo;
        bool resto;
        bool comerciales;
        int tab;
    } const casos[] = {
        {"NULL", "NULL", true, true, 1},                                // Null restricts nothing; the tab stays
        {"0", "0", true, true, 1},       {"1", "NULL", false, true, 2}, // read-only but the conditions, on their tab
        {"1", "0", false, true, 2},      {"1", "1", false, false, 2},   // only the payment data stays
        {"0", "1", true, false, 1},      {"NULL", "1", true, false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.solo) + " " + c.bloqueo);
        ejecutar("DELETE FROM TA_USUARIOS");
        usuario(QStringLiteral("ANA"), c.solo, c.bloqueo);
        FrmMaClientes2& w = proveedor();
        ASSERT_TRUE(w.Modifica) << "the supplier is shown";
        esperar(resto(w), c.resto, "other");
        esperar(comerciales(w), c.comerciales, "commercial");
        EXPECT_TRUE(caja(w, QStringLiteral("DatosPago")).Enabled());
        EXPECT_EQ(fijos(w), fijosAntes) << "tab strips, labels and frames keep their state";
        EXPECT_EQ(w.SSTab3->Tab(), c.tab);
        // A read-only user's keys run no command either.
        EXPECT_EQ(w.UtilKor1->Disponible(toolkit::UtilKor::Grabar), c.resto);
        EXPECT_EQ(w.UtilKor1->Disponible(toolkit::UtilKor::Borrar), c.resto);
    }
}

TEST_F(PermisosEmpresa, AUserWithoutARowChangesNothing)
{
    usuario(QStringLiteral("ANA"), "1", "1");
    for (const char* nombre : {"NADIE", "ANA' OR '1'='1"}) {
        SCOPED_TRACE(nombre);
        gUsuarioLogeado = QString::fromLatin1(nombre);
        FrmMaClientes2& w = proveedor();
        esperar(resto(w), true, "other");
        esperar(comerciales(w), true, "commercial");
        EXPECT_EQ(w.SSTab3->Tab(), 1);
    }

    // A quote in the user's name finds that user's own row.
    usuario(QStringLiteral("O'Brien"), "1", "NULL");
    gUsuarioLogeado = QStringLiteral("O'Brien");
    FrmMaClientes2& w = proveedor();
    esperar(resto(w), false, "other");
    EXPECT_EQ(w.SSTab3->Tab(), 2);
}

TEST_F(PermisosEmpresa, AnErrorAsksWhetherToGoOnOrLeave)
{
    // A users table without the conditions column: reading it fails.
    ejecutar("DROP TABLE TA_USUARIOS");
    ejecutar("CREATE TABLE TA_USUARIOS (NOMBRE varchar(30) NOT NULL, ProvSoloCondCpra bit NULL)");
    ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, ProvSoloCondCpra) VALUES ('ANA', 1)");

    const QString aviso = QStringLiteral("Ha ocurrido el Siguiente Error (3265) Item cannot be found in the collection "
                                         "corresponding to the requested name or ordinal.");
    {
        // Ignore: the missing column restricts nothing.
        ui::DialogScript script;
        script.answer(ui::vbIgnore);
        FrmMaClientes2& w = proveedor(0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].prompt, aviso);
        EXPECT_EQ(script.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
        EXPECT_TRUE(script.shown()[0].title.endsWith(QStringLiteral(" Aviso al operador!!! ")));
        esperar(resto(w), false, "other");
        esperar(comerciales(w), true, "commercial");
        EXPECT_EQ(w.SSTab3->Tab(), 2);
    }
    {
        // Abort: the controls stay as the read-only switch left them.
        ui::DialogScript script;
        script.answer(ui::vbAbort);
        FrmMaClientes2& w = proveedor(0);
        ASSERT_EQ(script.shown().size(), 1u);
        esperar(resto(w), false, "other");
        esperar(comerciales(w), false, "commercial");
        EXPECT_FALSE(caja(w, QStringLiteral("DatosPago")).Enabled());
        EXPECT_EQ(w.SSTab3->Tab(), 2);
    }
}

} // namespace
