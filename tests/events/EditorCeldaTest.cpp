// The in-cell grid editor on a small grid of three columns shaped as the
// event window's companies grid: code, description (never edited), contact
// (only on a row that names a code); Enter from the code skips the
// description, and a row with a code is entered at its contact.

#include "forms/common/EditorCelda.h"
#include "platform/ui/App.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "support/RealInput.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class EditorCeldaTest : public ::testing::Test {
protected:
    EditorCeldaTest()
    {
        ventana = std::make_unique<ui::Form>(QStringLiteral("Prueba"), 7000, 4000);
        grilla = new ui::FlexGrid(ventana.get());
        grilla->setName(QStringLiteral("MsFlexGrid1"));
        grilla->Move(100, 100, 6000, 3000);
        grilla->setCols(3);
        grilla->setRows(2);
        grilla->setFixedCols(0);
        editor = new ui::TextBox(ventana.get());
        editor->setName(QStringLiteral("TxtEdit"));
        editor->setVisible(false);
        guia = new ui::PictureBox(ventana.get());
        guia->Move(0, 0, 100, 30);
        guia->setVisible(false);

        EditorCelda::Reglas reglas;
        reglas.columnas = {{"IdEmpresa", "VT_CLIENTES", 15}, {"Descripcion", "", 0}, {"Contacto", "MA_CONTACTOS", 100}};
        reglas.editable = [](const ui::FlexGrid& g, int fila, int col) {
            return col != 1 && (col == 0 || !g.TextMatrix(fila, 0).trimmed().isEmpty());
        };
        reglas.desdeColumna0 = 2;
        reglas.columnaDeFila = [](const ui::FlexGrid& g, int fila) {
            return g.TextMatrix(fila, 0).trimmed().isEmpty() ? 0 : 2;
        };
        EditorCelda::Anfitrion anfitrion;
        anfitrion.CampoValida = [this](ui::TextBox& t) {
            ++validaciones;
            hayError = t.DataField() == QLatin1String("IdEmpresa") && t.Text().trimmed() == QLatin1String("MALO");
            if (hayError)
                t.SetFocus();
        };
        anfitrion.HayError = [this] { return hayError; };
        anfitrion.Activar = [this] { ++activaciones; };
        anfitrion.ConsultaHabilitada = [this](bool on) { consulta = on; };
        celda = std::make_unique<EditorCelda>(*grilla, *editor, *guia, reglas, anfitrion);
        celda->conectar();
        ventana->Show();
        // The window's activation arrives as an event: let it come now, not
        // in the middle of a key rule.
        ui::DoEvents();
        grilla->setRow(1);
        grilla->setCol(0);
        grilla->SetFocus();
    }

    // Types a key on the focused grid, as a user does.
    void tecla(const QString& texto) { testsupport::typeText(*grilla, texto); }
    void enterEnEditor() { testsupport::pressKey(*editor, Qt::Key_Return); }
    // A row typed through the editor: code, Enter, contact, Enter.
    void fila(const QString& codigo, const QString& contacto)
    {
        tecla(codigo.left(1));
        testsupport::typeText(*editor, codigo.mid(1));
        enterEnEditor();
        tecla(contacto.left(1));
        testsupport::typeText(*editor, contacto.mid(1));
        enterEnEditor();
    }
    std::pair<int, int> celdaActual() const { return {grilla->Row(), grilla->Col()}; }

    ui::DialogScript sinDialogos;
    std::unique_ptr<ui::Form> ventana;
    ui::FlexGrid* grilla = nullptr;
    ui::TextBox* editor = nullptr;
    ui::PictureBox* guia = nullptr;
    std::unique_ptr<EditorCelda> celda;
    bool hayError = false;
    bool consulta = false;
    int validaciones = 0;
    int activaciones = 0;
};

