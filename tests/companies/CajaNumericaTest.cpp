// A number box that holds no number ("12abc") says so when it
// is left and when the record is saved, and nothing is stored until it is
// corrected.
#include "EntornoEmpresa.h"

#include "platform/ui/Dialogs.h"
#include "support/CommandBar.h"
#include "support/RealInput.h"

#include <QTest>

namespace {

class CajaNumerica : public EntornoEmpresa { };

const char* const kAviso = "El campo LIMITE_CREDITO debe ser numérico: \"12abc\" no es un número.";

} // namespace

TEST_F(CajaNumerica, LettersInANumberBoxAreRefusedWhenLeftAndWhenSaved)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000009");
    ASSERT_TRUE(w.Nuevo);
    caja(w, "Razon_Social").setText("Luces del Sur SA");
    caja(w, "PROVINCIA").setText("B");
    caja(w, "PAIS").setText("AR");
    w.txtImputacion->setText("4101");

    // This window takes any character in its boxes.
    ui::TextBox& limite = caja(w, "LIMITE_CREDITO");
    testsupport::activate(limite);
    limite.SetFocus();
    testsupport::typeText(limite, "12abc");
    ASSERT_EQ(limite.Text(), "12abc");
    {
        ui::DialogScript aviso;
        aviso.answer(ui::vbOK);
        testsupport::pressKey(limite, Qt::Key_Tab);
        // The window system may hand the focus over after the key.
        QTRY_COMPARE_WITH_TIMEOUT(aviso.shown().size(), std::size_t(1), 60000);
        EXPECT_EQ(aviso.shown()[0].prompt, QString::fromUtf8(kAviso));
        EXPECT_EQ(aviso.shown()[0].title, "Aviso al operador...");
    }
    {
        ui::DialogScript aviso;
        aviso.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(aviso.shown().size(), 1u);
        EXPECT_EQ(aviso.shown()[0].prompt, QString::fromUtf8(kAviso));
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_TRUE(limite.HasFocus()) << "the box to correct takes the focus";
    EXPECT_EQ(limite.Text(), "12abc") << "the window keeps what the user gave";
    EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '1102000009'"), 0);
    EXPECT_EQ(contar("MA_CUENTASADIC WHERE CODIGO = '1102000009'"), 0);

    // Corrected by keys, the same record saves with the number given.
    testsupport::pressKey(limite, Qt::Key_A, Qt::ControlModifier);
    testsupport::typeText(limite, "1500");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000009", "LIMITE_CREDITO"), "1500");
}
