// The in-cell editor of the event window's companies grid, on the window
// itself, driven as a user drives it: code, description (filled from the
// company, never edited), contact (only on a row that names a company);
// Enter from the code skips the description, and a row with a company is
// entered at its contact.

#include "forms/EntornoFormularios.h"

#include "forms/events/FrmEventos.h"
#include "platform/ui/App.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/CommandBar.h"
#include "support/RealInput.h"
#include "toolkit/UtilKor.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <utility>

namespace {

class EditorCeldaTest : public EntornoFormularios {
protected:
    EditorCeldaTest()
    {
        cliente("11201", "Stands del Plata SA", "Corrientes", "1", "Capital", "1043", "B", "", "");
        cliente("11202", "Luces O'Brien SRL", "Mitre", "55", "Rosario", "2000", "S", "", "");
        w = &abrir<FrmEventos>();
        ui::DoEvents();
        teclear(w->txtFields(0), "Expo");
        w->SSTab1->setTab(1);
        grilla = w->MsFlexGrid1;
        editor = w->TxtEdit;
        guia = w->PicGuia;
    }
    ~EditorCeldaTest() override { cerrar<FrmEventos>(); }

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
    // A point inside a cell of the grid (the fixed row is the view's header).
    QPoint enCelda(int fila, int col) const
    {
        return {grilla->columnViewportPosition(col) + 5, grilla->rowViewportPosition(fila - grilla->FixedRows()) + 5};
    }
    void clic(int fila, int col) { testsupport::click(*grilla->viewport(), Qt::LeftButton, enCelda(fila, col)); }
    std::pair<int, int> celdaActual() const { return {grilla->Row(), grilla->Col()}; }

    FrmEventos* w = nullptr;
    ui::FlexGrid* grilla = nullptr;
    ui::TextBox* editor = nullptr;
    ui::PictureBox* guia = nullptr;
};

TEST_F(EditorCeldaTest, TypedKeyOpensOverTheCellAndEnterWalksCodeContactNextRow)
{
    ASSERT_TRUE(grilla->HasFocus());
    ASSERT_EQ(celdaActual(), std::make_pair(1, 0));
    tecla("1");
    ASSERT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->HasFocus());
    EXPECT_EQ(editor->Text(), "1");
    EXPECT_EQ(editor->DataField(), "IdEmpresa");
    EXPECT_EQ(editor->Tag(), "VT_CLIENTES");
    EXPECT_EQ(editor->MaxLength(), 15);
    EXPECT_TRUE(w->UtilKor1->ConsultaHabilitada());
    // Exactly over the current cell.
    EXPECT_EQ(editor->Left(), grilla->Left() + grilla->CellLeft());
    EXPECT_EQ(editor->Top(), grilla->Top() + grilla->CellTop());
    EXPECT_EQ(editor->Width(), grilla->CellWidth());
    EXPECT_EQ(editor->Height(), grilla->CellHeight());

    testsupport::typeText(*editor, "1201");
    // The cell keeps its old text until the cell is left.
    EXPECT_EQ(grilla->TextMatrix(1, 0), "");
    enterEnEditor();
    EXPECT_EQ(grilla->TextMatrix(1, 0), "11201");
    EXPECT_EQ(grilla->TextMatrix(1, 1), "Stands del Plata SA");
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

TEST_F(EditorCeldaTest, EnterOnARowThatNamesACompanyGoesToItsContact)
{
    fila("11201", "Ana");
    fila("11202", "Luis");
    clic(1, 2);
    ASSERT_EQ(celdaActual(), std::make_pair(1, 2));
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
    clic(1, 1);
    tecla("x");
    EXPECT_FALSE(editor->Visible()) << "the description is never edited";
    clic(1, 2);
    tecla("x");
    EXPECT_FALSE(editor->Visible()) << "no contact on a row without a company";
    // A double click on the description cell.
    testsupport::doubleClick(*grilla->viewport(), enCelda(1, 1));
    EXPECT_EQ(celdaActual(), std::make_pair(1, 1));
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(grilla->TextMatrix(1, 2), "");
}

TEST_F(EditorCeldaTest, AnUnknownCompanyKeepsTheEditorOpenOnItsCell)
{
    ui::DialogScript s;
    s.answer(ui::vbOK);
    tecla("9");
    testsupport::typeText(*editor, "999");
    enterEnEditor();
    esperarAviso(s, "El código de empresa informado es incorrecto!!!");
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->HasFocus());
    EXPECT_EQ(editor->Text(), "9999");
    EXPECT_EQ(celdaActual(), std::make_pair(1, 0));
    EXPECT_EQ(grilla->TextMatrix(1, 1), "");
}

TEST_F(EditorCeldaTest, LeavingTheCellWritesBackButGridFocusDiscards)
{
    // The grid's own arrows move the cell when the grid has the focus.
    fila("11201", "Ana");
    clic(1, 2);
    testsupport::pressKey(*grilla, Qt::Key_Left);
    EXPECT_EQ(celdaActual(), std::make_pair(1, 1));

    // A move of the cell (as the arrows of the grid do) writes the typed text
    // into the cell it leaves, without validation.
    clic(1, 2);
    tecla("X");
    testsupport::typeText(*editor, "9");
    grilla->setCol(0);
    EXPECT_EQ(grilla->TextMatrix(1, 2), "X9");
    EXPECT_FALSE(editor->Visible());

    // The grid taking the focus while the editor is open discards the text.
    clic(1, 2);
    tecla("Z");
    ASSERT_TRUE(editor->Visible());
    grilla->SetFocus();
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(editor->Text(), "");
    EXPECT_EQ(grilla->TextMatrix(1, 2), "X9");
}

