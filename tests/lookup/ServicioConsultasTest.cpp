/*
 * Drives Lib_ClsCons3 end to end against the test database. Each test queues scripted windows and
 * message-box answers on a ui::DialogScript, calls ConsultaSearch, CheckOpciones or MenuOpciones,
 * lets the script act on the opened Lib_FrmCons3 as a person would, then checks the statement
 * shown, the dialogs that appeared and what the service left in ValorDevuelto, Valores and
 * CampoDevuelto. The fixture seeds customers, one inactive, a supplier and the default mask file.
 */
#include "EntornoConsultas.h"
#include "ImprimirQt.h"

#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/variant/Conversions.h"
#include "support/RealInput.h"
#include "support/db/LockingNeighbour.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class ServicioConsultas : public EntornoConsultas {
protected:
    ServicioConsultas()
    {
        // Sorted by name the customers are Abedul, Acme and Perez; 11204 is inactive and no
        // customers' list below shows it.
        cuenta("11201", "Perez Hnos", "Juan");
        cuenta("11202", "Acme SA", "Ana");
        cuenta("11203", "Abedul SRL", "Luis");
        cuenta("11204", "Dada de baja SA", "", true);
        cuenta("21101", "Proveedor Uno");
        lookup::CrearMascarasConsultas(rutaMascara());
    }

    // A service as the start-up leaves it.
    std::unique_ptr<Lib_ClsCons3> servicio()
    {
        // Each call gives a new service pointed at the fixture's mask file with masks switched on.
        auto s = std::make_unique<Lib_ClsCons3>();
        s->gRutaMascaraConsultas = rutaMascara();
        s->gUsarMascarasConsultas = true;
        return s;
    }

    // An empty variant reads as an empty string, so a cleared result compares equal to "".
    static QString texto(const vb::Variant& v) { return v.isEmpty() ? QString() : vb::CStr(v); }
};

Lib_FrmCons3& lista(QWidget& w)
{
    // A reference dynamic_cast throws std::bad_cast on a window of another class, failing the
    // test.
    return dynamic_cast<Lib_FrmCons3&>(w);
}

} // namespace

TEST_F(ServicioConsultas, MaskRoadShowsTheConfiguredColumnsAndReturnsTheTypedAheadRow)
{
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    ui::DialogScript script;
    QString visto;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        visto = d.SQL;
        // Columns follow the customers' mask record, and the ORDER BY sorts rows by RAZON_SOCIAL,
        // so the list does not sort itself.
        EXPECT_EQ(d.encabezados(), (QStringList{"RAZON_SOCIAL", "CODIGO", "CONTACTO"}));
        EXPECT_EQ(columna(d, 0), (QStringList{"Abedul SRL", "Acme SA", "Perez Hnos"}));
        EXPECT_FALSE(d.OrdenarPorLwv);
        // Typing "ac" in the first box frames Acme SA, which Accept then returns.
        d.CmbSearch(0)->setEditText("ac");
        d.CmdAceptar()->click();
    });
    QString campo;
    QString where;
    s->ConsultaSearch("VT_CLIENTES", nullptr, "", campo, where);
    // TOP 1000, the inactive filter and an ORDER BY on the first mask column were added to the
    // bare table name.
    EXPECT_EQ(
        visto,
        "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL ");
    // campo reports the first column; CampoDevuelto is cleared once the look-up ends.
    EXPECT_EQ(campo, "RAZON_SOCIAL");
    EXPECT_EQ(texto(s->ValorDevuelto), "11202");
    EXPECT_EQ(s->CampoDevuelto, "");
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(ServicioConsultas, TypeAheadOnAnyColumnAndKeysTypedInTheList)
{
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        d.CmbSearch(2)->setEditText("lu"); // CONTACTO
        // "lu" matches Luis in the third box, framing his company's row.
        EXPECT_EQ(d.ListView1()->currentItem()->text(0), "Abedul SRL");
        d.CmbSearch(2)->setEditText("x"); // no match: the selection stays
        EXPECT_EQ(d.ListView1()->currentItem()->text(0), "Abedul SRL");
        // Clicking the first box makes it the current box, where a key typed in the list later
        // lands.
        testsupport::click(*d.CmbSearch(0));
        d.CmbSearch(0)->setEditText("");
        QTreeWidget* filas = d.ListView1(); // a click on the framed row
        testsupport::click(*filas->viewport(), Qt::LeftButton, filas->visualItemRect(filas->currentItem()).center());
        teclear(d.ListView1(), Qt::Key_P); // goes to the current box
        EXPECT_EQ(d.CmbSearch(0)->currentText(), "P");
        EXPECT_TRUE(d.CmbSearch(0)->hasFocus());
        EXPECT_EQ(d.ListView1()->currentItem()->text(0), "Perez Hnos");
        teclear(d.CmbSearch(0), Qt::Key_F12);    // not an article look-up: no shortage report
        teclear(d.CmbSearch(0), Qt::Key_Return); // Enter in a box accepts too
    });
    s->ConsultaSearch("VT_CLIENTES");
    // Only the list window showed: F12 asked nothing and Enter in the box accepted the framed
    // 11201.
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(texto(s->ValorDevuelto), "11201");
}

