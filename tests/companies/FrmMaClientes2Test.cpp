/*
 * Drives the customers' companies window FrmMaClientes2 through typed codes, validated boxes, bar
 * commands and look-ups against a seeded account database, and checks both what it shows and what
 * it writes. The Empresas fixture builds titles, ledger accounts, three accounts under 1102,
 * catalogues and settings before each test, and closes the window after it. Its helpers reach
 * boxes, marks and description labels by data column. Most tests open the window, type a code into
 * the first box to enter new or modify mode, then type or send commands while a DialogScript
 * answers and records each message box. CodigoTomado adds a save that collides with a code stored
 * meanwhile, and EmpresasDemo loads the demo script in place of the seeded rows.
 */
#include "EntornoCuentas.h"

#include "comun/EstadoEjecucion.h"
#include "forms/companies/FrmMaClientes2.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Launch.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Simulate.h"
#include "platform/ui/TabStrip.h"
#include "support/PictureCheck.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "toolkit/UtilKor.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTextStream>
#include <QTreeWidget>

namespace {

// The companies window on the account database: customers under the title
// 1102 (a stored one with its additional data and optional code, a removed
// one, and a supplier's account filed under the customers' title), the
// catalogues its boxes describe, sale conditions, a perception, a postal
// code, and ledger accounts to impute to.
class Empresas : public EntornoCuentas {
protected:
    // Builds one ledger account per imputation refusal: 41 is created with the true flag and is
    // refused later as not imputable, 4102 is blocked, 4103 gets TipoVista 'BC' and 4104 a payment
    // medium 'EF'. Only 4101, given a description, is accepted.
    Empresas()
    {
        cuenta(QStringLiteral("1"), true);
        cuenta(QStringLiteral("11"), true);
        cuenta(QStringLiteral("1102"), true);
        cuenta(QStringLiteral("4"), true);
        cuenta(QStringLiteral("41"), true);
        cuenta(QStringLiteral("4101"));
        ejecutar("UPDATE MA_CUENTAS SET Descripcion = 'Ventas de Stands' WHERE Codigo = '4101'");
        cuenta(QStringLiteral("4102"));
        ejecutar("UPDATE MA_CUENTAS SET BLOQUEO = 1 WHERE Codigo = '4102'");
        cuenta(QStringLiteral("4103"));
        ejecutar("UPDATE MA_CUENTAS SET TipoVista = 'BC' WHERE Codigo = '4103'");
        cuenta(QStringLiteral("4104"));
        ejecutar("UPDATE MA_CUENTAS SET MedioDePago = 'EF' WHERE Codigo = '4104'");
        // Textil Norte is a plain customer with optional code OPC1, Ferias del Sur is removed, and
        // the 'PR' account under the customers' title is refused as not a customer. With these
        // three, the window proposes 1102000010 as the next free code.
        empresa("1102000001", "Textil Norte", "CL", "OPC1", false);
        empresa("1102000005", "Ferias del Sur", "CL", "", true);
        empresa("1102000009", "Proveedor Cruzado", "PR", "", false);
        ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('B', 'BUENOS AIRES')");
        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('AR', 'ARGENTINA')");
        ejecutar("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('80', 'CUIT')");
        ejecutar("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('96', 'DNI')");
        ejecutar("INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION) VALUES ('1', 'RESPONSABLE INSCRIPTO')");
        // The sale conditions: CT30 is for 'V', CP60 for 'C', and LIB has a NULL HABILITADOPARA.
        // The window's TipoLista is "V", so the rules test expects CP60 to be refused and the
        // other two to be accepted.
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA) "
                 "VALUES ('CT30', 'Contado 30', 30, 'V')");
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA) "
                 "VALUES ('CP60', 'Compra 60', 60, 'C')");
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA) "
                 "VALUES ('LIB', 'Libre', 0, NULL)");
        ejecutar("INSERT INTO TA_PERCEPCION (IDPERCEPCION, DESCRIPCION) VALUES ('P1', 'IIBB')");
        // Postal code 7000 maps to Tandil, so typing it into CPOSTAL fills LOCALIDAD.
        ejecutar("INSERT INTO MAPINFO_LOCALIDADES (LOCALIDAD, PARTIDO, COD_POSTAL, PROVINCIA) "
                 "VALUES ('Tandil', 'Tandil', '7000', 'B')");
        // ClaseDefault reads back as "2". NOM_PCLASE8 gives class 8 the caption "Mayorista" that
        // the rules test expects.
        config(QStringLiteral("ClaseDePrecioDefault"), QStringLiteral("2"));
        config(QStringLiteral("NOM_PCLASE0"), QStringLiteral("Lista"));
        config(QStringLiteral("NOM_PCLASE8"), QStringLiteral("Mayorista"));
    }
    // Closes the window after each test, so the next test's ventana does not find one left behind.
    ~Empresas() override { cerrar<FrmMaClientes2>(); }

    // Inserts a customer row with Titulo 0 and its additional row with province B, country AR,
    // document type 80 and a document number. The values are spliced into the SQL with arg and are
    // not quoted or escaped. The removed flag becomes the literal 1 or 0. Tests also call this
    // mid-way to store a code after the window has judged it new.
    void empresa(const char* codigo, const char* nombre, const char* tipoVista, const char* opcional, bool baja)
    {
        ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, CodigoOpcional, "
                                "Dada_De_Baja) VALUES ('%1', '%2', 0, '%3', '%4', %5)")
                     .arg(codigo, nombre, tipoVista, opcional, baja ? "1" : "0"));
        ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, PROVINCIA, PAIS, DOCUMENTO_TIPO, "
                                "NUMERO_DOCUMENTO, OBSERVACIONES) VALUES ('%1', 'B', 'AR', '80', '20123456786', "
                                "'Cliente de prueba')")
                     .arg(codigo));
    }

    // The window under test, obtained through the fixture's abrir.
    static FrmMaClientes2& ventana() { return abrir<FrmMaClientes2>(); }
    // Looks up a box by its data column name, converted from Latin-1.
    static ui::TextBox& caja(FrmMaClientes2& w, const char* columna) { return w.Caja(QString::fromLatin1(columna)); }
    // Marca returns a pointer, which is dereferenced here. Callers pass only columns the window
    // has marks for.
    static ui::CheckBox& marca(FrmMaClientes2& w, const char* columna)
    {
        return *w.Marca(QString::fromLatin1(columna));
    }
    // The description label of a column's box.
    static ui::Label& detalle(FrmMaClientes2& w, const char* columna)
    {
        // Matches DataField without regard to case. When no label matches, it throws out_of_range
        // with the column name, so a misspelt column fails the test instead of reading another
        // label.
        for (int i : w.lblDetalle.indices())
            if (w.lblDetalle(i).DataField().compare(QString::fromLatin1(columna), Qt::CaseInsensitive) == 0)
                return w.lblDetalle(i);
        throw std::out_of_range(columna);
    }
};

