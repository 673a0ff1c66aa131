// The three ways an import file is read, and the record rule.

#include "import/LecturaImportacion.h"
#include "platform/variant/VbError.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace importacion;

namespace {

QStringList L(std::initializer_list<const char*> piezas)
{
    QStringList r;
    for (const char* p : piezas)
        r << QString::fromLatin1(p);
    return r;
}

} // namespace

TEST(LecturaImportacion, WholeFileSplitsAtLfOrAtCrAfterTabsBecomeSpaces)
{
    testsupport::TempFolder carpeta;
    const QString ruta = carpeta.write(QStringLiteral("a.txt"), "a\tb,1\r\nc,2\r\n\r\nd,3");
    // LF rule: each record keeps the CR of its line end; the blank line and
    // the end give empty records.
    EXPECT_EQ(LeerArchivoCompleto(ruta, false), L({"a b,1\r", "c,2\r", "\r", "d,3"}));
    // CR rule: every record after the first begins with the LF.
    EXPECT_EQ(LeerArchivoCompleto(ruta, true), L({"a b,1", "\nc,2", "\n", "\nd,3"}));
}

TEST(LecturaImportacion, LineByLineEndsLinesAtCrAndSplitsAtLfAndTab)
{
    testsupport::TempFolder carpeta;
    // CR LF and a lone CR end lines; a TAB inside a line separates records.
    EXPECT_EQ(LeerPorLineas(carpeta.write(QStringLiteral("a.txt"), "a,1,x\r\nb,2\tc,3\rd,4\r\n")),
              L({"a,1,x", "b,2", "c,3", "d,4"}));
    // LF-only line ends: one line whose LFs separate the records.
    EXPECT_EQ(LeerPorLineas(carpeta.write(QStringLiteral("b.txt"), "a,1\nb,2\n")), L({"a,1", "b,2", ""}));
    EXPECT_TRUE(LeerPorLineas(carpeta.write(QStringLiteral("c.txt"), "")).isEmpty());
}

TEST(LecturaImportacion, FieldsSplitAtEveryCommaAndAMissingFieldRaisesError9)
{
    const QStringList campos = Campos(QStringLiteral("\"Rojo, azul\", b ,"));
    EXPECT_EQ(campos, L({"\"Rojo", " azul\"", " b ", ""}));
    EXPECT_EQ(Campo(campos, 2), QStringLiteral(" b "));
    try {
        Campo(campos, 4);
        ADD_FAILURE() << "no error for a missing field";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 9);
    }
}

TEST(LecturaImportacion, ValueStreamReadsQuotedValuesAcrossLineEnds)
{
    testsupport::TempFolder carpeta;
    LectorValores lector(
        carpeta.write(QStringLiteral("a.txt"), "  Ferreteria,x,12\r\n\"Pinturas, barnices\" ,y\r\n13\r\n"));
    QStringList valores;
    while (!lector.FinArchivo())
        valores << lector.Siguiente();
    EXPECT_EQ(valores, L({"Ferreteria", "x", "12", "Pinturas, barnices", "y", "13"}));
    try {
        lector.Siguiente();
        ADD_FAILURE() << "no error past the end";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 62);
    }
}

TEST(LecturaImportacion, AFileThatDoesNotOpenRaisesError53)
{
    try {
        LeerArchivoCompleto(QStringLiteral("/nonexistent/folder/Empresa.txt"), true);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}
