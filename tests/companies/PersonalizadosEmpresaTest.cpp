// The companies window's custom-field grid (MSFlexGrid5 with txtEdit2): the
// "P_" columns of MA_CUENTASADIC listed by name and value, and typed in
// place.

#include "EntornoEmpresa.h"
#include "GrillasPrueba.h"

#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "support/RealInput.h"

namespace {

class GrillaPersonalizados : public EntornoEmpresa {
protected:
    GrillaPersonalizados()
    {
        // A custom column written in lower case counts too.
        ejecutar(QStringLiteral("ALTER TABLE MA_CUENTASADIC ADD p_zona varchar(10) NULL"));
    }

    void listar(const QString& sql, bool ConValores)
    {
        ado::RecordsetPtr rs;
        gBaseDatos().AbrirRecordset(sql, rs);
        AsignarPersonalizados(*p.grilla, *rs, ConValores);
        gBaseDatos().CierraRecordset(rs);
    }

    QStringList columna(int c) const
    {
        QStringList textos;
        for (int r = 0; r < p.grilla->Rows(); ++r)
            textos << p.grilla->TextMatrix(r, c);
        return textos;
    }

    // Lists the custom fields without values, as for a new account.
    void camposSinValores() { listar(QStringLiteral("SELECT TOP 1 * FROM MA_CUENTASADIC"), false); }

    GrillaPrueba p{ventana(), false};
};

TEST_F(GrillaPersonalizados, ListaLasColumnasPSinValoresParaUnaCuentaNueva)
{
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, P_Rubro, p_zona) VALUES ('1102001', 'Textil', 'N')"));
    // Rows left from another account go.
    p.grilla->setRows(9);
    p.grilla->setTextMatrix(8, 1, QStringLiteral("viejo"));

    camposSinValores();

    EXPECT_EQ(columna(0), QStringList({"Campo", "Rubro", "CantidadEmpleados", "Socio", "zona"}));
    EXPECT_EQ(columna(1), QStringList({"Valor", "", "", "", ""}));
    EXPECT_EQ(p.grilla->FixedRows(), 1);
    EXPECT_EQ(p.grilla->ColWidth(0), 2000);
    EXPECT_EQ(p.grilla->ColWidth(1), 4000);
}