TEST_F(ServicioConsultas, CancelLeavesEmptyTextAndNoCollection)
{
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    // Checks makes this look-up a check list; Escape in it and Cancel in the second call both
    // leave Valores null.
    s->Checks = true;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        EXPECT_TRUE(d.CheckBoxes);
        d.ListView1()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        teclear(d.ListView1(), Qt::Key_Escape);
    });
    script.window([&](QWidget& w) {
        EXPECT_FALSE(lista(w).CheckBoxes); // the check-list mode was for one look-up only
        lista(w).CmdCancelar()->click();
    });
    s->ConsultaSearch("VT_CLIENTES");
    // Escape cancels, and the cancel sets ValorDevuelto to an empty String, not an empty variant.
    EXPECT_EQ(s->ValorDevuelto.type(), vb::VarType::String);
    EXPECT_EQ(texto(s->ValorDevuelto), "");
    EXPECT_EQ(s->Valores, nullptr);
    s->ConsultaSearch("VT_CLIENTES");
    EXPECT_EQ(s->Valores, nullptr);

    // A value left from before is overwritten by a cancel too.
    s->ValorDevuelto = vb::Variant("previo");
    script.window([&](QWidget& w) { w.close(); }); // the title bar's close counts as a cancel
    s->ConsultaSearch("VT_CLIENTES");
    EXPECT_EQ(s->ValorDevuelto.type(), vb::VarType::String);
    EXPECT_EQ(texto(s->ValorDevuelto), "");
    EXPECT_EQ(s->Valores, nullptr);
}

TEST_F(ServicioConsultas, CheckListReturnsTickedRowsAndTicksTheDefaults)
{
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    s->Checks = true;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        // The defaults "11201,99" tick the row of 11201, third by name; 99 matches no row.
        EXPECT_EQ(d.ListView1()->topLevelItem(2)->checkState(0), Qt::Checked); // Perez, 11201 is a default
        EXPECT_EQ(d.ListView1()->topLevelItem(1)->checkState(0), Qt::Unchecked);
        d.ListView1()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        d.CmdAceptar()->click();
    });
    QString campo, where;
    s->ConsultaSearch("VT_CLIENTES", nullptr, "", campo, where, "", false, "11201,99");
    ASSERT_NE(s->Valores, nullptr);
    // Ticked codes come back in list order, Abedul's 11203 before Perez's 11201, with no single
    // value and Checks reset.
    EXPECT_EQ(*s->Valores, (QStringList{"11203", "11201"}));
    EXPECT_TRUE(s->ValorDevuelto.isEmpty());
    EXPECT_FALSE(s->Checks);
}

