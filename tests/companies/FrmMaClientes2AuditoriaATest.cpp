/*
 * Tests the customers' window of FrmMaClientes2 on one seeded customer account. The account sits
 * under the title prefixes 1, 11 and 1102, has a removed branch 2, and has one row in each
 * catalogue its coded boxes look up. Each test types into boxes and fires commands as a user
 * would, scripts the answers to any dialog through DialogScript, and reads the stored rows back
 * with SQL. Every TEST_F gets a new fixture, and the destructor closes the window so the next
 * test's ventana() opens it anew.
 */
#include "EntornoCuentas.h"

#include "comun/EstadoEjecucion.h"
#include "forms/companies/FrmMaClientes2.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyCodes.h"

namespace {

// The companies window on a customer with a removed branch, and the
// catalogues the look-ups of its boxes list.
class EmpresasAuditoria : public EntornoCuentas {
protected:
    // Runs before any test body opens the window, so the window's first load and look-ups already
    // find every row seeded here.
    EmpresasAuditoria()
    {
        cuenta(QStringLiteral("1"), true);
        cuenta(QStringLiteral("11"), true);
        cuenta(QStringLiteral("1102"), true);
        // The account itself is active (Dada_De_Baja 0) while its branch below is removed (1). The
        // removal notice therefore appears only once branch 2 is chosen, and removing the branch
        // must leave this flag at 0.
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja) "
                 "VALUES ('1102000001', 'Textil Norte', 0, 'CL', 0)");
        // CODIGO ties the additional row to the account. Its PROVINCIA, PAIS and DOCUMENTO_TIPO
        // codes match the catalogue rows inserted below, so the field rules accept them.
        ejecutar("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, PROVINCIA, PAIS, DOCUMENTO_TIPO, NUMERO_DOCUMENTO) "
                 "VALUES ('1102000001', 'Sarmiento', 'B', 'AR', '96', '1')");
        ejecutar("INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, Razon_Social, CALLE, PROVINCIA, PAIS, Dada_De_Baja) "
                 "VALUES ('1102000001', 2, 'Textil Norte Rosario', 'Mitre', 'B', 'AR', 1)");
        ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('B', 'BUENOS AIRES')");
        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('AR', 'ARGENTINA')");
        ejecutar("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('96', 'DNI')");
        ejecutar("INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION) VALUES ('1', 'RESPONSABLE INSCRIPTO')");
        ejecutar("INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V01', 'Marta Gil')");
        ejecutar("INSERT INTO TA_PERCEPCION (IDPERCEPCION, DESCRIPCION) VALUES ('P1', 'IIBB')");
        ejecutar("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (3, 'Expositor')");
        // Two lists with different TIPOLISTA letters. The look-up expects only the 'V' list, so
        // choosing L2 finds no entry and the box keeps the L1 written by the case before it.
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L1', 'A1', 'Ventas', 'V')");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L2', 'A1', 'Compras', 'C')");
    }
    // Closing here means no window survives into the next test.
    ~EmpresasAuditoria() override { cerrar<FrmMaClientes2>(); }

    static FrmMaClientes2& ventana() { return abrir<FrmMaClientes2>(); }
    // Returns one column of the seeded branch row (account 1102000001, branch 2) as text. That is
    // why the removal flag is compared as 'Falso' or 'Verdadero'.
    QString sucursal(const char* columna)
    {
        return valor(QStringLiteral("SELECT %1 FROM MA_CUENTASSUC WHERE CODIGO = '1102000001' AND SUCURSAL = 2")
                         .arg(QString::fromLatin1(columna)));
    }
};

