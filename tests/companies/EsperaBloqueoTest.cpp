#include "EntornoEmpresa.h"

#include "forms/companies/RecalculoPrecios.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Simulate.h"
#include "support/db/LockingNeighbour.h"
#include "toolkit/Globales.h"

// Another copy of the program holds the write lock on the file while one of
// the window's statements runs: the statement waits out the command timeout,
// the operator hears of it and answers Retry, and the row is stored.
namespace {

const QString kTiempoAgotado = QStringLiteral("Query timeout expired");

class EsperaBloqueo : public EntornoEmpresa {
protected:
    EsperaBloqueo() { base.connection()->setCommandTimeout(1); }

    // The data layer's notice and then the error dialog, answered Retry.
    static void avisoYReintento(ui::DialogScript& s)
    {
        s.answer(ui::vbOK).answer(ui::vbRetry);
    }
    static void esperarAvisoYReintento(const ui::DialogScript& s, std::size_t desde, const QString& rutina = {})
    {
        ASSERT_GE(s.shown().size(), desde + 2) << (s.shown().empty() ? QString() : s.shown().back().prompt).toStdString();
        EXPECT_EQ(s.shown()[desde].prompt, kTiempoAgotado);
        EXPECT_EQ(s.shown()[desde].title, "Aviso al operador!!!");
        EXPECT_EQ(s.shown()[desde + 1].prompt,
                  QStringLiteral("Ha ocurrido el Siguiente Error (-2147217871) ") + kTiempoAgotado + rutina);
    }
};

} // namespace

TEST_F(EsperaBloqueo, CadaSentenciaDeLaGrabacionEsperaYSeReintenta)
{
    struct Caso {
        const char* sentencia;  // a piece of the statement the neighbour stands in the way of
    };
    int n = 0;
    for (const Caso& caso : {Caso{"SET CodigoImputacion"}, Caso{"INTO MA_CUENTAS_USUARIOS"},
                             Caso{"INTO V_MV_CPTEACCIONES"}}) {
        SCOPED_TRACE(caso.sentencia);
        const QString codigo = QStringLiteral("110200001%1").arg(++n);
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), codigo);
        caja(w, "Razon_Social").setText(QStringLiteral("Stands %1").arg(n));
        caja(w, "PROVINCIA").setText("B");
        caja(w, "PAIS").setText("AR");
        w.txtImputacion->setText("4101");
        testsupport::LockingNeighbour vecino(base, base.connection(), QString::fromLatin1(caso.sentencia));
        ui::DialogScript s;
        avisoYReintento(s);
        ui::PressKey(w.txtFields(0), ui::vbKeyF5); // the command bar's hot key for GRABAR
        EXPECT_TRUE(vecino.locked());
        EXPECT_TRUE(vecino.released());
        esperarAvisoYReintento(s, 0, QStringLiteral("\nRutina: Actualizar Datos"));
        EXPECT_EQ(s.shown().size(), 2u);
        EXPECT_FALSE(w.HayError) << "every error went through on a retry";
        EXPECT_EQ(fila("MA_CUENTASADIC", codigo, "CodigoImputacion"), "4101");
        EXPECT_EQ(grupos(codigo), QStringList({"G1", "G2", "G5"}));
        EXPECT_EQ(acciones().last(), QStringLiteral("A|%1 Stands %2").arg(codigo).arg(n));
    }
    EXPECT_EQ(acciones().size(), 3);
}

TEST_F(EsperaBloqueo, UnaAlertaSeGuardaTrasReintentar)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    w.txtAlert->setText("Cobrar antes de la feria");
    testsupport::LockingNeighbour vecino(base, base.connection(), QStringLiteral("MV_ALERTA"));
    ui::DialogScript s;
    avisoYReintento(s);
    ui::ClickMouse(*w.cmdGuardar);
    esperarAvisoYReintento(s, 0);
    EXPECT_EQ(valor("SELECT MENSAJE FROM MV_ALERTA WHERE CUENTA = '1102000001'"), "Cobrar antes de la feria");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 2), "Cobrar antes de la feria");

    // Abandoned: the editor keeps what was typed, to be saved again.
    testsupport::LockingNeighbour otro(base, base.connection(), QStringLiteral("MV_ALERTA"));
    ui::DialogScript abandono;
    abandono.answer(ui::vbOK).answer(ui::vbAbort);
    w.txtAlert->setText("Segunda");
    ui::ClickMouse(*w.cmdGuardar);
    EXPECT_EQ(abandono.shown().size(), 2u);
    EXPECT_EQ(contar("MV_ALERTA"), 1);
    EXPECT_EQ(w.txtAlert->Text(), "Segunda");
}

TEST_F(EsperaBloqueo, ElRecalculoDePreciosEscribeCadaArticuloTrasReintentar)
{
    config(QStringLiteral("ClasePrecioListaProv"), QStringLiteral("1"));
    config(QStringLiteral("CantidadDecimalesArticulos"), QStringLiteral("2"));
    ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, PRECIO1) VALUES ('A1', 'UN', '2101000001', 100)");
    ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, PRECIO1) VALUES ('A2', 'UN', '2101000001', 50)");
    DescuentosProveedor datos;
    datos.Codigo = QStringLiteral("2101000001");
    datos.Dto1 = QStringLiteral("10");
    datos.Dto2 = datos.Dto3 = QStringLiteral("0");
    testsupport::LockingNeighbour vecino(base, base.connection(), QStringLiteral("V_MA_ARTICULOS"));
    ui::DialogScript s;
    avisoYReintento(s);
    ActualizaCostosProveedor(datos);
    esperarAvisoYReintento(s, 0);
    EXPECT_EQ(s.shown().size(), 2u);
    EXPECT_EQ(contar("MA_ARTICULOS WHERE Dto1 = 10"), 2);
    EXPECT_EQ(contar("MV_PRECIOSHIS"), 2);
}