TEST_F(ServicioConsultas, ReturnedColumnsCollectionIsFilledThenEmptied)
{
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    // Three more columns of the accepted row are requested, one of them unknown.
    s->CmpsDevueltos->append({"CONTACTO", "RAZON_SOCIAL", "NO_EXISTE"});
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        lista(w).CmbSearch(0)->setEditText("per");
        teclear(lista(w).ListView1(), Qt::Key_Return);
    });
    s->ConsultaSearch("VT_CLIENTES", s->CmpsDevueltos);
    ASSERT_NE(s->Valores, nullptr);
    // an unknown column repeats the value taken before it
    EXPECT_EQ(*s->Valores, (QStringList{"Juan", "Perez Hnos", "Perez Hnos"}));
    // The request collection is emptied after the look-up while Valores keeps the values.
    EXPECT_TRUE(s->CmpsDevueltos->isEmpty());
    EXPECT_EQ(texto(s->ValorDevuelto), "11201");
}

TEST_F(ServicioConsultas, FieldListRoadAndTheRowLimit)
{
    // A table with no mask record: the dialog shows DESCRIPCION then CODIGO, without ID or
    // FECHAHORA_GRABACION.
    ejecutar(
        "CREATE TABLE MA_PRUEBA (ID int, CODIGO varchar(10), DESCRIPCION varchar(200), FECHAHORA_GRABACION datetime)");
    ejecutar("INSERT INTO MA_PRUEBA VALUES (1, 'B', 'Beta', NULL)");
    ejecutar("INSERT INTO MA_PRUEBA VALUES (2, 'A', 'A" + QString(99, QLatin1Char('a')) + "', NULL)");
    // TOPCONSART sets the TOP, so with ORDER BY DESCRIPCION only the 100-letter row, sorting
    // before Beta, loads.
    cfg["TOPCONSART"] = "1";
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        EXPECT_EQ(d.SQL, "SELECT TOP 1 DESCRIPCION,CODIGO FROM MA_PRUEBA ORDER BY DESCRIPCION ");
        EXPECT_EQ(columna(d, 0), (QStringList{"A" + QString(99, QLatin1Char('a'))}));
        // Columns fit the wider of header and texts, a long text up to 60 letters.
        const QFontMetrics letra(d.ListView1()->font());
        // Widths are 15 per pixel of font advance; the 100-letter text gets about the width of 60
        // X's.
        const double x60 = letra.horizontalAdvance(QString(60, QLatin1Char('X'))) * 15.0;
        EXPECT_NEAR(d.anchosColumnas().at(0), x60, 15);
        const double codigo = QFontMetrics(d.ListView1()->header()->font()).horizontalAdvance("CODIGO") * 15.0;
        EXPECT_GT(d.anchosColumnas().at(1), codigo);
        EXPECT_LT(d.anchosColumnas().at(1), x60 / 3) << "a one-letter code column is not as wide as its defined size";
        d.CmdAceptar()->click();
    });
    QString campo = "PREVIO";
    QString where = "CODIGO = 'B'";
    s->ConsultaSearch("MA_PRUEBA", nullptr, "", campo, where);
    EXPECT_EQ(campo, "DESCRIPCION");
    // The incoming where comes back wrapped in parentheses and blanks without narrowing the
    // statement shown, and PREVIO becomes the first column.
    EXPECT_EQ(where, " (CODIGO = 'B') ");
}