// A stored branch is read by its rule (the removal notice first), changed
// and saved over its own row, and removed by marking that row alone.
TEST_F(EmpresasAuditoria, AStoredBranchIsShownSavedAndRemovedInItsOwnRow)
{
    FrmMaClientes2& w = ventana();
    // Chooses the branch in the order a user does: the account code is typed first, then branch 2
    // is validated through ValidaCampo, which reads the branch row of the shown account.
    const auto elegirSucursal = [&w] {
        teclear(w.txtFields(0), "1102000001");
        w.TxtSucursal->setText("2");
        w.ValidaCampo(*w.TxtSucursal);
    };
    {
        // The script answers the dialogs shown while it lives with the scripted button and records
        // them. Its braces end it before the next steps.
        ui::DialogScript s;
        s.answer(ui::vbOK);
        elegirSucursal();
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].prompt, "La Cuenta Fue dada de Baja... ");
    }
    // A removed branch is opened for editing, not as new: Modifica is on, the other modes are off,
    // and TablaActiva names the branch table in lower case.
    EXPECT_TRUE(w.Modifica);
    EXPECT_FALSE(w.Nuevo || w.Baja || w.HayError);
    EXPECT_EQ(w.TablaActiva, "ma_cuentassuc");
    EXPECT_EQ(w.Caja("Razon_Social").Text(), "Textil Norte Rosario");
    EXPECT_EQ(w.Caja("CALLE").Text(), "Mitre");
    EXPECT_TRUE(w.Caja("CALLE").Enabled()) << "detail on";

    // Saving writes the branch row only. The street changes there and the flag is cleared, while
    // the account's additional row keeps its own street.
    w.Caja("CALLE").setText("Mitre 200");
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(sucursal("CALLE"), "Mitre 200");
    EXPECT_EQ(sucursal("Dada_De_Baja"), "Falso") << "a saved branch is active again";
    EXPECT_EQ(valor("SELECT CALLE FROM MA_CUENTASADIC WHERE CODIGO = '1102000001'"), "Sarmiento");
    EXPECT_EQ(w.txtFields(0).Text(), "1102") << "ready for the next account";

    // Now active, the branch is chosen again with no dialog script open.
    elegirSucursal();
    ASSERT_TRUE(w.Modifica);
    {
        ui::DialogScript s;
        s.answer(ui::vbYes);
        // The removal question is answered Yes, and only then is the branch row marked. The
        // account's chart row keeps Falso.
        testsupport::command(w, "BORRAR");
        esperarPreguntaBaja(s);
    }
    EXPECT_EQ(sucursal("Dada_De_Baja"), "Verdadero");
    EXPECT_EQ(valor("SELECT Dada_De_Baja FROM MA_CUENTAS WHERE Codigo = '1102000001'"), "Falso");
}

// Each coded box lists its own table (the price lists of the window's type
// letter only), writes the chosen code and accepts it as if typed.
TEST_F(EmpresasAuditoria, EachCodedBoxLooksUpItsOwnList)
{
    // All cases share one shown account, so a box may still hold what an earlier case wrote.
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    ASSERT_TRUE(w.Modifica);
    const struct {
        const char* columna;
        const char* sql;
        const char* elegido;
        const char* escrito;
    } casos[] = {
        {"IDVendedor1", "SELECT IDVENDEDOR,NOMBRE FROM V_TA_VENDEDORES ORDER BY NOMBRE", "V01", "V01"},
        {"IdLista", "SELECT DISTINCT IdLista, NOMBRE FROM V_MA_PRECIOS WHERE TIPOLISTA = 'V' ORDER BY NOMBRE", "L1",
         "L1"},
        {"IdLista", "SELECT DISTINCT IdLista, NOMBRE FROM V_MA_PRECIOS WHERE TIPOLISTA = 'V' ORDER BY NOMBRE", "L2",
         "L1"},
        {"PROVINCIA_FIS", "SELECT CODIGO,DESCRIPCION FROM TA_ESTADOS ORDER BY DESCRIPCION", "B", "B"},
        {"PAIS_FIS", "SELECT CODIGO,DESCRIPCION FROM TA_PAISES ORDER BY DESCRIPCION", "AR", "AR"},
        {"IVA", "SELECT CODIGO,DESCRIPCION FROM TA_CONDIVA ORDER BY DESCRIPCION", "1", "1"},
        {"RETIVA_IdRetencion", "select DESCRIPCION,IDPERCEPCION from V_TA_PERCEPCION", "P1", "P1"},
        {"idcategoria", "select DESCRIPCION,IDCATEGORIA from V_TA_CATEGORIA", "3", "3"},
    };
    for (const auto& caso : casos) {
        ui::TextBox& caja = w.Caja(QString::fromLatin1(caso.columna));
        // Only the IdLista cases expect a hidden box; every other box must be visible so that it
        // can take focus.
        const bool deProveedor = qstrcmp(caso.columna, "IdLista") == 0;
        EXPECT_EQ(caja.widget().isHidden(), deProveedor) << caso.columna;
        {
            ui::DialogScript s;
            // Scripts the look-up dialog to pick the given code.
            elegirEnConsulta(s, QString::fromLatin1(caso.elegido));
            if (deProveedor) {
                // The price list is a supplier's box, hidden in the customers'
                // window: no person reaches it, so its look-up is asked of the
                // command routine directly.
                w.IndiceCampo = static_cast<std::int16_t>(w.Indice(QString::fromLatin1(caso.columna)));
                w.UtilKor1_Comando("CONSULTAR");
            } else {
                caja.SetFocus();
                testsupport::command(w, "CONSULTAR");
            }
        }
        // Compared trimmed, the look-up statement must match exactly, including the TIPOLISTA
        // filter and the ORDER BY.
        EXPECT_EQ(sqlConsulta.trimmed(), caso.sql) << caso.columna;
        EXPECT_EQ(w.Caja(QString::fromLatin1(caso.columna)).Text().trimmed(), caso.escrito)
            << caso.columna << " " << caso.elegido;
        EXPECT_FALSE(w.HayError) << caso.columna;
    }
}

