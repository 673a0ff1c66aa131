#include "ControlesEmpresa.h"
#include "EntornoCuentas.h"

#include "data/SqlLiteral.h"
#include "forms/companies/PermisosEmpresa.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TabStrip.h"
#include "toolkit/UtilKor.h"

#include <vector>

namespace {

// A supplier window in small: the command bar, the inner tab strip with
// its pages, a label and a frame, the commercial-condition boxes, the
// payment data box, a few other boxes and check boxes, and the currency.
class PermisosEmpresa : public EntornoCuentas {
protected:
    PermisosEmpresa()
    {
        QWidget& v = *w.ventana;
        barra = new toolkit::UtilKor(&v, QStringLiteral("UtilKor1"));
        titulo = new ui::Label(&v, QStringLiteral("Proveedor"));
        SSTab3 = new ui::TabStrip(&v, 4);
        SSTab3->setTab(1);
        marco = new ui::Frame(SSTab3->Page(1), QStringLiteral("Domicilio Fiscal"));

        resto = {&w.caja(0, QStringLiteral("CODIGO")), &w.caja(1, QStringLiteral("Razon_Social")),
                 &w.caja(3, QStringLiteral("CALLE"), {}, marco), &w.marca(0, QStringLiteral("BLOQUEO"))};
        const struct {
            int indice;
            const char* campo;
            int pagina;
        } comercialesCajas[] = {
            {18, "IDCOND_Cpra_Vta", 0}, {25, "Descuento", 2}, {58, "dto1", 3}, {59, "Dto2", 3},
            {60, "Dto3", 3}, {20, "LIMITE_CREDITO", 0}, {23, "Clase", 0}, {24, "IdLista", 2},
        };
        for (const auto& c : comercialesCajas)
            comerciales.push_back(&w.caja(c.indice, QString::fromLatin1(c.campo), {}, SSTab3->Page(c.pagina)));
        comerciales.push_back(&w.marca(5, QStringLiteral("OCCambiaCosto")));
        comerciales.push_back(&w.marca(6, QStringLiteral("EmiteSobresPorOP")));
        moneda = new ui::ComboBox(SSTab3->Page(1), ui::ComboBox::vbComboDropdownList);
        comerciales.push_back(moneda);
        pago = &w.caja(55, QStringLiteral("DatosPago"), {}, SSTab3->Page(3));
        fijos = {barra, titulo, SSTab3, marco};
    }

    void usuario(const QString& nombre, const char* soloCondCpra, const char* blockCondCpra)
    {
        ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, ProvSoloCondCpra, provblockcondcpra) VALUES (%1, %2, %3)")
                     .arg(data::TextoSQL(nombre), QLatin1String(soloCondCpra), QLatin1String(blockCondCpra)));
    }

    void aplicar(const QString& nombre)
    {
        AplicaPermisosUsuario(nombre, *w.ventana, w.txtFields, w.Chkfields, *moneda, *SSTab3);
    }

    static void habilitar(const std::vector<ui::Control*>& controles, bool on)
    {
        for (ui::Control* c : controles)
            c->setEnabled(on);
    }
    static void esperar(const std::vector<ui::Control*>& controles, bool on, const char* grupo)
    {
        for (ui::Control* c : controles)
            EXPECT_EQ(c->Enabled(), on) << grupo << ' ' << c->DataField().toStdString();
    }

    ControlesEmpresa w;
    toolkit::UtilKor* barra = nullptr;
    ui::Label* titulo = nullptr;
    ui::TabStrip* SSTab3 = nullptr;
    ui::Frame* marco = nullptr;
    ui::ComboBox* moneda = nullptr;
    ui::TextBox* pago = nullptr;
    std::vector<ui::Control*> resto;
    std::vector<ui::Control*> comerciales;
    std::vector<ui::Control*> fijos;
};