TEST_F(EditorCeldaTest, AScrollWhileEditingCommitsAsEnterWithoutValidation)
{
    // Rows enough for the grid to scroll (Insert adds one below).
    for (int i = 0; i < 30; ++i)
        testsupport::pressKey(*grilla, Qt::Key_Insert);
    ASSERT_TRUE(grilla->verticalScrollBar()->isVisible());
    clic(1, 0);
    tecla("9");
    ASSERT_TRUE(editor->Visible());
    // A turn of the mouse wheel over the grid; the wheel, unlike a click,
    // leaves the focus in the editor. Qt hands a wheel event to the widget
    // under the pointer.
    const QPoint donde = grilla->viewport()->rect().center();
    QWheelEvent rueda(donde, grilla->viewport()->mapToGlobal(donde), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grilla->viewport(), &rueda);
    // The commit moves on to the row's contact, which scrolls it back in view.
    EXPECT_EQ(grilla->TextMatrix(1, 0), "9") << "no validation of the unknown company";
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(celdaActual(), std::make_pair(1, 2));
}

TEST_F(EditorCeldaTest, ArrowsInsideTheEditorAreLeftToTheTextBox)
{
    tecla("1");
    testsupport::typeText(*editor, "21");
    testsupport::pressKey(*editor, Qt::Key_Left);
    testsupport::typeText(*editor, "0");
    EXPECT_EQ(editor->Text(), "1201");
    testsupport::pressKey(*editor, Qt::Key_Home);
    testsupport::typeText(*editor, "1");
    EXPECT_EQ(editor->Text(), "11201");
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(celdaActual(), std::make_pair(1, 0));
    EXPECT_EQ(grilla->TextMatrix(1, 0), "");
}

TEST_F(EditorCeldaTest, InsertAddsBelowAndDeleteRemovesTheCurrentRow)
{
    fila("11201", "Ana");
    fila("11202", "Luis");
    clic(1, 0);
    testsupport::pressKey(*grilla, Qt::Key_Insert);
    ASSERT_EQ(grilla->Rows(), 5);
    EXPECT_EQ(grilla->TextMatrix(1, 0), "11201");
    EXPECT_EQ(grilla->TextMatrix(2, 0), "");
    EXPECT_EQ(grilla->TextMatrix(3, 0), "11202");

    clic(3, 0);
    testsupport::pressKey(*grilla, Qt::Key_Delete);
    ASSERT_EQ(grilla->Rows(), 4);
    EXPECT_EQ(grilla->TextMatrix(1, 0), "11201");
    EXPECT_EQ(grilla->TextMatrix(2, 0), "");
    EXPECT_EQ(grilla->TextMatrix(3, 0), "");

    // The grid keeps its last data row: Delete there ends quietly.
    for (int i = 0; i < 3; ++i) {
        clic(1, 0);
        testsupport::pressKey(*grilla, Qt::Key_Delete);
    }
    EXPECT_EQ(grilla->Rows(), 2);
    EXPECT_EQ(grilla->TextMatrix(1, 0), "");
}

TEST_F(EditorCeldaTest, EnterBelowTheVisibleRowsScrollsTheGrid)
{
    int filas = 0;
    while (grilla->TopRow() == 1 && filas < 60) {
        fila(filas % 2 == 0 ? QStringLiteral("11201") : QStringLiteral("11202"), QStringLiteral("N%1").arg(filas));
        ++filas;
    }
    EXPECT_GT(grilla->TopRow(), 1) << "the grid scrolled after " << filas << " rows";
    EXPECT_EQ(grilla->Rows(), filas + 2);
    EXPECT_LE(grilla->CellTop() + grilla->CellHeight(), grilla->Height());
}

} // namespace

namespace {

// F5 pressed while the editor is still open over a cell: the typed code
// goes into the save, validated as Enter validates it; a code Enter would
// refuse stops the save with its message and the editor keeps the text.
TEST_F(EditorCeldaTest, F5WithTheEditorOpenSavesTheTypedCellOrStopsKeepingIt)
{
    struct Caso {
        const char* codigo;
        bool valido;
    };
    for (const Caso& c : {Caso{"99999", false}, Caso{"11201", true}}) {
        SCOPED_TRACE(c.codigo);
        grilla->SetFocus();
        grilla->setRow(1);
        grilla->setCol(0);
        tecla(QString::fromLatin1(c.codigo).left(1));
        testsupport::typeText(*editor, QString::fromLatin1(c.codigo).mid(1));
        ASSERT_TRUE(editor->Visible());
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(*w, "GRABAR");
        if (c.valido) {
            EXPECT_TRUE(s.shown().empty());
            EXPECT_FALSE(w->HayError);
            EXPECT_EQ(valor("SELECT IdEmpresa FROM MV_EVENTOSEP"), "11201");
        } else {
            ASSERT_EQ(s.shown().size(), 1u);
            EXPECT_TRUE(w->HayError);
            EXPECT_TRUE(editor->Visible());
            EXPECT_EQ(editor->Text(), "99999");
            EXPECT_EQ(valor("SELECT COUNT(*) FROM MV_EVENTOS"), "0");
            editor->setText(QString());
            editor->setVisible(false);
        }
    }
}

} // namespace