// The configured currency of the combo, hidden for customers: a number
// outside the list selects nothing and raises no error at load.
TEST_F(EmpresasAuditoria, AConfiguredCurrencyOutsideTheListSelectsNone)
{
    // The two currencies make a list of two items: 2 becomes item 1 and 1 becomes item 0.
    ejecutar("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('1', 'PESOS')");
    ejecutar("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('2', 'DOLARES')");
    config(QStringLiteral("UsaMultilesMonedas"), QStringLiteral("SI"));
    config(QStringLiteral("MonedaCompras"), QStringLiteral("1"));
    // The global flag is switched on to match the configuration and turned back off after the
    // loop.
    UsaMultilesMonedas = true;
    const struct {
        const char* moneda;
        int indice;
    } casos[] = {{"2", 1}, {"1", 0}, {"0", -1}, {"-3", -1}, {"7", -1}};
    for (const auto& caso : casos) {
        config(QStringLiteral("MonedaQuindel"), QString::fromLatin1(caso.moneda));
        // The window is opened and closed on each pass because the combo is filled and its item
        // chosen when the window loads.
        FrmMaClientes2& w = ventana();
        EXPECT_EQ(w.CmbMoneda->ListIndex(), caso.indice) << caso.moneda;
        EXPECT_FALSE(w.CmbMoneda->Visible()) << caso.moneda;
        cerrar<FrmMaClientes2>();
    }
    UsaMultilesMonedas = false;
}

// A quote typed into a box stays inside the literal of every rule's
// statement: the rule answers for the value as typed, no statement fails.
TEST_F(EmpresasAuditoria, AQuoteTypedIntoABoxIsLookedUpAsText)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    ASSERT_TRUE(w.Modifica);
    const struct {
        const char* columna;
        const char* mensaje; // "" when accepted
    } casos[] = {
        {"CPOSTAL", ""},
        {"CodigoOpcional", ""},
        {"RETIVA_IdRetencion", "Codigo de Retencion Inexistente"},
        {"IDCOND_Cpra_Vta", "El codigo ingresado es inexistente"},
        {"CodigoImputacion", "Codigo de Cuenta Inexistente "},
    };
    for (const auto& caso : casos) {
        const QString columna = QString::fromLatin1(caso.columna);
        // CodigoImputacion is typed into txtImputacion rather than into the box Caja finds for a
        // column.
        ui::TextBox& c = columna == "CodigoImputacion" ? *w.txtImputacion : w.Caja(columna);
        ui::DialogScript s;
        // A case expecting a refusal scripts an OK for its single warning. An accepted value must
        // show no dialog at all.
        if (*caso.mensaje != '\0')
            s.answer(ui::vbOK);
        teclear(c, "O'Brien");
        if (*caso.mensaje != '\0') {
            ASSERT_EQ(s.shown().size(), 1u) << caso.columna;
            esperarAviso(s, QString::fromLatin1(caso.mensaje));
            EXPECT_TRUE(w.HayError) << caso.columna;
        } else {
            EXPECT_TRUE(s.shown().empty()) << caso.columna;
            EXPECT_FALSE(w.HayError) << caso.columna;
        }
    }
    // A quote inside the account code matches no account, so the window turns to a new account
    // instead of failing.
    teclear(w.txtFields(0), "1102'00001");
    EXPECT_TRUE(w.Nuevo) << "no account holds the code";
    EXPECT_FALSE(w.Modifica);
}

} // namespace