TEST_F(Empresas, LoadsAsTheCustomersWindowReadyForANewAccount)
{
    // Several currencies are turned on here, yet the currency controls are still expected hidden
    // below.
    config(QStringLiteral("UsaMultilesMonedas"), QStringLiteral("SI"));
    config(QStringLiteral("MonedaCompras"), QStringLiteral("1"));
    // Set before opening and expected blank afterwards, so opening the customers' window clears
    // the suppliers' title.
    TituloProveedores = QStringLiteral("2101");
    FrmMaClientes2& w = ventana();
    EXPECT_EQ(w.Caption(), "EMPRESAS");
    EXPECT_EQ(w.LblCodigo->Caption(), "Cliente");
    EXPECT_TRUE(w.pClientes);
    EXPECT_EQ(gParametroAdicional, "1");
    EXPECT_EQ(TituloClientes, "1102");
    EXPECT_EQ(TituloProveedores, "");
    EXPECT_EQ(w.TipoLista, "V");
    EXPECT_EQ(w.ClaseDefault, "2");
    EXPECT_EQ(w.TablaActiva, "vt_Clientes");

    // Outside "&Carga de Datos" and "Notas"; inside "&Datos Generales".
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(w.SSTab1->TabVisible(t), t == 0 || t == 3) << t;
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(w.SSTab3->TabVisible(t), t == 0) << t;
    EXPECT_EQ(w.SSTab3->TabCaption(2), "Condición de Venta");
    EXPECT_EQ(marca(w, "FCC_Sin_OC").Caption(), "INCLUIR EN REPARTO");
    EXPECT_EQ(w.FrmDomicilioFiscal->Caption(), "Domicilio de Entrega") << "a missing setting reads as a blank";

    // Supplier-only controls, the branch and the currency are hidden, even
    // with several currencies in use; the optional code is shown.
    for (const char* columna : {"DatosPago", "IdLista", "dto1", "Dto2", "Dto3", "idDepositoEntregaOC", "Consignacion"})
        EXPECT_FALSE(caja(w, columna).Visible()) << columna;
    EXPECT_FALSE(caja(w, "Consignacion").Enabled());
    for (const char* columna : {"OCCambiaCosto", "EmiteSobresPorOP", "ProveedorLocal", "ProveedorCompartido"})
        EXPECT_FALSE(marca(w, columna).Visible()) << columna;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             w.LblPago, w.lblLista, w.LblLiquidacion, w.lblDepositoEntrega, w.CmbMoneda, w.LblMoneda, w.TxtSucursal})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_TRUE(w.lblCodOpt->Visible());
    EXPECT_TRUE(caja(w, "CodigoOpcional").Visible());
    // The company name takes the branch box's place.
    EXPECT_EQ(caja(w, "Razon_Social").Left(), w.TxtSucursal->Left());
    // The name box starts at the branch box's Left and is wider than 7080 by exactly the branch
    // box's Width.
    EXPECT_EQ(caja(w, "Razon_Social").Width(), 7080 + w.TxtSucursal->Width());

    // Ready for a new account: the title in the code box, detail off but
    // for the code and the price class.
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_FALSE(w.Nuevo || w.Modifica || w.Baja);
    // Only index 0, the code box, and the box whose DataField is "Clase" are enabled. Every other
    // detail box and every mark is off until an account is shown or started.
    for (int i : w.txtFields.indices()) {
        const QString columna = w.txtFields(i).DataField();
        const bool activa = i == 0 || columna == "Clase";
        EXPECT_EQ(w.txtFields(i).Enabled(), activa) << columna.toStdString();
    }
    for (int i : w.Chkfields.indices())
        EXPECT_FALSE(w.Chkfields(i).Enabled()) << i;
}