TEST_F(ServicioConsultas, SingleColumnMaskRecordAsksForConfigurationAndShowsNothing)
{
    // A record listing one column: the look-up shows one information box instead of the list.
    lookup::agregarMascara(rutaMascara(), {"X", "MA_UNA", "|SOLA|", ""});
    QFile archivo(rutaMascara());
    auto s = servicio();
    s->CampoDevuelto = "SOLA";
    s->Checks = true;
    s->ValorDevuelto = vb::Variant("previo");
    ui::DialogScript script;
    script.answer(ui::vbOK);
    // The lower-case table name still finds the record.
    s->ConsultaSearch("ma_una");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt, "Debe configurar la consulta para esta tabla");
    EXPECT_EQ(script.shown()[0].title, "Aviso al operador");
    EXPECT_EQ(script.shown()[0].buttons, ui::vbInformation);
    // Nothing on the service changes: value, returned field and check-list flag stay as set.
    EXPECT_EQ(texto(s->ValorDevuelto), "previo");
    EXPECT_EQ(s->CampoDevuelto, "SOLA");
    EXPECT_TRUE(s->Checks);
}

TEST_F(ServicioConsultas, StatementRoadReadsArticlesThroughTheirViewAndReportsAShortage)
{
    // The doubled quote stores a single quote, which the shortage prompt and stored row repeat.
    ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, DESCRIPCION, SUSPENDIDO) VALUES ('CA-12', 'Caño 1/2''', 0)");
    auto s = servicio();
    s->CampoDevuelto = "IdArticulo";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        // The caller's columns stay, but they are read from VT_MA_ARTICULOS instead of
        // V_MA_ARTICULOS and a blank is appended.
        EXPECT_EQ(d.SQL, "SELECT IdArticulo, DESCRIPCION FROM VT_MA_ARTICULOS ");
        EXPECT_TRUE(d.EsArticulos());
        d.CmbSearch(0)->setEditText("ca");
        // F12 on the framed article asks the question, and Yes stores a shortage row under the
        // fixture's user "ana".
        teclear(d.ListView1(), Qt::Key_F12);
        d.CmdAceptar()->click();
    });
    script.answer(ui::vbYes);
    s->ConsultaSearch("SELECT IdArticulo, DESCRIPCION FROM V_MA_ARTICULOS");
    // shown()[0] is the list window and [1] the shortage question.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].prompt, "Desea informar el articulo CA-12 Caño 1/2'\r\ncomo un faltante de stock?");
    EXPECT_EQ(script.shown()[1].title, "Atención!");
    auto rs = base.connection()->Execute("SELECT IdArticulo, Descripcion, Usuario FROM MV_FALTANTES");
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr(rs->fields().Item(0).Value()).trimmed(), "CA-12");
    EXPECT_EQ(vb::CStr(rs->fields().Item(1).Value()), "Caño 1/2'");
    EXPECT_EQ(vb::CStr(rs->fields().Item(2).Value()), "ana");
    EXPECT_EQ(texto(s->ValorDevuelto), "CA-12");
}

// Another copy of the program holds the write lock: the shortage waits out
// the command timeout, the operator is told once, in the dialog with Retry,
// answers Retry, and it is stored.
TEST_F(ServicioConsultas, AShortageRefusedByABusyDatabaseIsStoredOnRetry)
{
    ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, DESCRIPCION, SUSPENDIDO) VALUES ('CA-12', 'Caño', 0)");
    // A one-second command timeout makes the locked insert fail quickly.
    base.connection()->setCommandTimeout(1);
    testsupport::LockingNeighbour vecino(base, base.connection(), QStringLiteral("V_MV_FALTANTES"));
    auto s = servicio();
    s->CampoDevuelto = "IdArticulo";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        d.CmbSearch(0)->setEditText("ca");
        teclear(d.ListView1(), Qt::Key_F12);
        d.CmdAceptar()->click();
    });
    // Yes to the shortage question, then Retry on the time-out error.
    script.answer(ui::vbYes).answer(ui::vbRetry);
    s->ConsultaSearch("SELECT IdArticulo, DESCRIPCION FROM V_MA_ARTICULOS");
    ASSERT_EQ(script.shown().size(), 3u) << "the time-out shows one dialog, the one with Retry";
    EXPECT_EQ(script.shown()[2].prompt, "Ha ocurrido el Siguiente Error (-2147217871) Query timeout expired");
    EXPECT_EQ(script.shown()[2].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
    // The neighbour has let go of its lock, and the retried insert stored the row.
    EXPECT_TRUE(vecino.released());
    auto rs = base.connection()->Execute("SELECT IdArticulo FROM MV_FALTANTES");
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr(rs->fields().Item(0).Value()).trimmed(), "CA-12");
}

