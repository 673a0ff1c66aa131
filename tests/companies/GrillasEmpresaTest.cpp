// The companies window's discount grid (MsFlexGrid1 with TxtEdit): the list
// of purchase conditions, the in-cell editor and its keys, and the check of
// the sellers' credit limits.

#include "EntornoEmpresa.h"
#include "GrillasPrueba.h"

#include "data/SqlLiteral.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "support/RealInput.h"

namespace {

// Fixture for the discount grid: each test writes purchase conditions straight into TA_CPRA_VTA
// and then drives MsFlexGrid1 and TxtEdit through p, so the window's own load, key and click
// handlers give the results checked.
class GrillaDescuentos : public EntornoEmpresa {
protected:
    // The description goes through TextoSQL and a null habilitado is written as SQL NULL, while an
    // empty string is written as a quoted empty text; for example condicion("01", "Contado", 0,
    // nullptr) stores ('01', 'Contado', 0, NULL).
    void condicion(const char* id, const char* descripcion, int dias, const char* habilitado)
    {
        ejecutar(QStringLiteral("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA) "
                                "VALUES ('%1', %2, %3, %4)")
                     .arg(QLatin1String(id), data::TextoSQL(QString::fromUtf8(descripcion)))
                     .arg(dias)
                     .arg(habilitado ? data::TextoSQL(QLatin1String(habilitado)) : QStringLiteral("NULL")));
    }

    // Three conditions for purchases, listed by their days: 01, 30, 60.
    void tresCondiciones()
    {
        // Inserted out of day order, so the order seen comes from the grid's own reading:
        // afterwards row 1 holds 01, row 2 holds 30, row 3 holds 60, and Rows() is 4, which the
        // editing tests below rely on.
        condicion("60", "Sesenta", 60, "VC");
        condicion("01", "Contado", 0, nullptr);
        condicion("30", "Treinta", 30, "C");
        InicializaGrids(*p.grilla, p.ventana);
    }

    // Reads every column of row r, left to right; row 0 gives the headers.
    QStringList fila(int r) const
    {
        QStringList textos;
        for (int c = 0; c < p.grilla->Cols(); ++c)
            textos << p.grilla->TextMatrix(r, c);
        return textos;
    }