TEST_F(Empresas, TheDeliveryAddressCaptionFollowsItsSetting)
{
    // Values that read as no (N, no, 0, False, FALSO, in mixed case) give "Domicilio Fiscal". SI
    // and 1 give "Domicilio de Entrega", as does a missing setting in the first test.
    const struct {
        const char* valor;
        const char* caption;
    } casos[] = {{"N", "Domicilio Fiscal"},     {"no", "Domicilio Fiscal"},    {"0", "Domicilio Fiscal"},
                 {"False", "Domicilio Fiscal"}, {"FALSO", "Domicilio Fiscal"}, {"SI", "Domicilio de Entrega"},
                 {"1", "Domicilio de Entrega"}};
    for (const auto& caso : casos) {
        config(QStringLiteral("ClienteLeyendaDomicilioEntrega"), QString::fromLatin1(caso.valor));
        FrmMaClientes2& w = ventana();
        EXPECT_EQ(w.FrmDomicilioFiscal->Caption(), caso.caption) << caso.valor;
        // Closes each window so that each case opens a new one that reads the setting just
        // written.
        cerrar<FrmMaClientes2>();
    }
}

TEST_F(Empresas, CommandsAreReadWhateverTheirCase)
{
    FrmMaClientes2& w = ventana();
    // "nuevo" in lower case proposes the next free code under 1102, enters new mode and focuses
    // the code box.
    w.UtilKor1_Comando("nuevo");
    EXPECT_EQ(w.txtFields(0).Text(), "1102000010") << "the next free code under the title";
    EXPECT_TRUE(w.Nuevo);
    EXPECT_FALSE(w.Modifica || w.Baja);
    EXPECT_TRUE(w.txtFields(0).HasFocus());

    // Typing a stored code switches from new to modify mode.
    teclear(w.txtFields(0), "1102000001");
    ASSERT_TRUE(w.Modifica);
    // Shows and selects tab 1 of SSTab3, so the cancel below can be seen returning to tab 0.
    w.SSTab3->setTabVisible(1, true);
    w.SSTab3->setTab(1);
    w.UtilKor1_Comando("Otra Cosa");
    EXPECT_TRUE(w.Modifica) << "a word outside the bar's does nothing";
    EXPECT_EQ(w.txtFields(0).Text(), "1102000001");

    // Cancelling clears modify mode and puts the bare title back in the code box. It also returns
    // to the first tab, turns the detail off and gives the focus to the code box.
    w.UtilKor1_Comando("cancelar");
    EXPECT_FALSE(w.Modifica);
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_EQ(w.SSTab3->Tab(), 0);
    EXPECT_FALSE(caja(w, "Razon_Social").Enabled());
    EXPECT_TRUE(w.txtFields(0).HasFocus());

    // The report program of the program folder, for customers.
    {
        // The recorder captures program launches. Exactly one start is expected, and its path must
        // contain "/Fendalor".
        ui::LaunchRecorder lanzador;
        testsupport::command(w, "REPORTE");
        ASSERT_EQ(lanzador.started.size(), 1);
        EXPECT_TRUE(lanzador.started[0].contains("/Fendalor")) << lanzador.started[0].toStdString();
    }

    // The data sheet of the window's view, keyed by the code.
    QString sql, clave;
    long filas = 0;
    {
        ui::DialogScript s;
        // Runs when the data sheet window appears, copying its SQL, key column and grid row count
        // for the checks after the click.
        s.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) {
            sql = p.SQL;
            clave = p.PrimaryKey;
            filas = p.VmDbGrid1->TotalRegistros();
        });
        testsupport::clickCommand(w, "PLANILLA");
    }
    EXPECT_EQ(sql,
              "SELECT Razon_Social, Codigo, Contacto, Calle, Numero, Piso, Departamento, CPostal, Localidad, "
              "Provincia, Pais, Telefono, Fax, Mail, Documento_Tipo, Numero_Documento, Observaciones FROM "
              "vt_Clientes");
    EXPECT_EQ(clave, "Codigo");
    // Three rows, as many as the accounts empresa inserted under 1102, removed and 'PR' ones
    // included.
    EXPECT_EQ(filas, 3);

    // After CERRAR the shared instance no longer exists, so the fixture's closing has nothing left
    // to close.
    testsupport::clickCommand(w, "CERRAR");
    EXPECT_FALSE(ui::SharedForm<FrmMaClientes2>::exists());
}

TEST_F(Empresas, TheCodeShowsItsAccountOrStartsANewOne)
{
    FrmMaClientes2& w = ventana();
    // Enter on a stored code loads it in modify mode, enables the detail and moves the focus to
    // the name box.
    teclear(w.txtFields(0), "1102000001");
    EXPECT_TRUE(w.Modifica);
    EXPECT_FALSE(w.Nuevo);
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Textil Norte");
    EXPECT_TRUE(caja(w, "Razon_Social").Enabled()) << "detail on";
    EXPECT_TRUE(caja(w, "Razon_Social").HasFocus()) << "Enter moves on";

    // The optional code finds the account, shown under its real code.
    teclear(w.txtFields(0), "OPC1");
    EXPECT_EQ(w.txtFields(0).Text(), "1102000001");
    EXPECT_TRUE(w.Modifica);

    // An unused code under the title starts a new account, with the detail enabled but empty.
    teclear(w.txtFields(0), "1102000077");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_FALSE(w.Modifica);
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "") << "the detail starts empty";
    EXPECT_TRUE(caja(w, "Razon_Social").Enabled());

    // A removed account is shown after its notice.
    {
        ui::DialogScript s;
        // One OK answer for the single removal notice. The account is then shown as usual, with no
        // error.
        s.answer(ui::vbOK);
        teclear(w.txtFields(0), "1102000005");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].prompt, "La Cuenta Fue dada de Baja... ");
        EXPECT_EQ(s.shown()[0].title, "Aviso al Operador!!!");
        EXPECT_EQ(s.shown()[0].buttons, ui::vbOKOnly + ui::vbQuestion);
    }
    EXPECT_TRUE(w.Modifica);
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Ferias del Sur");
}