TEST_F(ServicioConsultas, F5FilterNarrowsOnTheDatabaseAndNewSearchGoesBack)
{
    // A name with a quote, to check that the filter doubles it.
    cuenta("11205", "D'Angelo e hijos");
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        EXPECT_EQ(d.ListView1()->topLevelItemCount(), 4);
        testsupport::click(*d.CmbSearch(0));
        // Without USACONSULTALIKE the F5 filter matches from the start, 'd''a%', and empties the
        // box after the reload.
        testsupport::typeText(*d.CmbSearch(0), "d'a");
        teclear(d.CmbSearch(0), Qt::Key_F5);
        EXPECT_EQ(d.SQL,
                  "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE Dada_De_Baja = 0  and "
                  "RAZON_SOCIAL like 'd''a%' ORDER BY RAZON_SOCIAL  ");
        EXPECT_EQ(columna(d, 0), (QStringList{"D'Angelo e hijos"}));
        EXPECT_EQ(d.CmbSearch(0)->currentText(), "");
        testsupport::click(*d.CmbSearch(2));
        // "*" becomes % and then gets the trailing %, giving '%%', which any contact matches.
        d.CmbSearch(2)->setEditText("*");
        teclear(d.CmbSearch(2), Qt::Key_F5); // a second condition, joined with and
        EXPECT_TRUE(d.SQL.contains("'d''a%'  and CONTACTO like '%%' ORDER BY"));
        // New search goes back to the unfiltered statement and its four rows.
        d.CmdNueva()->click();
        EXPECT_EQ(d.ListView1()->topLevelItemCount(), 4);
        d.CmdCancelar()->click();
    });
    s->ConsultaSearch("VT_CLIENTES");
}

TEST_F(ServicioConsultas, HeaderClicksSortAndFlipTheOrder)
{
    auto s = servicio();
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        EXPECT_TRUE(d.OrdenarPorLwv); // no ORDER BY: the list sorts itself
        EXPECT_EQ(columna(d, 0), (QStringList{"11201", "11202", "11203"}));
        // A person's clicks on the header of the name column, where it shows.
        QHeaderView& cabecera = *d.ListView1()->header();
        // The centre of section 1 in viewport coordinates, where a person clicks the title.
        const QPoint titulo(cabecera.sectionViewportPosition(1) + cabecera.sectionSize(1) / 2, cabecera.height() / 2);
        testsupport::click(*cabecera.viewport(), Qt::LeftButton, titulo);
        // The first click on the name column sorts it descending, the second flips it to
        // ascending.
        EXPECT_EQ(columna(d, 1), (QStringList{"Perez Hnos", "Acme SA", "Abedul SRL"}));
        testsupport::click(*cabecera.viewport(), Qt::LeftButton, titulo);
        EXPECT_EQ(columna(d, 1), (QStringList{"Abedul SRL", "Acme SA", "Perez Hnos"}));
        testsupport::click(*d.CmdCancelar());
    });
    s->ConsultaSearch("SELECT CODIGO, RAZON_SOCIAL FROM VT_CLIENTES WHERE Dada_De_Baja = 0 AND CODIGO < '11204'");
}