    // Built with true, so it takes MsFlexGrid1 with TxtEdit and its constructor brings the second
    // outer tab forward before any test runs.
    GrillaPrueba p{ventana(), true};
};

// Of the five conditions only VT, marked "V" alone, is left out; those marked NULL or empty are
// listed, ordered by days 0, 30, 45, 60, with the description trimmed.
TEST_F(GrillaDescuentos, ListaLasCondicionesDeCompraPorDiasConLosPorcentajesVacios)
{
    condicion("60", "  Sesenta dias  ", 60, "VC");
    condicion("01", "Contado", 0, nullptr);
    condicion("VT", "Solo ventas", 15, "V");
    condicion("EE", "Sin marca", 45, "");
    condicion("30", "Treinta", 30, "C");
    // What the grid held before is cleared: texts and extra rows.
    p.grilla->setCols(9);
    p.grilla->setRows(12);
    p.grilla->setTextMatrix(11, 8, QStringLiteral("viejo"));
    p.grilla->setTextMatrix(1, 4, QStringLiteral("7"));

    InicializaGrids(*p.grilla, p.ventana);

    EXPECT_EQ(p.grilla->Cols(), 8);
    ASSERT_EQ(p.grilla->Rows(), 5);
    EXPECT_EQ(p.grilla->FixedRows(), 1);
    EXPECT_EQ(p.grilla->FixedCols(), 0);
    EXPECT_EQ(fila(0), QStringList({"Código", "Descripción", "Dias", "% 1", "% 2", "% 3", "% 4", "% 5"}));
    EXPECT_EQ(fila(1), QStringList({"01", "Contado", "0", "", "", "", "", ""}));
    EXPECT_EQ(fila(2), QStringList({"30", "Treinta", "30", "", "", "", "", ""}));
    EXPECT_EQ(fila(3), QStringList({"EE", "Sin marca", "45", "", "", "", "", ""}));
    EXPECT_EQ(fila(4), QStringList({"60", "Sesenta dias", "60", "", "", "", "", ""}));
    // Expected widths counted in letters of "X", measured by the window's TextWidth and allowed 15
    // units either way.
    const int letras[] = {5, 20, 5, 4, 4, 4, 4, 4};
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(p.grilla->ColWidth(c), p.ventana.TextWidth(QString(letras[c], QLatin1Char('X'))), 15) << c;
}

// With no purchase condition to list, the grid still keeps one blank data row under the headers,
// so Rows() is 2, not 1.
TEST_F(GrillaDescuentos, SinCondicionesDeCompraQuedaUnaFilaVacia)
{
    condicion("VT", "Solo ventas", 15, "V");
    InicializaGrids(*p.grilla, p.ventana);
    ASSERT_EQ(p.grilla->Rows(), 2);
    EXPECT_EQ(fila(0).at(0), "Código");
    EXPECT_EQ(fila(1), QStringList({"", "", "", "", "", "", "", ""}));
}

// With the view gone, the first dialog, from AbrirRecordset, is answered Ignore and the grid's own
// dialog is answered Abort; the headers already written stay in place and the data row stays
// blank, so the headers are set before the read.
TEST_F(GrillaDescuentos, UnErrorAlLeerLasCondicionesDejaLaGrillaComoQuedo)
{
    condicion("01", "Contado", 0, nullptr);
    ejecutar(QStringLiteral("DROP VIEW V_TA_CPRA_VTA"));
    ui::DialogScript guion;
    guion.answer(ui::vbIgnore).answer(ui::vbAbort);
    InicializaGrids(*p.grilla, p.ventana);
    ASSERT_EQ(guion.shown().size(), 2u);
    EXPECT_EQ(guion.shown().at(0).prompt,
              "Ha ocurrido el Siguiente Error (-2147217865) Invalid object name 'V_TA_CPRA_VTA'.\n"
              "Rutina: AbrirRecordset");
    // The list cannot be read: the grid's own error dialog, then its end.
    EXPECT_EQ(guion.shown().at(1).prompt,
              "Ha ocurrido el Siguiente Error (3704) Operation is not allowed when the object is closed.\n"
              "Rutina: InicializaGrids");
    EXPECT_EQ(guion.shown().at(1).title, "ADODB.Recordset - InicializaGrids Aviso al operador!!! ");
    EXPECT_EQ(p.grilla->Rows(), 2);
    EXPECT_EQ(p.grilla->TextMatrix(0, 7), "% 5");
    EXPECT_EQ(p.grilla->TextMatrix(1, 0), "");
}

// Code, description and days (columns 0 to 2) open nothing, by key or by double click, and leave
// the editor's DataField, Tag and MaxLength as the test set them. A percentage column opens the
// editor over the cell, offset by the grid's own Left and Top, and TextPropiedades resets those
// three properties.
TEST_F(GrillaDescuentos, ElEditorAbreSoloEnLosPorcentajes)
{
    tresCondiciones();
    p.editor->setDataField(QStringLiteral("Otro"));
    p.editor->setTag(QStringLiteral("TA_OTRA"));
    p.editor->setMaxLength(9);
    for (int col : {0, 1, 2}) {
        p.ir(1, col);
        p.teclear(QStringLiteral("5"));
        EXPECT_FALSE(p.editor->Visible()) << col;
        p.dobleClic(1, col);
        EXPECT_FALSE(p.editor->Visible()) << col;
        EXPECT_EQ(p.editor->DataField(), "Otro") << "the code columns leave the editor as it is";
    }

    p.grilla->setTextMatrix(2, 3, QStringLiteral("12"));
    p.ir(2, 3);
    p.teclear(QStringLiteral("5"));
    ASSERT_TRUE(p.editor->Visible());
    EXPECT_TRUE(p.editor->HasFocus());
    EXPECT_EQ(p.ventana.ControlActivo.data(), p.editor);
    EXPECT_EQ(p.editor->Text(), "5") << "the typed digit replaces the cell's text";
    EXPECT_EQ(p.editor->SelStart(), 1);
    EXPECT_EQ(p.editor->DataField(), "Descuento");
    EXPECT_EQ(p.editor->Tag(), "");
    EXPECT_EQ(p.editor->MaxLength(), 0);
    EXPECT_EQ(p.editor->Left(), p.grilla->Left() + p.grilla->CellLeft());
    EXPECT_EQ(p.editor->Top(), p.grilla->Top() + p.grilla->CellTop());
    EXPECT_EQ(p.editor->Width(), p.grilla->CellWidth());
    EXPECT_EQ(p.editor->Height(), p.grilla->CellHeight());
    EXPECT_EQ(p.grilla->TextMatrix(2, 3), "12") << "the cell changes only when the editor is left";
}

TEST_F(GrillaDescuentos, DobleClicYTeclasDeControlAbrenConElTextoDeLaCelda)
{
    tresCondiciones();
    // A decimal comma in the cell, so the kept text and its caret at 3, its length, can be told
    // apart from a typed key.
    p.grilla->setTextMatrix(1, 5, QStringLiteral("2,5"));
    // Each opening as a person gives it: a double click, or a key typed on
    // the grid.
    struct Caso {
        const char* como;
        Qt::Key tecla; // Qt::Key_unknown: a double click
        QString texto;
        int caret;
    } casos[] = {
        {"double click", Qt::Key_unknown, "2,5", 3},  {"space", Qt::Key_Space, "2,5", 3},
        {"backspace", Qt::Key_Backspace, "2,5", 3},   {"point on the grid", Qt::Key_Period, ".", 1},
        {"comma on the grid", Qt::Key_Comma, ",", 1}, {"a letter", Qt::Key_A, "a", 1},
    };
    for (const Caso& caso : casos) {
        // Each case starts with the editor closed; Esc closes what the previous case opened.
        if (p.editor->Visible())
            p.tecla(Qt::Key_Escape);
        ASSERT_FALSE(p.editor->Visible()) << "Esc closes the editor";
        p.ir(1, 5);
        // Space, Backspace and a double click open the editor on the cell's text with the caret at
        // its end, while a printable key replaces the text, leaving the caret after it.
        if (caso.tecla == Qt::Key_unknown)
            p.dobleClic(1, 5);
        else
            testsupport::pressKey(*p.grilla, caso.tecla);
        ASSERT_TRUE(p.editor->Visible()) << caso.como;
        EXPECT_EQ(p.editor->Text(), caso.texto) << caso.como;
        EXPECT_EQ(p.editor->SelStart(), caso.caret) << caso.como;
        EXPECT_EQ(p.celda(), std::make_pair(1, 5)) << caso.como;
    }
}

// The filter turns '.' and ',' into ',' only while the text has no comma yet: after "1" and ".5"
// the text is "1,5", and in ",.7" both separators are refused, giving "1,57". A space-padded " 1,5
// " counts as already holding one.
TEST_F(GrillaDescuentos, ElFiltroCambiaPuntoYComaPorElSeparadorYRechazaElSegundo)
{
    tresCondiciones();
    p.ir(1, 3);
    p.teclear(QStringLiteral("1"));
    p.escribir(QStringLiteral(".5"));
    EXPECT_EQ(p.editor->Text(), "1,5");
    p.escribir(QStringLiteral(",.7"));
    EXPECT_EQ(p.editor->Text(), "1,57") << "a second separator is refused";

    struct Caso {
        int col;
        const char* texto;
        int tecla;
        int resultado;
    } casos[] = {
        {3, "", '.', ','},
        {3, "", ',', ','},
        {3, " 1,5 ", ',', 0},
        {3, "1,5", '.', 0},
        {3, "1,5", '-', '-'},
        {3, "15", 'x', 'x'},
        {3, "1", ui::vbKeyBack, ui::vbKeyBack},
        {0, "1,5", '.', '.'}, // the code column is not filtered
    };
    for (const Caso& caso : casos) {
        p.grilla->setCol(caso.col);
        p.editor->setText(QString::fromUtf8(caso.texto));
        int k = caso.tecla;
        // The key code is changed in place: 0 means the key is dropped, and any other value is the
        // key the editor receives.
        FiltraTeclaEditor(*p.grilla, *p.editor, k);
        EXPECT_EQ(k, caso.resultado) << caso.col << " '" << caso.texto << "' " << caso.tecla;
    }
}

// Enter writes the cell and moves right; from column 7, "% 5", it goes to column 1 of the next
// row, or stays on the last row at column 1 without adding one.
TEST_F(GrillaDescuentos, EnterValidaEscribeLaCeldaYAvanzaHastaElQuintoPorcentaje)
{
    tresCondiciones();
    p.ir(2, 3);
    p.teclear(QStringLiteral("5"));
    // An earlier field's error does not hold the discount back: its own
    // rule runs and passes it.
    p.ventana.HayError = true;
    p.tecla(Qt::Key_Return);
    EXPECT_FALSE(p.ventana.HayError);
    EXPECT_EQ(p.grilla->TextMatrix(2, 3), "5");
    EXPECT_FALSE(p.editor->Visible());
    EXPECT_TRUE(p.grilla->HasFocus());
    EXPECT_EQ(p.celda(), std::make_pair(2, 4));

    // "% 5" of a row with one below: column 1 of the next row.
    p.ir(2, 7);
    p.teclear(QStringLiteral("9"));
    p.tecla(Qt::Key_Return);
    EXPECT_EQ(p.grilla->TextMatrix(2, 7), "9");
    EXPECT_EQ(p.celda(), std::make_pair(3, 1));

    // "% 5" of the last row: the row stays, column 1, no row added.
    p.ir(3, 7);
    p.teclear(QStringLiteral("8"));
    p.tecla(Qt::Key_Return);
    EXPECT_EQ(p.grilla->TextMatrix(3, 7), "8");
    EXPECT_EQ(p.celda(), std::make_pair(3, 1));
    EXPECT_EQ(p.grilla->Rows(), 4);
}

// The window lists the conditions when it opens and again for every new
// account: what was typed for the account shown does not stay.
TEST_F(GrillaDescuentos, CadaCuentaNuevaEmpiezaConLaGrillaLimpia)
{
    // Contado and Treinta only, so the first listing has three rows; Sesenta is added after the
    // display, to show the grid is read from the table again on the new account.
    condicion("01", "Contado", 0, nullptr);
    condicion("30", "Treinta", 30, "C");
    teclear(p.ventana.txtFields(0), "1102000001");
    ASSERT_TRUE(p.ventana.Modifica);
    p.mostrar();
    ASSERT_EQ(p.grilla->Rows(), 3);
    p.ir(2, 4);
    p.teclear(QStringLiteral("7"));
    p.tecla(Qt::Key_Return);
    ASSERT_EQ(p.grilla->TextMatrix(2, 4), "7");
    condicion("60", "Sesenta", 60, nullptr);

    // Esc in a box of the window: "CANCELAR", a new account.
    caja(p.ventana, "CONTACTO").SetFocus();
    // Esc in a plain text box runs CANCELAR: Modifica goes false, the grid is read again with
    // Sesenta included, and the 7 typed into row 2 is gone.
    testsupport::pressKey(caja(p.ventana, "CONTACTO"), Qt::Key_Escape);
    EXPECT_FALSE(p.ventana.Modifica);
    ASSERT_EQ(p.grilla->Rows(), 4);
    EXPECT_EQ(fila(2), QStringList({"30", "Treinta", "30", "", "", "", "", ""}));
    EXPECT_EQ(fila(3).at(0), "60");
}

// Esc closes the editor without writing: the cell keeps "3" and the current cell stays (1,6), even
// after the column changes.
TEST_F(GrillaDescuentos, EscDejaElTextoAnteriorDeLaCelda)
{
    tresCondiciones();
    p.grilla->setTextMatrix(1, 6, QStringLiteral("3"));
    p.ir(1, 6);
    p.teclear(QStringLiteral("7"));
    p.tecla(Qt::Key_Escape);
    EXPECT_FALSE(p.editor->Visible());
    EXPECT_TRUE(p.grilla->HasFocus());
    EXPECT_EQ(p.grilla->TextMatrix(1, 6), "3");
    EXPECT_EQ(p.celda(), std::make_pair(1, 6));
    // Leaving the cell afterwards does not bring the dropped text back.
    p.grilla->setCol(5);
    EXPECT_EQ(p.grilla->TextMatrix(1, 6), "3");
}

// Up and Down write the editor's text first, then move: Down goes to column 0 of the next row and
// Up keeps the column, and neither moves past the first data row or the last row.
TEST_F(GrillaDescuentos, ArribaYAbajoMuevenSinPasarLosBordesNiAgregarFilas)
{
    tresCondiciones();
    // Up on the first data row: nothing moves; the text is kept.
    p.ir(1, 3);
    p.teclear(QStringLiteral("1"));
    p.tecla(Qt::Key_Up);
    EXPECT_EQ(p.grilla->TextMatrix(1, 3), "1");
    EXPECT_EQ(p.celda(), std::make_pair(1, 3));

    // Down from a middle row: the next row, column 0.
    p.ir(2, 4);
    p.teclear(QStringLiteral("2"));
    p.tecla(Qt::Key_Down);
    EXPECT_EQ(p.grilla->TextMatrix(2, 4), "2");
    EXPECT_EQ(p.celda(), std::make_pair(3, 0));

    // Up from there: the row above, same column.
    p.ir(3, 5);
    p.teclear(QStringLiteral("3"));
    p.tecla(Qt::Key_Up);
    EXPECT_EQ(p.grilla->TextMatrix(3, 5), "3");
    EXPECT_EQ(p.celda(), std::make_pair(2, 5));

    // Down on the last row: nothing moves, no row is added.
    p.ir(3, 6);
    p.teclear(QStringLiteral("4"));
    p.tecla(Qt::Key_Down);
    EXPECT_EQ(p.grilla->TextMatrix(3, 6), "4");
    EXPECT_EQ(p.celda(), std::make_pair(3, 6));
    EXPECT_EQ(p.grilla->Rows(), 4);

    // Insert and Delete on the grid keep the grid's own behaviour: no row
    // comes or goes.
    testsupport::pressKey(*p.grilla, Qt::Key_Insert);
    testsupport::pressKey(*p.grilla, Qt::Key_Delete);
    EXPECT_EQ(p.grilla->Rows(), 4);
    EXPECT_EQ(p.grilla->TextMatrix(3, 0), "60");
}

TEST_F(GrillaDescuentos, LasTeclasSigueAunqueLaGrillaNoTomeElFoco)
{
    tresCondiciones();
    p.ir(1, 3);
    // A disabled grid cannot take the focus, yet EditKeyCode still moves the current cell: Enter
    // on (1,3) gives (1,4), Down then gives (2,0), and F5 leaves it there.
    p.grilla->setEnabled(false); // SetFocus raises error 5, passed over
    int enter = ui::vbKeyReturn;
    EditKeyCode(*p.grilla, *p.editor, enter, 0);
    EXPECT_EQ(p.celda(), std::make_pair(1, 4));
    int abajo = ui::vbKeyDown;
    EditKeyCode(*p.grilla, *p.editor, abajo, 0);
    EXPECT_EQ(p.celda(), std::make_pair(2, 0));
    int otra = ui::vbKeyF5; // any other key moves nothing
    EditKeyCode(*p.grilla, *p.editor, otra, 0);
    EXPECT_EQ(p.celda(), std::make_pair(2, 0));
}

// Only a box named TxtEdit, compared trimmed and ignoring case, on columns 3 to 7 becomes the
// Descuento field with an empty Tag and no length limit; columns 2 and 8, and txtEdit2 on any
// column, are left unchanged.
TEST_F(GrillaDescuentos, SoloTxtEditEnLasColumnasDeDescuentoSeVuelveDescuento)
{
    struct Caso {
        const char* nombre;
        long col;
        bool cambia;
    } casos[] = {
        {"TxtEdit", 3, true},  {"TxtEdit", 7, true},   {" txtedit ", 5, true}, {"TxtEdit", 2, false},
        {"TxtEdit", 8, false}, {"txtEdit2", 1, false}, {"txtEdit2", 4, false},
    };
    for (const Caso& caso : casos) {
        ui::TextBox caja(&p.ventana);
        caja.setName(QLatin1String(caso.nombre));
        caja.setDataField(QStringLiteral("Campo"));
        caja.setTag(QStringLiteral("TA_X"));
        caja.setMaxLength(4);
        TextPropiedades(caja, caso.col);
        EXPECT_EQ(caja.DataField(), caso.cambia ? "Descuento" : "Campo") << caso.nombre << caso.col;
        EXPECT_EQ(caja.Tag(), caso.cambia ? "" : "TA_X") << caso.nombre << caso.col;
        EXPECT_EQ(caja.MaxLength(), caso.cambia ? 0 : 4) << caso.nombre << caso.col;
    }
}

// ---- Sellers' credit limits ----------------------------------------------------------

class LimitesVendedores : public ::testing::Test {
protected:
    // Builds only the indexes SumaLimitesVendedores reads: 0 for the code, 20 for the total limit
    // and 50 to 54 for the five sellers.
    LimitesVendedores()
    {
        auto caja = [this](int indice, const char* campo) {
            auto* t = new ui::TextBox(&ventana);
            t->setDataField(QLatin1String(campo));
            txtFields.add(t, indice);
        };
        caja(0, "Codigo");
        caja(20, "LIMITE_CREDITO");
        caja(50, "LIMITE_CREDITO1");
        caja(51, "LIMITE_CREDITO2");
        caja(52, "LIMITE_CREDITO3");
        caja(53, "LIMITE_CREDITO4");
        caja(54, "LIMITE_CREDITO5");
    }