TEST_F(Empresas, ACodeOfAnotherKindOrFormIsRefused)
{
    FrmMaClientes2& w = ventana();
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        // The 'PR' account is refused with a notice. Modify mode stays off, the detail stays empty
        // and disabled, and the focus returns to the code box.
        teclear(w.txtFields(0), "1102000009");
        esperarAviso(s, "El Codigo Ingresado no Corresponde a un cliente ");
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_FALSE(w.Modifica) << "a supplier's account is not shown";
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "");
    EXPECT_FALSE(caja(w, "Razon_Social").Enabled());
    EXPECT_TRUE(w.txtFields(0).HasFocus());

    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        // This code has one digit more than the ten-digit codes of the fixture. It is refused by
        // the format message alone, with no lookup message after it.
        teclear(w.txtFields(0), "11020000011");
        ASSERT_EQ(s.shown().size(), 1u) << "only the format message";
        EXPECT_TRUE(s.shown()[0].prompt.startsWith("El formato de la Cuenta del "))
            << s.shown()[0].prompt.toStdString();
        EXPECT_EQ(s.shown()[0].title, "Aviso al Operador");
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_FALSE(caja(w, "Razon_Social").Enabled()) << "the detail stays off";
}

// The rules of the boxes of "&Datos Generales", each accepted with Enter on
// a new account: the refused value keeps the focus with its message.
TEST_F(Empresas, FieldRulesRefuseWithTheirMessage)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000077");
    ASSERT_TRUE(w.Nuevo);
    // Set without Enter, so the number box below is checked against type 80, which the fixture's
    // table describes as CUIT.
    caja(w, "DOCUMENTO_TIPO").setText("80");
    const struct {
        // The cases run in order and share the one new account. The province is refused blank and
        // then accepted as B, and the country is only ever refused.
        const char* columna;
        const char* valor;
        const char* mensaje; // "" when accepted
    } casos[] = {
        {"PROVINCIA", "", "Debe ingresar el campo : Provincia"},
        {"PAIS", "", "Debe ingresar el campo : País"},
        {"PROVINCIA", "B", ""},
        {"NUMERO_DOCUMENTO", "20123456785", "El Cuit es Incorrecto!!!"},
        {"NUMERO_DOCUMENTO", "", "El Cuit es Incorrecto!!!"},
        {"NUMERO_DOCUMENTO", "20-12345678-6", ""},
        {"Clase", "9", "Debe informar un valor entre 0 y 8"},
        {"Clase", "-1", "Debe informar un valor entre 0 y 8"},
        {"Clase", "0", ""},
        {"Clase", "8", ""},
        {"IDCOND_Cpra_Vta", "CP60", "El codigo ingresado es inexistente"},
        {"IDCOND_Cpra_Vta", "CT30", ""},
        {"IDCOND_Cpra_Vta", "LIB", ""},
        {"CodigoOpcional", "OPC1",
         "El Código Opcional ingresado se repite para la cuenta: 1102000001 Textil Norte\r\n"
         "Modifique el mismo y vuelva a intentarlo."},
        {"CodigoOpcional", "OPC2", ""},
    };
    for (const auto& caso : casos) {
        ui::TextBox& c = caja(w, caso.columna);
        ui::DialogScript s;
        // An OK answer is queued only for refused cases, because accepted cases must show no
        // message at all.
        if (*caso.mensaje != '\0')
            s.answer(ui::vbOK);
        teclear(c, QString::fromUtf8(caso.valor));
        const bool refusado = *caso.mensaje != '\0';
        EXPECT_EQ(w.HayError, refusado) << caso.columna << " " << caso.valor;
        if (refusado) {
            // A refused box keeps the focus; an accepted one passes it on.
            esperarAviso(s, QString::fromUtf8(caso.mensaje));
            EXPECT_TRUE(c.HasFocus()) << caso.columna;
        } else {
            EXPECT_TRUE(s.shown().empty()) << caso.columna << " " << caso.valor;
            EXPECT_FALSE(c.HasFocus()) << caso.columna << " moves on";
        }
    }
    // The last accepted class, 8, is captioned by NOM_PCLASE8. The last accepted condition, LIB,
    // shows its description.
    EXPECT_EQ(w.LblDesClase->Caption(), "Mayorista") << "the configured name of the class";
    EXPECT_EQ(detalle(w, "IDCOND_Cpra_Vta").Caption(), "Libre");
}

// A code its table does not hold is refused by the description label, and
// then by the field's own notice, which gives the focus back.
TEST_F(Empresas, AnUnknownCodeIsRefusedThroughItsDescriptionLabel)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000077");
    ui::TextBox& pais = caja(w, "PAIS");
    {
        ui::DialogScript s;
        // Two OK answers for two boxes: first the label's message naming TA_PAISES, then the
        // field's own shorter notice.
        s.answer(ui::vbOK).answer(ui::vbOK);
        teclear(pais, "ZZ");
        ASSERT_EQ(s.shown().size(), 2u);
        EXPECT_EQ(s.shown()[0].prompt, "CODIGO INCORRECTO Tabla:TA_PAISES");
        esperarAviso(s, "CODIGO INCORRECTO");
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_TRUE(pais.HasFocus());
    teclear(pais, "AR");
    EXPECT_FALSE(w.HayError);
    // The caption reads "Argentina" although TA_PAISES stores the name in capitals.
    EXPECT_EQ(detalle(w, "PAIS").Caption(), "Argentina");
}