TEST_F(ServicioConsultas, QuantityKeys)
{
    auto s = servicio();
    // The quantity keys change column 1, the one named **Cantidad**.
    s->UsaCantidades = true;
    s->Checks = true;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        QTreeWidgetItem* fila = d.ListView1()->topLevelItem(0);
        d.ListView1()->setCurrentItem(fila);
        teclear(d.ListView1(), Qt::Key_Insert);
        teclear(d.ListView1(), Qt::Key_Insert);
        // Two Inserts add 1 each to 0.00 and tick the row; the text reads 2.0.
        EXPECT_EQ(fila->text(1), "2.0");
        EXPECT_EQ(fila->checkState(0), Qt::Checked);
        teclear(d.ListView1(), Qt::Key_Delete);
        teclear(d.ListView1(), Qt::Key_Delete);
        // Two Deletes go back to zero, shown as 0.00, and untick the row.
        EXPECT_EQ(fila->text(1), "0.00");
        EXPECT_EQ(fila->checkState(0), Qt::Unchecked);
        // Shift+Insert asks for a quantity prefilled with the current 0.00; the scripted 7.5 shows
        // as 7.50 and ticks the row.
        teclear(d.ListView1(), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(fila->text(1), "7.50");
        EXPECT_EQ(fila->checkState(0), Qt::Checked);
        d.CmdCancelar()->click();
    });
    script.text("7.5");
    s->ConsultaSearch("SELECT CODIGO, '0.00' AS [**Cantidad**] FROM VT_CLIENTES WHERE CODIGO = '11201'");
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].prompt, "Ingrese la Cantidad del Articulo...");
    EXPECT_EQ(script.shown()[1].title, "Carga de Datos");
    EXPECT_EQ(script.shown()[1].defaultText, "0.00");
}

TEST_F(ServicioConsultas, OptionListsInTheListDialog)
{
    auto s = servicio();
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        EXPECT_EQ(d.windowTitle(), "Elegir");
        EXPECT_FALSE(d.CmdNueva()->isVisibleTo(&d));
        EXPECT_EQ(columna(d, 0), (QStringList{"Uno", "Dos", "Tres"}));
        // A leading 1 ticks an option and a leading 0 does not, and the digit is stripped from the
        // shown text.
        EXPECT_EQ(d.ListView1()->topLevelItem(0)->checkState(0), Qt::Checked);
        d.ListView1()->topLevelItem(2)->setCheckState(0, Qt::Checked);
        d.CmdAceptar()->click();
    });
    // CheckOpciones returns "" and puts the ticked texts in Valores in list order.
    EXPECT_EQ(s->CheckOpciones("Elegir", nullptr, {"1Uno", "0Dos", "0Tres"}), "");
    ASSERT_NE(s->Valores, nullptr);
    EXPECT_EQ(*s->Valores, (QStringList{"Uno", "Tres"}));

    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        d.ListView1()->setCurrentItem(d.ListView1()->topLevelItem(1));
        d.CmdAceptar()->click();
    });
    // MenuOpciones returns the text of the row framed when Accept is clicked.
    EXPECT_EQ(s->MenuOpciones("Menu", {"Abrir", "Cerrar"}), "Cerrar");

    script.window([&](QWidget& w) {
        EXPECT_EQ(lista(w).ListView1()->topLevelItemCount(), 0); // a single option shows no rows
        lista(w).CmdAceptar()->click();
    });
    EXPECT_EQ(s->MenuOpciones("Menu", {"Solo"}), "");
}

TEST_F(ServicioConsultas, SettingsAreReadOnceAtCreation)
{
    // Set before servicio(), because the service reads these at creation.
    cfg["STK_NIVEL1"] = "255";
    cfg["STK_NIVEL2"] = "";
    cfg["USACONSULTALIKE"] = "si";
    cfg["MOSTRARSTOCKENCONSULTAS"] = "SI";
    auto s = servicio();
    EXPECT_EQ(texto(s->StkNivel1), "255");
    // An empty STK_NIVEL2 becomes a Long rather than text.
    EXPECT_EQ(s->StkNivel2.type(), vb::VarType::Long);
    EXPECT_EQ(texto(s->StkNivel3), " "); // a missing key keeps the single blank
    // "si" in lower case still switches like-matching on.
    EXPECT_TRUE(s->usaConsultaLike());
    EXPECT_EQ(s->MuestraStock, "SI");
    EXPECT_NE(s->CmpsDevueltos, nullptr);
    EXPECT_NE(s->Valores, nullptr);
    EXPECT_EQ(s->Cantidades, nullptr);
}