TEST_F(GrillaPersonalizados, ConValoresMuestraElTextoRecortadoYLosBooleanosComoUnoYCero)
{
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, P_Rubro, P_CantidadEmpleados, P_Socio, p_zona) "
                            "VALUES ('1102001', '  Textil  ', NULL, 1, 'Norte')"));
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, P_Rubro, P_CantidadEmpleados, P_Socio, p_zona) "
                            "VALUES ('1102002', 'Falso', 12, 0, NULL)"));

    listar(QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE CODIGO = '1102001'"), true);
    EXPECT_EQ(columna(1), QStringList({"Valor", "Textil", "", "1", "Norte"}));

    listar(QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE CODIGO = '1102002'"), true);
    EXPECT_EQ(columna(1), QStringList({"Valor", "0", "12", "0", ""}));

    // An account without additional data: names, no values.
    listar(QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE CODIGO = '1102999'"), true);
    EXPECT_EQ(columna(0), QStringList({"Campo", "Rubro", "CantidadEmpleados", "Socio", "zona"}));
    EXPECT_EQ(columna(1), QStringList({"Valor", "", "", "", ""}));
}

TEST_F(GrillaPersonalizados, SinColumnasPQuedaSoloLaCabecera)
{
    listar(QStringLiteral("SELECT CODIGO, CALLE FROM MA_CUENTASADIC"), false);
    EXPECT_EQ(p.grilla->Rows(), 1);
    EXPECT_EQ(p.grilla->FixedRows(), 1);
    // Typing on a grid with no field opens nothing over its header.
    p.grilla->SetFocus();
    p.teclear(QStringLiteral("X"));
    EXPECT_FALSE(p.editor->Visible());
    EXPECT_EQ(columna(1), QStringList({"Valor"}));

    camposSinValores();
    ASSERT_EQ(p.grilla->Rows(), 5);
    // A grid with no fixed row keeps it so.
    p.grilla->setRows(3);
    p.grilla->setFixedRows(0);
    listar(QStringLiteral("SELECT CODIGO, CALLE, PISO AS XP_PISO FROM MA_CUENTASADIC"), true);
    EXPECT_EQ(p.grilla->Rows(), 1);
    EXPECT_EQ(p.grilla->FixedRows(), 0);
    EXPECT_EQ(columna(0), QStringList({"Campo"}));
    EXPECT_EQ(columna(1), QStringList({"Valor"}));
}

TEST_F(GrillaPersonalizados, ElValorSeEscribeEnLaCeldaYElNombreNoSeEdita)
{
    camposSinValores();
    p.editor->setTag(QString());
    p.ir(1, 1);
    p.teclear(QStringLiteral("T"));
    ASSERT_TRUE(p.editor->Visible());
    EXPECT_EQ(p.editor->Text(), "T");
    p.escribir(QStringLiteral("extil"));
    // Leaving the cell while editing puts the text into the cell left.
    p.grilla->setRow(2);
    EXPECT_EQ(p.grilla->TextMatrix(1, 1), "Textil");
    EXPECT_FALSE(p.editor->Visible());

    // A double click opens with the cell's text, caret at the end.
    p.ir(1, 1);
    p.dobleClic(1, 1);
    ASSERT_TRUE(p.editor->Visible());
    EXPECT_EQ(p.editor->Text(), "Textil");
    EXPECT_EQ(p.editor->SelStart(), 6);
    p.tecla(Qt::Key_Escape);

    // The field names are not typed over: they name the columns saved.
    p.grilla->setCol(0);
    p.teclear(QStringLiteral("X"));
    EXPECT_FALSE(p.editor->Visible());
    EXPECT_EQ(p.grilla->TextMatrix(1, 0), "Rubro");
}

TEST_F(GrillaPersonalizados, EnterYAbajoRecorrenLosValoresSinAgregarFilas)
{
    camposSinValores(); // rows 1 to 4
    p.ir(3, 1);
    p.teclear(QStringLiteral("1"));
    p.tecla(Qt::Key_Return);
    EXPECT_EQ(p.grilla->TextMatrix(3, 1), "1");
    EXPECT_EQ(p.celda(), std::make_pair(4, 1));

    // Enter on the last row's value keeps the row.
    p.teclear(QStringLiteral("S"));
    p.escribir(QStringLiteral("ur"));
    p.tecla(Qt::Key_Return);
    EXPECT_EQ(p.grilla->TextMatrix(4, 1), "Sur");
    EXPECT_EQ(p.celda(), std::make_pair(4, 1));

    // Down on the last row changes nothing.
    p.teclear(QStringLiteral("O"));
    p.tecla(Qt::Key_Down);
    EXPECT_EQ(p.grilla->TextMatrix(4, 1), "O");
    EXPECT_EQ(p.celda(), std::make_pair(4, 1));
    EXPECT_EQ(p.grilla->Rows(), 5);

    // Down from a middle row: the next row's name column; Up: the row
    // above, down to the first data row at most.
    p.ir(2, 1);
    p.teclear(QStringLiteral("7"));
    p.tecla(Qt::Key_Down);
    EXPECT_EQ(p.grilla->TextMatrix(2, 1), "7");
    EXPECT_EQ(p.celda(), std::make_pair(3, 0));
    p.ir(1, 1);
    p.teclear(QStringLiteral("A"));
    p.tecla(Qt::Key_Up);
    EXPECT_EQ(p.grilla->TextMatrix(1, 1), "A");
    EXPECT_EQ(p.celda(), std::make_pair(1, 1));
}

// Enter in a value moves on only while no field of the window is in error:
// after a refused box the value stays in its editor.
TEST_F(GrillaPersonalizados, EnterNoAvanzaMientrasUnCampoEstaEnError)
{
    FrmMaClientes2& w = p.ventana;
    teclear(w.txtFields(0), "1102000001");
    ui::TextBox& provincia = caja(w, "PROVINCIA");
    provincia.SetFocus();
    testsupport::pressKey(provincia, Qt::Key_End);
    testsupport::pressKey(provincia, Qt::Key_Backspace);
    ASSERT_EQ(provincia.Text(), "");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    enter(provincia);
    esperarAviso(s, "Debe ingresar el campo : Provincia");
    ASSERT_TRUE(w.HayError);

    p.mostrar();
    const int rubro = filaPersonalizada(w, "Rubro");
    ASSERT_GT(rubro, 0);
    p.ir(rubro, 1);
    p.teclear(QStringLiteral("X"));
    p.tecla(Qt::Key_Return);
    EXPECT_TRUE(p.editor->Visible());
    EXPECT_EQ(p.editor->Text(), "X");
    EXPECT_EQ(p.celda(), std::make_pair(rubro, 1));
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(rubro, 1), "Carpas");
}

TEST_F(GrillaPersonalizados, ElSeparadorDecimalUnaSolaVezYElEditorNoCambia)
{
    camposSinValores();
    p.editor->setDataField(QStringLiteral("Libre"));
    p.editor->setMaxLength(30);
    p.ir(2, 1);
    p.teclear(QStringLiteral("1"));
    p.escribir(QStringLiteral(".5,"));
    EXPECT_EQ(p.editor->Text(), "1,5");
    p.escribir(QStringLiteral("."));
    EXPECT_EQ(p.editor->Text(), "1,5");
    EXPECT_EQ(p.editor->DataField(), "Libre");
    EXPECT_EQ(p.editor->Tag(), "");
    EXPECT_EQ(p.editor->MaxLength(), 30);
}

} // namespace