TEST_F(Empresas, TheImputationAccountMustTakePostings)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000077");
    // Each refusal has its own fixture account: a missing code, the code 41, blocked 4102, 'BC'
    // view 4103, a customer, and 4104 with payment medium 'EF'. 4103 and the customer share the
    // same message.
    const struct {
        const char* codigo;
        const char* mensaje;
    } casos[] = {
        {"9999", "Codigo de Cuenta Inexistente "},
        {"41", "Codigo de Cuenta no Imputable"},
        {"4102", "Codigo de Cuenta BLOQUEADA"},
        {"4103",
         "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser de un Cliente, Proveedor o "
         "Caja y Bancos"},
        {"1102000001",
         "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser de un Cliente, "
         "Proveedor o Caja y Bancos"},
        {"4104",
         "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser utilizada para movimientos "
         "de Caja y Bancos"},
    };
    for (const auto& caso : casos) {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        // Each refused code leaves HayError set and keeps the focus in txtImputacion for the next
        // attempt.
        teclear(*w.txtImputacion, QString::fromLatin1(caso.codigo));
        esperarAviso(s, QString::fromLatin1(caso.mensaje));
        EXPECT_TRUE(w.HayError) << caso.codigo;
        EXPECT_TRUE(w.txtImputacion->HasFocus()) << caso.codigo;
    }
    // 4101 passes, shows its description and moves the focus on.
    teclear(*w.txtImputacion, "4101");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(w.DescImputacion->Caption(), "Ventas de Stands");
    EXPECT_FALSE(w.txtImputacion->HasFocus());
}

// Enter moves into the town the postal code filled in with its text
// selected: what is typed replaces it.
TEST_F(Empresas, TheTownFilledByThePostalCodeIsTypedOver)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000077");
    // Enter on 7000 fills LOCALIDAD with Tandil and moves there with all six letters selected.
    teclear(caja(w, "CPOSTAL"), "7000");
    ui::TextBox& localidad = caja(w, "LOCALIDAD");
    ASSERT_TRUE(localidad.HasFocus());
    EXPECT_EQ(localidad.SelLength(), 6);
    // The typed text replaces the selection instead of being appended to Tandil.
    testsupport::typeText(localidad, QString::fromUtf8("Córdoba"));
    EXPECT_EQ(localidad.Text(), QString::fromUtf8("Córdoba"));
}

TEST_F(Empresas, LimitsPostalCodeAndBoxesThatCannotTakeTheFocus)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000077");
    // The vendors' limits add up to 110. A total of 100 is refused and 110 is accepted, so the
    // check is strict.
    caja(w, "LIMITE_CREDITO1").setText("60");
    caja(w, "LIMITE_CREDITO2").setText("50");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        teclear(caja(w, "LIMITE_CREDITO"), "100");
        esperarAviso(s,
                     QString::fromUtf8("La suma de los límites de crédito asignados a los vendedores es superior al "
                                       "límite de crédito total informado!!!.\r\nCompruebe los valores y vuelva a "
                                       "intentarlo."));
        EXPECT_TRUE(w.HayError);
    }
    teclear(caja(w, "LIMITE_CREDITO"), "110");
    EXPECT_FALSE(w.HayError) << "a sum equal to the limit passes";

    teclear(caja(w, "CPOSTAL"), "7000");
    EXPECT_EQ(caja(w, "LOCALIDAD").Text(), "Tandil");
    // A postal code not in MAPINFO_LOCALIDADES raises no error and leaves the town as it was.
    teclear(caja(w, "CPOSTAL"), "9999");
    EXPECT_FALSE(w.HayError) << "an unknown postal code is no error";
    EXPECT_EQ(caja(w, "LOCALIDAD").Text(), "Tandil");

    ui::TextBox& percepcion = caja(w, "RETIVA_IdRetencion");
    percepcion.setText("ZZ");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        // ValidaCampo is called directly, without Enter, on the perception code.
        w.ValidaCampo(percepcion);
        esperarAviso(s, "Codigo de Retencion Inexistente");
    }
    EXPECT_TRUE(w.HayError);
    percepcion.setText("P1");
    w.ValidaCampo(percepcion);
    EXPECT_FALSE(w.HayError);

    // A refused box that cannot take the focus (the detail is off) shows
    // its message but holds nothing back.
    testsupport::command(w, "CANCELAR");
    ASSERT_FALSE(caja(w, "PROVINCIA").Enabled());
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        w.ValidaCampo(caja(w, "PROVINCIA"));
        esperarAviso(s, "Debe ingresar el campo : Provincia");
    }
    EXPECT_FALSE(w.HayError);
}

