/*
 * Tests the record-save helpers against a FICHAS table. AsignarCampo turns operator text into a
 * column value according to the column's type. TextoBooleano reads a yes/no text, and
 * ErrorGrabacion turns a save error into an operator box chosen by the error number or by the
 * provider's native number. ExisteArchivo checks a file path. The ConFichas fixture creates the
 * table with row 1 before each test, and boxes are answered in order from the DialogScript's
 * queued answers while shown() records each one.
 */
#include "BaseDePrueba.h"
#include "support/QtPrinters.h"
#include "support/TestServer.h"

#include "data/GrabacionRegistros.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/Conversions.h"

#include <gtest/gtest.h>

namespace {

class ConFichas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // obligatorio is NOT NULL, so every inserted row must give it a value; the Null test below
        // relies on that.
        b.ejecutar(QStringLiteral(
            "CREATE TABLE FICHAS (codigo int NOT NULL PRIMARY KEY, corto varchar(29) NULL, largo varchar(30) NULL, "
            "alta datetime NULL, activo bit NULL, importe money NULL, cantidad decimal(12,2) NULL, "
            "obligatorio varchar(10) NOT NULL)"));
        // The seed row lets fila(1) find a row, and it gives the duplicate-key case a code 1 to
        // collide with.
        b.ejecutar(QStringLiteral("INSERT INTO FICHAS (codigo, obligatorio) VALUES (1, 'x')"));
    }
    // Opens the row with a dynamic cursor and optimistic lock so fields can be assigned and Update
    // or AddNew called on it.
    ado::RecordsetPtr fila(int codigo)
    {
        ado::RecordsetPtr rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT * FROM FICHAS WHERE codigo = %1").arg(codigo), b.db().gCnn(),
                 ado::adOpenDynamic, ado::adLockOptimistic);
        return rs;
    }
    BaseDePrueba b;
};

TEST_F(ConFichas, AsignarCampoSegunElTipoDeLaColumna)
{
    ado::RecordsetPtr rs = fila(1);
    QString campo = QStringLiteral("[corto]");
    // The name is taken by reference, so the helper writes the unbracketed name back into campo.
    AsignarCampo(*rs, campo, QStringLiteral("  hola"));
    EXPECT_EQ(campo, QStringLiteral("corto")); // the caller's name loses its brackets
    // For the 30-wide column the text is trimmed on both sides, so "  hola  " reads back as
    // "hola".
    AsignarCampo(*rs, QStringLiteral("largo"), QStringLiteral("  hola  "));
    // Dates are read day first: 31/12/2026 is December 31.
    AsignarCampo(*rs, QStringLiteral("alta"), QStringLiteral("31/12/2026"));
    AsignarCampo(*rs, QStringLiteral("activo"), QStringLiteral("No"));
    // The dot is the thousands mark and the comma the decimal one: 1234.56 as money is scaled by
    // 10000 to 12345600.
    AsignarCampo(*rs, QStringLiteral("importe"), QStringLiteral("1.234,56"));
    AsignarCampo(*rs, QStringLiteral("cantidad"), QStringLiteral("12,5"));
    rs->Update();
    rs->Close();

    rs = fila(1);
    // 29 characters or less: fitted (blank-padded) to the column's width. The
    // PostgreSQL form of a text column holds no trailing blanks (its
    // comparison could not ignore them), so there the padding is not read back.
    EXPECT_EQ(vb::CStr((*rs)["corto"].Value()),
              testsupport::onServer() ? QStringLiteral("  hola") : QStringLiteral("  hola").leftJustified(29));
    EXPECT_EQ(vb::CStr((*rs)["largo"].Value()), QStringLiteral("hola"));
    EXPECT_EQ(vb::CDate((*rs)["alta"].Value()).date(), QDate(2026, 12, 31));
    EXPECT_FALSE(vb::CBool((*rs)["activo"].Value()));
    EXPECT_EQ(vb::CCur((*rs)["importe"].Value()).scaled, 12345600);
    EXPECT_DOUBLE_EQ(vb::CDbl((*rs)["cantidad"].Value()), 12.5);

    // Blank texts store Null; a date that is no date stores Null.
    AsignarCampo(*rs, QStringLiteral("corto"), QStringLiteral("   "));
    AsignarCampo(*rs, QStringLiteral("largo"), QString());
    // February 31 is no date, so Null is stored instead of an error.
    AsignarCampo(*rs, QStringLiteral("alta"), QStringLiteral("31/02/2026"));
    // An empty text is not one of TextoBooleano's false words, so the bit is stored as true.
    AsignarCampo(*rs, QStringLiteral("activo"), QString());
    rs->Update();
    rs->Close();
    rs = fila(1);
    EXPECT_TRUE((*rs)["corto"].Value().isNull());
    EXPECT_TRUE((*rs)["largo"].Value().isNull());
    EXPECT_TRUE((*rs)["alta"].Value().isNull());
    EXPECT_TRUE(vb::CBool((*rs)["activo"].Value()));
}

// Only the listed words count as false, in any case. Anything else is true, including empty, blank
// and " no", since the text is not trimmed.
TEST(TextoBooleano, FalsosYVerdaderos)
{
    for (const char* t : {"n", "No", "falso", "FALSE", "0", "N"})
        EXPECT_FALSE(TextoBooleano(QString::fromUtf8(t))) << t;
    for (const char* t : {"", " ", "SI", "X", "1", " no"})
        EXPECT_TRUE(TextoBooleano(QString::fromUtf8(t))) << t;
}