TEST_F(PermisosEmpresa, LosDosDerechosDecidenQueQuedaHabilitado)
{
    struct Caso {
        const char* solo;
        const char* bloqueo;
        bool resto;
        bool comerciales;
        int tab;
    } const casos[] = {
        {"NULL", "NULL", true, true, 1},   // Null restricts nothing; the tab stays
        {"0", "0", true, true, 1},
        {"1", "NULL", false, true, 2},     // read-only but the conditions, on their tab
        {"1", "0", false, true, 2},
        {"1", "1", false, false, 2},       // only the payment data stays
        {"0", "1", true, false, 1},
        {"NULL", "1", true, false, 1},
    };
    for (const Caso& c : casos) {
        for (bool inicio : {false, true}) {
            SCOPED_TRACE(std::string(c.solo) + " " + c.bloqueo + (inicio ? " from enabled" : " from disabled"));
            ejecutar("DELETE FROM TA_USUARIOS");
            usuario(QStringLiteral("ANA"), c.solo, c.bloqueo);
            habilitar(resto, inicio);
            habilitar(comerciales, inicio);
            pago->setEnabled(inicio);
            SSTab3->setTab(1);

            aplicar(QStringLiteral("ANA"));

            esperar(resto, c.resto, "other");
            esperar(comerciales, c.comerciales, "commercial");
            EXPECT_TRUE(pago->Enabled());
            esperar(fijos, true, "tabs, labels, frames, command bar");
            EXPECT_EQ(SSTab3->Tab(), c.tab);
        }
    }
}

TEST_F(PermisosEmpresa, UnUsuarioSinFilaNoCambiaNada)
{
    usuario(QStringLiteral("ANA"), "1", "1");
    habilitar(resto, true);
    habilitar(comerciales, false);
    pago->setEnabled(false);
    SSTab3->setTab(1);

    for (const char* nombre : {"NADIE", "ANA' OR '1'='1"}) {
        SCOPED_TRACE(nombre);
        aplicar(QString::fromLatin1(nombre));
        esperar(resto, true, "other");
        esperar(comerciales, false, "commercial");
        EXPECT_FALSE(pago->Enabled());
        EXPECT_EQ(SSTab3->Tab(), 1);
    }

    // A quote in the user's name finds that user's own row.
    usuario(QStringLiteral("O'Brien"), "1", "NULL");
    aplicar(QStringLiteral("O'Brien"));
    esperar(resto, false, "other");
    EXPECT_EQ(SSTab3->Tab(), 2);
}

TEST_F(PermisosEmpresa, UnErrorPreguntaSiSeguirOSalir)
{
    // A users table without the conditions column: reading it fails.
    ejecutar("DROP TABLE TA_USUARIOS");
    ejecutar("CREATE TABLE TA_USUARIOS (NOMBRE varchar(30) NOT NULL, ProvSoloCondCpra bit NULL)");
    ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, ProvSoloCondCpra) VALUES ('ANA', 1)");

    const QString aviso = QStringLiteral("Ha ocurrido el Siguiente Error (3265) Item cannot be found in the collection "
                                         "corresponding to the requested name or ordinal.");
    {
        // Ignore: the missing column restricts nothing.
        habilitar(comerciales, false);
        ui::DialogScript script;
        script.answer(ui::vbIgnore);
        aplicar(QStringLiteral("ANA"));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].prompt, aviso);
        EXPECT_EQ(script.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
        EXPECT_TRUE(script.shown()[0].title.endsWith(QStringLiteral(" Aviso al operador!!! ")));
        esperar(resto, false, "other");
        esperar(comerciales, true, "commercial");
        EXPECT_EQ(SSTab3->Tab(), 2);
    }
    {
        // Abort: the controls stay as the read-only switch left them.
        habilitar(resto, true);
        habilitar(comerciales, true);
        SSTab3->setTab(0);
        ui::DialogScript script;
        script.answer(ui::vbAbort);
        aplicar(QStringLiteral("ANA"));
        ASSERT_EQ(script.shown().size(), 1u);
        esperar(resto, false, "other");
        esperar(comerciales, false, "commercial");
        EXPECT_FALSE(pago->Enabled());
        EXPECT_EQ(SSTab3->Tab(), 2);
    }
}

} // namespace