TEST_F(Empresas, SavingChecksEveryBoxFirst)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000077");
    // Only the name is filled, so GRABAR stops at the first required box, Provincia.
    caja(w, "Razon_Social").setText("Stands Nuevos");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        esperarAviso(s, "Debe ingresar el campo : Provincia");
    }
    EXPECT_TRUE(w.HayError);
    // The refusal writes no row, keeps the new code on screen, puts the focus on the refused box
    // and leaves Grabando off.
    EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '1102000077'"), 0) << "nothing saved";
    EXPECT_EQ(w.txtFields(0).Text(), "1102000077") << "the account stays on screen";
    EXPECT_TRUE(caja(w, "PROVINCIA").HasFocus()) << "the focus stays on the refused box";
    EXPECT_FALSE(w.Grabando);

    caja(w, "PROVINCIA").setText("B");
    caja(w, "PAIS").setText("AR");
    // With province and country filled, the save writes both MA_CUENTAS and MA_CUENTASADIC, then
    // resets the window to the bare title.
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(valor("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1102000077'"), "Stands Nuevos");
    EXPECT_EQ(valor("SELECT PROVINCIA FROM MA_CUENTASADIC WHERE CODIGO = '1102000077'").trimmed(), "B");
    EXPECT_EQ(w.txtFields(0).Text(), "1102") << "ready for the next account";
    EXPECT_TRUE(w.txtFields(0).HasFocus());
    EXPECT_FALSE(caja(w, "Razon_Social").Enabled());
}

// Another user stores the same new code meanwhile: the save refuses it and
// keeps what was typed.
class CodigoTomado : public Empresas {
protected:
    // A new account typed as a user does, with its required boxes.
    FrmMaClientes2& nuevaCuenta(const QString& codigo)
    {
        // Fills the name, province and country, the boxes the save test showed to be required, so
        // only the code can make the save fail.
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), codigo);
        EXPECT_TRUE(w.Nuevo);
        caja(w, "Razon_Social").setText("Stands Nuevos");
        caja(w, "PROVINCIA").setText("B");
        caja(w, "PAIS").setText("AR");
        return w;
    }
    // "GRABAR" ends in the notice of a code already used.
    static void grabarRechazado(FrmMaClientes2& w)
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        // The expected notice begins with a space.
        esperarAviso(s, " El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
    }
};

TEST_F(CodigoTomado, ANewCodeTakenMeanwhileIsNotSavedOverTheOtherAccount)
{
    FrmMaClientes2& w = nuevaCuenta("1102000077");
    // The same code is stored after the window judged it new, so the save finds it taken.
    empresa("1102000077", "Otra Empresa", "CL", "", false);
    grabarRechazado(w);
    EXPECT_TRUE(w.HayError);
    EXPECT_TRUE(w.CodigoRepetido);
    // The other account's description is not overwritten. The typed name stays on screen,
    // CodigoRepetido is set and the focus returns to the code box.
    EXPECT_EQ(valor("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1102000077'"), "Otra Empresa");
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Stands Nuevos");
    EXPECT_TRUE(w.txtFields(0).HasFocus());
}

TEST_F(Empresas, ABranchIsCheckedEvenAfterAnEarlierBoxFailed)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    ASSERT_TRUE(w.Modifica);
    // Blanks the province of a stored account, then points the window at the branch table with
    // branch 2.
    caja(w, "PROVINCIA").setText("");
    w.TablaActiva = QStringLiteral("MA_CUENTASSUC");
    w.TxtSucursal->setText("2");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    // ValidarCampos fails on the province, yet it still treats the unstored branch as new. The
    // active table name reads back in lower case, and Grabando stays off.
    EXPECT_FALSE(w.ValidarCampos());
    esperarAviso(s, "Debe ingresar el campo : Provincia");
    EXPECT_TRUE(w.Nuevo) << "the branch, not stored, is a new one";
    EXPECT_FALSE(w.Modifica);
    EXPECT_EQ(w.TablaActiva, "ma_cuentassuc");
    EXPECT_FALSE(w.Grabando);
}

TEST_F(Empresas, RemovalMarksTheShownAccountOnly)
{
    FrmMaClientes2& w = ventana();
    {
        // Nothing shown: "BORRAR" is not offered; nothing asked, no account written.
        ui::DialogScript s;
        // With no account shown, BORRAR asks nothing and writes nothing. All three accounts under
        // 1102 stay in place.
        testsupport::clickCommand(w, "BORRAR");
        EXPECT_TRUE(s.shown().empty());
    }
    EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo LIKE '1102%' AND Titulo = 0"), 3);

    teclear(w.txtFields(0), "1102000001");
    {
        ui::DialogScript s;
        // Answering No keeps modify mode and Baja off. Only Ferias del Sur, removed in the
        // fixture, carries the flag.
        s.answer(ui::vbNo);
        testsupport::clickCommand(w, "BORRAR");
        esperarPreguntaBaja(s);
    }
    EXPECT_TRUE(w.Modifica) << "No changes no flag";
    EXPECT_FALSE(w.Baja);
    EXPECT_EQ(contar("MA_CUENTAS WHERE Dada_De_Baja = 1"), 1) << "only the account removed beforehand";
    {
        ui::DialogScript s;
        // Answering Yes flags 1102000001 as removed, resets the code box to the title and leaves
        // Baja off again.
        s.answer(ui::vbYes);
        testsupport::clickCommand(w, "BORRAR");
    }
    EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '1102000001' AND Dada_De_Baja = 1"), 1);
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_FALSE(w.Baja);
}