TEST_F(ConFichas, ErrorGrabacionMensajesAlOperador)
{
    DB_Dll& db = b.db();
    ui::DialogScript script;
    // Four boxes are expected; the last answer, vbRetry, is what the general error dialog hands
    // back.
    script.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbRetry);

    // A value of the wrong type for its field.
    EXPECT_EQ(ErrorGrabacion(vb::VbError(3421, QStringLiteral("wrong type")), QStringLiteral("importe"), db), 0);
    // Error 3421 gives the conversion box with the field name at the end, and the helper returns
    // 0.
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Error en conversion de datos"));
    EXPECT_EQ(script.shown()[0].prompt,
              QStringLiteral("Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar "
                             "numeros\r\n\r\n2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: "
                             "importe"));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbCritical);

    // A duplicate key on save.
    ado::RecordsetPtr rs = fila(1);
    rs->AddNew();
    AsignarCampo(*rs, QStringLiteral("codigo"), QStringLiteral("1"));
    AsignarCampo(*rs, QStringLiteral("obligatorio"), QStringLiteral("y"));
    try {
        rs->Update();
        ADD_FAILURE() << "a duplicate key was saved";
    } catch (const vb::VbError& e) {
        // Discarding the pending row before reporting lets the recordset take the next AddNew.
        rs->CancelUpdate();
        EXPECT_EQ(ErrorGrabacion(e, QStringLiteral("codigo"), db), 0);
    }
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("Clave Duplicada"));
    EXPECT_TRUE(script.shown()[1].prompt.startsWith(QLatin1String("Descripcion del Error: 2627 - ")));
    EXPECT_TRUE(script.shown()[1].prompt.endsWith(QLatin1String(
        "\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente")));
    // After the duplicate-key box the connection's errors are cleared.
    EXPECT_EQ(db.gCnn()->errors().Count(), 0);

    // A Null into a column that does not allow it.
    rs->AddNew();
    AsignarCampo(*rs, QStringLiteral("codigo"), QStringLiteral("2"));
    // A blank text becomes Null, which the NOT NULL column refuses with native error 515.
    AsignarCampo(*rs, QStringLiteral("obligatorio"), QStringLiteral("  "));
    try {
        rs->Update();
        ADD_FAILURE() << "a Null was saved into a NOT NULL column";
    } catch (const vb::VbError& e) {
        rs->CancelUpdate();
        EXPECT_EQ(ErrorGrabacion(e, QStringLiteral("obligatorio"), db), 0);
    }
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[2].title, QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
    EXPECT_TRUE(script.shown()[2].prompt.startsWith(QLatin1String("Descripcion del Error: 515 - ")));

    // Any other error goes to the error dialog, whose retry is returned.
    db.gCnn()->errors().Clear();
    // With the provider errors cleared, error 6 falls to the general dialog, and its scripted
    // vbRetry comes back as 4.
    EXPECT_EQ(ErrorGrabacion(vb::VbError(6, QStringLiteral("Overflow")), QStringLiteral("x"), db), 4);
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_TRUE(script.shown()[3].title.contains(QLatin1String("Actualizar Datos")));
}

TEST_F(ConFichas, ErrorGrabacionPorNumeroNativo)
{
    // Provider errors as another provider reports them.
    DB_Dll& db = b.db();
    // The hand-built provider errors replace the connection's list, so the box is chosen by
    // NativeError and not by the VbError number.
    ado::Error conversion;
    conversion.NativeError = 1010;
    conversion.Description = QStringLiteral("Invalid character value");
    ado::Error otro;
    otro.NativeError = 547;
    otro.Description = QStringLiteral("conflicted with the FOREIGN KEY constraint");
    ui::DialogScript script;
    script.answer(ui::vbOK).answer(ui::vbAbort);

    db.gCnn()->errors().replace({conversion});
    // Native 1010 gives the conversion box, whose title ends in a blank, and clears the errors.
    EXPECT_EQ(ErrorGrabacion(vb::VbError(-2147217913, QStringLiteral("x")), QStringLiteral("fecha"), db), 0);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Error en conversion de datos "));
    EXPECT_TRUE(script.shown()[0].prompt.endsWith(QLatin1String("En el campo: fecha")));
    EXPECT_EQ(db.gCnn()->errors().Count(), 0);

    // Another native number goes to the error dialog and keeps the errors.
    db.gCnn()->errors().replace({otro});
    // Native 547 is not recognised, so the general dialog's vbAbort comes back as 3 and the error
    // stays on the connection.
    EXPECT_EQ(ErrorGrabacion(vb::VbError(-2147217873, otro.Description), QStringLiteral("x"), db), 3);
    EXPECT_EQ(db.gCnn()->errors().Count(), 1);
}

TEST(ExisteArchivo, SoloLosQueSePuedenLeer)
{
    testsupport::TempFolder carpeta;
    EXPECT_TRUE(ExisteArchivo(carpeta.write(QStringLiteral("a.txt"), "x")));
    EXPECT_FALSE(ExisteArchivo(carpeta.file(QStringLiteral("no.txt"))));
    EXPECT_FALSE(ExisteArchivo(QString()));
    // Checking a missing path does not create the file.
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("no.txt"))));
}

} // namespace
