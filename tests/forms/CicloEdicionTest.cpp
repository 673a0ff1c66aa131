// The parts of the shared edit life cycle that the catalogues do not use:
// description labels and the look-ups by a box's tag, on a small window of
// the test's own.

#include "EntornoFormularios.h"

#include "forms/common/FormularioEdicion.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/App.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Simulate.h"
#include "toolkit/UtilKor.h"

#include <QDate>
#include <QTreeWidget>

namespace {

// A window over TA_CATEGORIA with three further boxes that only validate and
// look up: a province code described by its label, a date and a vendor.
class VentanaPrueba : public FormularioEdicion {
public:
    VentanaPrueba()
        : FormularioEdicion(QStringLiteral("VentanaPrueba"), 8000, 3600, QStringLiteral("TA_CATEGORIA"),
                            QStringLiteral("IdCategoria"))
    {
        crearBarra(8000);
        const struct {
            const char* columna;
            const char* tag;
        } cajas[] = {{"IdCategoria", "TA_CATEGORIA"},
                     {"Descripcion", ""},
                     {"idprovincia", "TA_ESTADOS"},
                     {"FechaAlta", "fecha"},
                     {"IdVendedor", "v_ta_vendedores"}};
        int i = 0;
        for (const auto& c : cajas) {
            auto* caja = new ui::TextBox(this);
            caja->setDataField(QString::fromLatin1(c.columna));
            caja->setTag(QString::fromLatin1(c.tag));
            caja->Move(1500, 600 + i * 480, 2000, 315);
            caja->setTabIndex(i);
            txtFields.add(caja, i++);
        }
        auto* provincia = new ui::Label(this, QStringLiteral("..."));
        provincia->setDataField(QStringLiteral("idprovincia"));
        provincia->setTag(QStringLiteral("DESCRIPCION"));
        provincia->Move(3600, 1560, 3000, 285);
        LBLDesc.add(provincia, 0);
        conectarEventos();
    }
};

class CicloEdicion : public EntornoFormularios {
protected:
    ~CicloEdicion() override { cerrar<VentanaPrueba>(); }

    // The window with a new record started, so every box is enabled.
    VentanaPrueba& abrirEnAlta()
    {
        VentanaPrueba& w = abrir<VentanaPrueba>();
        teclear(w.txtFields(0), "1");
        return w;
    }
};

TEST_F(CicloEdicion, ProvinceLabelShowsTheDescriptionOrSaysTheCodeIsMissing)
{
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('BA', 'Buenos Aires')");
    VentanaPrueba& w = abrirEnAlta();
    ui::TextBox& provincia = w.txtFields(2);

    // Searched in CODIGO, not in a column named after the box.
    teclear(provincia, "ba");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(w.LBLDesc(0).Caption(), "Buenos Aires");
    EXPECT_TRUE(w.txtFields(3).HasFocus());

    ui::DialogScript s;
    s.answer(ui::vbOK);
    teclear(provincia, "ZZ");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].prompt, "Codigo Inexistente, Tabla TA_ESTADOS");
    EXPECT_EQ(s.shown()[0].title, "Aviso al operador...");
    EXPECT_EQ(s.shown()[0].buttons, ui::vbInformation);
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.LBLDesc(0).Caption(), "");
    EXPECT_TRUE(provincia.HasFocus()) << "the focus stays on the wrong code";
    EXPECT_EQ(provincia.SelLength(), 2);

    teclear(provincia, "");
    EXPECT_EQ(w.LBLDesc(0).Caption(), "...");
    EXPECT_FALSE(w.HayError);
}

TEST_F(CicloEdicion, DateBoxTakesTheCalendarsDateAndMovesOn)
{
    VentanaPrueba& w = abrirEnAlta();
    ui::DialogScript s;
    s.date(QDate(2026, 3, 15));
    w.txtFields(3).SetFocus(); // a user's right click focuses the box first
    clicDerecho(w.txtFields(3));
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].kind, ui::DialogKind::Calendar);
    EXPECT_EQ(w.txtFields(3).Text(), "15/03/2026");
    EXPECT_TRUE(w.txtFields(4).HasFocus());
}

TEST_F(CicloEdicion, VendorAndUserTagsOpenTheirOwnLists)
{
    ejecutar("INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V1', 'Ana')");
    ejecutar("INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V2', 'Luis')");
    ejecutar(
        QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA) VALUES ('OPERADOR', '%1')").arg(ui::App::EXEName()));
    VentanaPrueba& w = abrirEnAlta();
    struct Caso {
        QString tag, sql, eleccion, valor;
    };
    const Caso casos[] = {
        {"V_TA_VENDEDORES", "SELECT IDVendedor,NOMBRE FROM V_TA_VENDEDORES ORDER BY IDVendedor", "V2", "V2"},
        {"ta_usuarios",
         "SELECT NOMBRE,SISTEMA  FROM TA_USUARIOS WHERE SISTEMA = '" + ui::App::EXEName() + "' ORDER BY NOMBRE ",
         "OPERADOR", "OPERADOR"},
    };
    for (const Caso& caso : casos) {
        ui::TextBox& caja = w.txtFields(4);
        caja.setText(QString());
        caja.setTag(caso.tag);
        ui::DialogScript s;
        QString sql;
        s.windowOf<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
            sql = d.SQL;
            QTreeWidget* lista = d.ListView1();
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                if (lista->topLevelItem(i)->text(0) == caso.eleccion)
                    lista->setCurrentItem(lista->topLevelItem(i));
            d.CmdAceptar()->click();
        });
        caja.SetFocus();
        testsupport::command(w, "CONSULTAR");
        EXPECT_TRUE(sql.startsWith(caso.sql)) << sql.toStdString();
        EXPECT_EQ(caja.Text(), caso.valor);
        EXPECT_FALSE(w.HayError);
    }
}

TEST_F(CicloEdicion, ADisabledBoxOpensNoLookUp)
{
    // Right after the load only the key box is enabled: a right click on a
    // coded detail box is not a look-up (the fixture fails on any dialog).
    VentanaPrueba& w = abrir<VentanaPrueba>();
    ASSERT_FALSE(w.txtFields(2).Enabled());
    clicDerecho(w.txtFields(2));
    EXPECT_EQ(w.txtFields(2).Text(), "");
    EXPECT_NE(w.IndiceCampo, 2);
}

} // namespace