TEST_F(Empresas, BoxEventsColoursAndTheBlockedMark)
{
    // The focus colours are set before opening, so the window paints focused boxes with them.
    CFondo = 0x00FFFF;
    CLetra = 0x800000;
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    ui::TextBox& contacto = caja(w, "CONTACTO");
    // CONTACTO takes the focus colours and offers no look-up.
    contacto.SetFocus();
    EXPECT_EQ(contacto.BackColor(), 0x00FFFF);
    EXPECT_EQ(contacto.ForeColor(), 0x800000);
    EXPECT_FALSE(w.UtilKor1->ConsultaHabilitada());
    ui::TextBox& pais = caja(w, "PAIS");
    // Leaving CONTACTO restores a white background and black text. PAIS offers its look-up and
    // becomes the current field index.
    pais.SetFocus();
    EXPECT_EQ(contacto.BackColor(), 0xFFFFFF);
    EXPECT_EQ(contacto.ForeColor(), 0);
    EXPECT_TRUE(w.UtilKor1->ConsultaHabilitada()) << "a coded box offers its look-up";
    EXPECT_EQ(w.IndiceCampo, w.Indice("PAIS"));

    // Enter in the observations neither validates nor moves on, and adds
    // no line.
    ui::TextBox& obs = caja(w, "OBSERVACIONES");
    obs.SetFocus();
    obs.setText("Pagos a 30");
    // The blank province would be refused if validation ran, so HayError staying false shows that
    // Enter in the observations validated nothing.
    caja(w, "PROVINCIA").setText("");
    enter(obs);
    EXPECT_TRUE(obs.HasFocus());
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(obs.Text(), "Pagos a 30");

    ui::CheckBox& bloqueo = marca(w, "BLOQUEO");
    // The BLOQUEO mark's text turns 255 when checked and back to 0 when unchecked. Other marks,
    // such as ExentoIVAServicios, stay at 0.
    bloqueo.setValue(ui::vbChecked);
    EXPECT_EQ(bloqueo.ForeColor(), 255);
    bloqueo.setValue(ui::vbUnchecked);
    EXPECT_EQ(bloqueo.ForeColor(), 0);
    ui::CheckBox& exento = marca(w, "ExentoIVAServicios");
    exento.setValue(ui::vbChecked);
    EXPECT_EQ(exento.ForeColor(), 0);
}

TEST_F(Empresas, LookUpsWriteTheChosenCodeAndAcceptIt)
{
    FrmMaClientes2& w = ventana();
    // The account code: the view's list, or the LIKE look-up when set.
    {
        ui::DialogScript s;
        // Chooses 1102000001 in the look-up list. The query captured in sqlConsulta reads the
        // customers' view with no LIKE.
        elegirEnConsulta(s, "1102000001");
        w.txtFields(0).SetFocus();
        testsupport::command(w, "CONSULTAR");
    }
    EXPECT_TRUE(sqlConsulta.contains("VT_CLIENTES", Qt::CaseInsensitive)) << sqlConsulta.toStdString();
    EXPECT_FALSE(sqlConsulta.contains("LIKE", Qt::CaseInsensitive));
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Textil Norte");

    // "si" in lower case turns the LIKE look-up on.
    config(QStringLiteral("UsaConsultaLIKE"), QStringLiteral("si"));
    testsupport::command(w, "CANCELAR");
    w.txtFields(0).setText("Ferias");
    {
        // No column of the view is configured for the LIKE look-up: it says
        // so and lists the whole view, with its row limit.
        ui::DialogScript s;
        // Three dialogs in order: the notice that no columns are configured, the list where the
        // removed account is chosen, and that account's removal notice.
        s.answer(ui::vbOK);
        elegirEnConsulta(s, "1102000005");
        s.answer(ui::vbOK);
        testsupport::command(w, "CONSULTAR");
        ASSERT_EQ(s.shown().size(), 3u);
        EXPECT_EQ(s.shown()[0].prompt, "No hay seleccionados campos personalizados para la consulta de Clientes");
        EXPECT_EQ(s.shown()[2].prompt, "La Cuenta Fue dada de Baja... ");
    }
    EXPECT_TRUE(sqlConsulta.startsWith("SELECT top ", Qt::CaseInsensitive)) << sqlConsulta.toStdString();
    EXPECT_EQ(w.txtFields(0).Text(), "1102000005");
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Ferias del Sur");

    // A cancelled look-up leaves the box as it was.
    ui::TextBox& provincia = caja(w, "PROVINCIA");
    provincia.setText("B");
    provincia.SetFocus();
    {
        ui::DialogScript s;
        // An empty choice cancels the look-up. The province box keeps B, and the query is the
        // TA_ESTADOS list ordered by description.
        elegirEnConsulta(s, "");
        testsupport::command(w, "CONSULTAR");
    }
    EXPECT_EQ(sqlConsulta.trimmed(), "SELECT CODIGO,DESCRIPCION FROM TA_ESTADOS ORDER BY DESCRIPCION");
    EXPECT_EQ(provincia.Text(), "B");

    // The imputation list: accounts that take postings, blocked ones
    // included; the choice shows its description without a check.
    w.txtImputacion->SetFocus();
    {
        ui::DialogScript s;
        // Reads every cell of the list, since the test does not fix which column holds the code.
        // It checks that blocked 4102 is offered while 41, 4103, 4104 and the customer are not,
        // then selects 4102.
        s.windowOf<Lib_FrmCons3>([this](Lib_FrmCons3& d) {
            sqlConsulta = d.SQL;
            auto* lista = d.ListView1();
            QStringList codigos;
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                for (int c = 0; c < lista->columnCount(); ++c)
                    codigos << lista->topLevelItem(i)->text(c).trimmed();
            EXPECT_TRUE(codigos.contains("4101"));
            EXPECT_TRUE(codigos.contains("4102"));
            EXPECT_FALSE(codigos.contains("4103"));
            EXPECT_FALSE(codigos.contains("4104"));
            EXPECT_FALSE(codigos.contains("41"));
            EXPECT_FALSE(codigos.contains("1102000001"));
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                if (lista->topLevelItem(i)->text(0).trimmed() == "4102"
                    || lista->topLevelItem(i)->text(1).trimmed() == "4102")
                    lista->setCurrentItem(lista->topLevelItem(i));
            d.CmdAceptar()->click();
        });
        testsupport::command(w, "CONSULTAR");
    }
    EXPECT_FALSE(sqlConsulta.contains("NOT CODIGO IN")) << "no tax accounts configured";
    EXPECT_EQ(w.txtImputacion->Text(), "4102");
    // The caption is the description 4102 was created with, since the fixture changed only 4101's
    // description.
    EXPECT_EQ(w.DescImputacion->Caption(), "Cuenta");
}