TEST_F(EditorCeldaTest, TypedKeyOpensOverTheCellAndEnterWalksCodeContactNextRow)
{
    tecla("C");
    ASSERT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->HasFocus());
    EXPECT_EQ(editor->Text(), "C");
    EXPECT_EQ(editor->DataField(), "IdEmpresa");
    EXPECT_EQ(editor->Tag(), "VT_CLIENTES");
    EXPECT_EQ(editor->MaxLength(), 15);
    EXPECT_TRUE(consulta);
    // Exactly over the current cell.
    EXPECT_EQ(editor->Left(), grilla->Left() + grilla->CellLeft());
    EXPECT_EQ(editor->Top(), grilla->Top() + grilla->CellTop());
    EXPECT_EQ(editor->Width(), grilla->CellWidth());
    EXPECT_EQ(editor->Height(), grilla->CellHeight());

    testsupport::typeText(*editor, "112");
    // The cell keeps its old text until the cell is left.
    EXPECT_EQ(grilla->TextMatrix(1, 0), "");
    enterEnEditor();
    EXPECT_EQ(validaciones, 1);
    EXPECT_EQ(grilla->TextMatrix(1, 0), "C112");
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(celdaActual(), std::make_pair(1, 2)) << "the description column is skipped";
    EXPECT_EQ(editor->DataField(), "Contacto");
    EXPECT_EQ(editor->MaxLength(), 100);

    // Enter in the contact of the last row appends a row, entered at its code.
    tecla("A");
    testsupport::typeText(*editor, "na");
    enterEnEditor();
    EXPECT_EQ(grilla->TextMatrix(1, 2), "Ana");
    EXPECT_EQ(grilla->Rows(), 3);
    EXPECT_EQ(celdaActual(), std::make_pair(2, 0));
    // The guide lies under the current row, 400 twips narrower than the grid.
    EXPECT_TRUE(guia->Visible());
    EXPECT_EQ(guia->Width(), grilla->Width() - 400);
    EXPECT_EQ(guia->Left(), grilla->Left() + 50);
    EXPECT_EQ(guia->Top(), grilla->Top() + grilla->CellTop() + grilla->CellHeight());
}

TEST_F(EditorCeldaTest, EnterOnARowThatNamesACodeGoesToItsContact)
{
    fila("C1", "Ana");
    fila("C2", "Luis");
    grilla->setRow(1);
    grilla->setCol(2);
    grilla->SetFocus();
    // The space bar opens with the cell's text, caret at the end.
    tecla(" ");
    EXPECT_EQ(editor->Text(), "Ana");
    EXPECT_EQ(editor->SelStart(), 3);
    enterEnEditor();
    EXPECT_EQ(celdaActual(), std::make_pair(2, 2));
    EXPECT_EQ(grilla->Rows(), 4);
}

TEST_F(EditorCeldaTest, RefusedCellsDoNotOpen)
{
    grilla->setCol(1);
    tecla("x");
    EXPECT_FALSE(editor->Visible()) << "the description is never edited";
    grilla->setCol(2);
    tecla("x");
    EXPECT_FALSE(editor->Visible()) << "no contact on a row without a code";
    // A double click on the description cell.
    testsupport::doubleClick(*grilla->viewport(), {grilla->columnViewportPosition(1) + 5, grilla->rowViewportPosition(0) + 5});
    EXPECT_EQ(celdaActual(), std::make_pair(1, 1));
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(grilla->TextMatrix(1, 2), "");
}

TEST_F(EditorCeldaTest, FailedValidationKeepsTheEditorOpenOnItsCell)
{
    tecla("M");
    testsupport::typeText(*editor, "ALO");
    enterEnEditor();
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->HasFocus());
    EXPECT_EQ(editor->Text(), "MALO");
    EXPECT_EQ(celdaActual(), std::make_pair(1, 0));
    EXPECT_EQ(grilla->TextMatrix(1, 0), "");
}