    // Sellers missing from the list get an empty text, since QStringList::value returns an empty
    // string past the end.
    bool sumar(const QString& total, const QStringList& vendedores)
    {
        txtFields(20).setText(total);
        for (int i = 0; i < 5; ++i)
            txtFields(50 + i).setText(vendedores.value(i));
        return SumaLimitesVendedores(txtFields);
    }

    ui::Form ventana{QStringLiteral("FrmMaClientes2"), 3000, 2000};
    ui::ControlArray<ui::TextBox> txtFields{QStringLiteral("txtFields")};
};

// Texts are read with a dot for thousands and a comma for decimals: 200,25 + 300 + 500,25 =
// 1000,50, which equals "1.000,50" and passes, but is above 1000,49 and fails. An empty total
// counts as zero, so 0,01 from any seller is too much.
TEST_F(LimitesVendedores, LaSumaDeLosVendedoresNoPasaElLimiteTotal)
{
    EXPECT_TRUE(sumar("100", {"100", "0", "0", "0", "0"})) << "an equal sum passes";
    EXPECT_FALSE(sumar("100", {"60", "50", "", "", ""}));
    EXPECT_TRUE(sumar("1.000,50", {"200,25", "", "300", "", "500,25"}));
    EXPECT_FALSE(sumar("1000,49", {"200,25", "", "300", "", "500,25"}));
    EXPECT_TRUE(sumar("", {"", "", "", "", ""}));
    EXPECT_FALSE(sumar("", {"", "", "", "", "0,01"}));
}

// Without the seller boxes at 50 to 54 the function does not report false; the VbError it raises
// reaches the caller uncaught.
TEST_F(LimitesVendedores, SinLasCajasDeLosVendedoresElErrorLlegaAlLlamador)
{
    ui::ControlArray<ui::TextBox> soloTotal{QStringLiteral("txtFields")};
    auto* t = new ui::TextBox(&ventana);
    t->setDataField(QStringLiteral("LIMITE_CREDITO"));
    soloTotal.add(t, 0);
    EXPECT_THROW(SumaLimitesVendedores(soloTotal), vb::VbError);
}

} // namespace