// The program's demo database, as a new user first opens the window on it.
class EmpresasDemo : public EntornoFormularios {
protected:
    EmpresasDemo()
    {
        // Clears the settings first, so only those in the demo script apply.
        ejecutar("DELETE FROM TA_CONFIGURACION");
        QFile archivo(QStringLiteral(ZELTO_SOURCE_DIR "/db/demo.sql"));
        if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("db/demo.sql");
        QTextStream entrada(&archivo);
        QString lote;
        QString linea;
        // Splits the script into batches at lines that hold only GO, in any case and with
        // surrounding spaces ignored. Only non-blank batches run.
        while (entrada.readLineInto(&linea)) {
            if (linea.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
                if (!lote.trimmed().isEmpty())
                    ejecutar(lote);
                lote.clear();
            } else {
                lote += linea + QLatin1Char('\n');
            }
        }
        // Runs the last batch, which has no GO after it.
        if (!lote.trimmed().isEmpty())
            ejecutar(lote);
    }
    ~EmpresasDemo() override { cerrar<FrmMaClientes2>(); }
};

TEST_F(EmpresasDemo, ADemoCustomerIsShownAndSavedWithoutANotice)
{
    FrmMaClientes2& w = abrir<FrmMaClientes2>();
    // The demo's customers' title is 11201.
    EXPECT_EQ(w.txtFields(0).Text(), "11201");
    teclear(w.txtFields(0), "112010005");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.Caja("Razon_Social").Text(), "Alimentos Villa Nueva e Hijos S.A.");
    EXPECT_EQ(w.Caja("OBSERVACIONES").Text(), "Exige factura antes del armado");
    EXPECT_EQ(w.ChkVerEnCpte->Value(), ui::vbChecked);
    w.Caja("CONTACTO").setText("Paula Acosta de Ríos");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(valor("SELECT CONTACTO FROM MA_CUENTASADIC WHERE CODIGO = '112010005'"), "Paula Acosta de Ríos");
    // The observation saved with the mark checked is stored with a leading asterisk that the box
    // did not show.
    EXPECT_EQ(valor("SELECT OBSERVACIONES FROM MA_CUENTASADIC WHERE CODIGO = '112010005'"),
              "*Exige factura antes del armado");
    EXPECT_EQ(w.txtFields(0).Text(), "11201");
}

TEST_F(Empresas, Screenshot)
{
    // Gives the picture the "Domicilio Fiscal" caption.
    config(QStringLiteral("ClienteLeyendaDomicilioEntrega"), QStringLiteral("NO"));
    // Fills the contact, address, condition, credit and imputation data of Textil Norte, so the
    // picture shows a complete record.
    ejecutar("UPDATE MA_CUENTASADIC SET CONTACTO = 'Ana Paz', CALLE = 'Av. del Libertador', NUMERO = '4101', "
             "CPOSTAL = '7000', LOCALIDAD = 'Tandil', TELEFONO = '0249 442-1000', MAIL = 'ventas@textilnorte.com.ar', "
             "IVA = '1', IDCOND_Cpra_Vta = 'CT30', LIMITE_CREDITO = 250000, CodigoImputacion = '4101' "
             "WHERE CODIGO = '1102000001'");
    // Saves the background colour so it can be put back after the picture.
    const long fondo = CFondo;
    CFondo = 0x00FFFF; // yellow
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    EXPECT_EQ(caja(w, "LOCALIDAD").Text(), "Tandil");
    testsupport::TempFolder carpeta;
    // With ZELTO_UPDATE_SCREENSHOTS set, the picture replaces docs/empresas.png; otherwise it goes
    // to a temporary folder.
    const QString ruta = qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")
        ? testsupport::sourcePath("docs/empresas.png")
        : carpeta.file("empresas.png");
    ASSERT_TRUE(ui::SaveScreenshot(w, ruta));
    // The picture shows the window as it stands: the box with the focus in
    // the focus colour, the account's code box white.
    const QImage foto(ruta);
    ASSERT_FALSE(foto.isNull());
    QWidget* foco = testsupport::focusedIn(w);
    ASSERT_NE(foco, nullptr);
    EXPECT_NE(foco, &w.txtFields(0));
    // The focus colour, set as 0x00FFFF, must appear in the picture as the pixel colour (255, 255,
    // 0).
    EXPECT_EQ(testsupport::colourIn(foto, w, *foco), QColor(255, 255, 0));
    EXPECT_EQ(testsupport::colourIn(foto, w, w.txtFields(0)), QColor(Qt::white));
    // LOCALIDAD must appear in the picture as the box itself draws.
    EXPECT_TRUE(testsupport::showsAsItself(foto, w, caja(w, "LOCALIDAD")));
    CFondo = fondo;
}

} // namespace