TEST_F(EditorCeldaTest, LeavingTheCellWritesBackButGridFocusDiscards)
{
    // A move of the cell from code (as the arrow keys of the grid do) writes
    // the typed text into the cell it leaves, without validation.
    tecla("X");
    testsupport::typeText(*editor, "9");
    grilla->setRow(1);
    grilla->setCol(2);
    EXPECT_EQ(grilla->TextMatrix(1, 0), "X9");
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(validaciones, 0);
    EXPECT_TRUE(grilla->HasFocus());

    // The grid's own arrows move the cell when the grid has the focus.
    testsupport::pressKey(*grilla, Qt::Key_Left);
    EXPECT_EQ(celdaActual(), std::make_pair(1, 1));

    // The grid taking the focus while the editor is open discards the text.
    grilla->setCol(0);
    tecla("Z");
    ASSERT_TRUE(editor->Visible());
    grilla->SetFocus();
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(editor->Text(), "");
    EXPECT_EQ(grilla->TextMatrix(1, 0), "X9");

    // A scroll while editing commits as Enter does, without validation.
    tecla("Y");
    ASSERT_TRUE(editor->Visible());
    celda->Grilla_Scroll();
    EXPECT_EQ(grilla->TextMatrix(1, 0), "Y");
    EXPECT_EQ(celdaActual(), std::make_pair(1, 2));
    EXPECT_EQ(validaciones, 0);
}

TEST_F(EditorCeldaTest, ArrowsAndEscapeInsideTheEditorAreLeftToTheTextBox)
{
    tecla("A");
    testsupport::typeText(*editor, "BC");
    testsupport::pressKey(*editor, Qt::Key_Left);
    testsupport::typeText(*editor, "x");
    EXPECT_EQ(editor->Text(), "ABxC");
    testsupport::pressKey(*editor, Qt::Key_Escape);
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(celdaActual(), std::make_pair(1, 0));
    EXPECT_EQ(grilla->TextMatrix(1, 0), "");
}

TEST_F(EditorCeldaTest, InsertAddsBelowAndDeleteRemovesTheCurrentRow)
{
    fila("C1", "Ana");
    fila("C2", "Luis");
    grilla->setRow(1);
    grilla->setCol(0);
    grilla->SetFocus();
    testsupport::pressKey(*grilla, Qt::Key_Insert);
    ASSERT_EQ(grilla->Rows(), 5);
    EXPECT_EQ(grilla->TextMatrix(1, 0), "C1");
    EXPECT_EQ(grilla->TextMatrix(2, 0), "");
    EXPECT_EQ(grilla->TextMatrix(3, 0), "C2");

    grilla->setRow(3);
    testsupport::pressKey(*grilla, Qt::Key_Delete);
    ASSERT_EQ(grilla->Rows(), 4);
    EXPECT_EQ(grilla->TextMatrix(1, 0), "C1");
    EXPECT_EQ(grilla->TextMatrix(2, 0), "");
    EXPECT_EQ(grilla->TextMatrix(3, 0), "");

    // The grid keeps its last data row: Delete there ends quietly.
    grilla->setRows(2);
    grilla->setRow(1);
    testsupport::pressKey(*grilla, Qt::Key_Delete);
    EXPECT_EQ(grilla->Rows(), 2);
}

TEST_F(EditorCeldaTest, EnterBelowTheVisibleRowsScrollsTheGrid)
{
    grilla->Move(100, 100, 6000, 1200);
    for (int i = 1; i <= 8; ++i)
        fila(QStringLiteral("C%1").arg(i), QStringLiteral("N%1").arg(i));
    EXPECT_EQ(grilla->Rows(), 10);
    EXPECT_GT(grilla->TopRow(), 1);
    EXPECT_LE(grilla->CellTop() + grilla->CellHeight(), grilla->Height());
}

TEST_F(EditorCeldaTest, DateColumnTakesItsSeparatorsWhileTyping)
{
    EditorCelda::Reglas reglas;
    reglas.columnas = {{"Nro", "", 15}, {"Fecha", "FECHA", 10}};
    EditorCelda fechas(*grilla, *editor, *guia, reglas, {});
    fechas.conectar();
    grilla->setCols(2);
    grilla->setCol(1);
    tecla("2");
    testsupport::typeText(*editor, "5121999");
    EXPECT_EQ(editor->Text(), "25/12/1999");
    EXPECT_EQ(editor->MaxLength(), 10);
    // No validator given: Enter in the last column goes to the next row.
    enterEnEditor();
    EXPECT_EQ(grilla->TextMatrix(1, 1), "25/12/1999");
    EXPECT_EQ(celdaActual(), std::make_pair(2, 0));
}

} // namespace