TEST_F(ServicioConsultas, InitialKeyTypesAheadInTheFirstBox)
{
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        // The initial key arrives typed in the first box and frames Acme SA.
        EXPECT_EQ(lista(w).CmbSearch(0)->currentText(), "acm");
        lista(w).CmdAceptar()->click();
    });
    s->ConsultaSearch("VT_CLIENTES", nullptr, "acm");
    EXPECT_EQ(texto(s->ValorDevuelto), "11202");
    // ultimaConsulta keeps the statement without the dialog's trailing blank.
    EXPECT_EQ(
        s->ultimaConsulta(),
        "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL");
}

TEST_F(ServicioConsultas, WithoutTheMaskFileTheBareNameGoesToTheDialog)
{
    auto s = servicio();
    // A path that does not exist, so the bare table name is sent as the statement.
    s->gRutaMascaraConsultas = base.folder().file("falta.vmd");
    ui::DialogScript script;
    // the data layer reports the refused statement, then the load meets the
    // unopened recordset in the column building and in the row reading
    script.answer(ui::vbIgnore).answer(ui::vbIgnore).answer(ui::vbIgnore);
    script.window([&](QWidget& w) {
        EXPECT_EQ(lista(w).SQL, "VT_CLIENTES ");
        EXPECT_EQ(lista(w).ListView1()->topLevelItemCount(), 0);
        lista(w).CmdCancelar()->click();
    });
    s->ConsultaSearch("VT_CLIENTES");
    // Three error boxes, each answered Ignore, plus the empty list window.
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_TRUE(script.shown()[0].prompt.contains("Rutina: AbrirRecordset"));
    EXPECT_TRUE(script.shown()[1].prompt.endsWith("Rutina: FORM_LOAD"));
    EXPECT_TRUE(script.shown()[2].prompt.endsWith("Rutina: FORM_LOAD"));
    // The look-up never creates the missing mask file.
    EXPECT_FALSE(QFile::exists(base.folder().file("falta.vmd")));
}

// Enter pressed as soon as the list opens, as a person does who sees the
// row they want framed at the top: the framed row is taken.
TEST_F(ServicioConsultas, EnterStraightAfterOpeningTakesTheFramedRow)
{
    auto s = servicio();
    s->CampoDevuelto = "CODIGO";
    ui::DialogScript script;
    QString enLaLista;
    QString foco;
    bool cerrada = false;
    script.window([&](QWidget& w) {
        Lib_FrmCons3& d = lista(w);
        // The window is activated as a person would see it; the focus is recorded only for the
        // failure message.
        testsupport::activate(w);
        ui::ListView* filas = d.ListView1();
        ASSERT_NE(filas->currentItem(), nullptr) << "a row is framed";
        enLaLista = filas->currentItem()->text(0);
        QWidget* enfocado = testsupport::focusedIn(w);
        foco
            = enfocado ? enfocado->metaObject()->className() + QStringLiteral(" ") + enfocado->objectName() : QString();
        testsupport::pressKey(w, Qt::Key_Return);
        cerrada = !w.isVisible();
    });
    s->ConsultaSearch("VT_CLIENTES");
    EXPECT_TRUE(cerrada) << "Enter closed the window";
    // Abedul SRL is framed as the first row by name.
    EXPECT_EQ(enLaLista, "Abedul SRL");
    EXPECT_EQ(texto(s->ValorDevuelto), "11203") << "focus at the start: " << foco.toStdString();
}
