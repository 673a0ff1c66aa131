// The encoding of an import file, the ways a file is read and the record rule.

#include "import/LecturaImportacion.h"
#include "platform/variant/VbError.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "toolkit/Codificacion.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace importacion;

namespace {

// Every record of the file, read as the import reads it.
std::vector<Registro> LeerRegistros(const QString& ruta, bool separaTab = false,
                                    FinRegistro fin = FinRegistro::CualquierFin)
{
    LectorRegistros lector(ruta, fin, separaTab);
    std::vector<Registro> r;
    for (Registro x; lector.Siguiente(x);)
        r.push_back(x);
    return r;
}

QStringList Textos(const std::vector<Registro>& registros)
{
    QStringList r;
    for (const Registro& x : registros)
        r << x.texto;
    return r;
}

std::vector<long> Lineas(const std::vector<Registro>& registros)
{
    std::vector<long> r;
    for (const Registro& x : registros)
        r.push_back(x.linea);
    return r;
}

QStringList L(std::initializer_list<const char*> piezas)
{
    QStringList r;
    for (const char* p : piezas)
        r << QString::fromUtf8(p);
    return r;
}

const char* const kAcentos = "Muñoz,José,Córdoba,Ñandú,Güemes,€ 10 – ´x´,áéíóú";

} // namespace

// The same accented text written in each encoding reads back the same; the
// byte-order mark never reaches the text.
TEST(LecturaImportacion, Utf8WithOrWithoutMarkAndWindows1252ReadTheSame)
{
    const QString esperado = QString::fromUtf8(kAcentos);
    QStringEncoder ansi("windows-1252");
    ASSERT_TRUE(ansi.isValid());
    const QByteArray utf8 = esperado.toUtf8();
    const struct {
        const char* nombre;
        QByteArray bytes;
        QString texto;
    } casos[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + utf8, esperado},
        {"UTF-8", utf8, esperado},
        {"Windows-1252", QByteArray(ansi.encode(esperado)), esperado},
        {"ASCII", QByteArray("Lopez,Ana"), QStringLiteral("Lopez,Ana")},
        // Bytes that are not valid UTF-8 are Windows-1252, even when some
        // of them could start a UTF-8 sequence.
        {"Windows-1252 looking like UTF-8", QByteArray("Caf\xC3 \xA9t\xE9"), QString::fromUtf8("CafÃ ©té")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(toolkit::DecodificarTexto(c.bytes), c.texto) << c.nombre;
}

TEST(LecturaImportacion, RecordsAreLinesWhateverTheLineEndAndKeepTheirLineNumber)
{
    testsupport::TempFolder carpeta;
    // CR LF, LF and a lone CR all end a line; the line end is never part of
    // the record; TABs become blanks; a blank line is an empty record.
    const QString ruta = carpeta.write(QStringLiteral("a.txt"), "a\tb,1\r\nc,2\n\r\nd,3\re,4");
    const std::vector<Registro> r = LeerRegistros(ruta);
    EXPECT_EQ(Textos(r), L({"a b,1", "c,2", "", "d,3", "e,4"}));
    EXPECT_EQ(Lineas(r), (std::vector<long>{1, 2, 3, 4, 5}));
    // The line end of the last line gives one more, empty, record.
    EXPECT_EQ(Textos(LeerRegistros(carpeta.write(QStringLiteral("b.txt"), "x,1\r\n"))), L({"x,1", ""}));
    EXPECT_EQ(Textos(LeerRegistros(carpeta.write(QStringLiteral("c.txt"), ""))), L({""}));
}

TEST(LecturaImportacion, WithTabsSeparatingEveryPieceKeepsTheLineOfItsLine)
{
    testsupport::TempFolder carpeta;
    const std::vector<Registro> r =
        LeerRegistros(carpeta.write(QStringLiteral("a.txt"), "a,1,x\r\nb,2\tc,3\nd,4"), true);
    EXPECT_EQ(Textos(r), L({"a,1,x", "b,2", "c,3", "d,4"}));
    EXPECT_EQ(Lineas(r), (std::vector<long>{1, 2, 2, 3}));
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

TEST(LecturaImportacion, ValueStreamReadsQuotedValuesAcrossLineEndsAndCountsLines)
{
    testsupport::TempFolder carpeta;
    LectorValores lector(
        carpeta.write(QStringLiteral("a.txt"), "  Ferreteria,x,12\r\n\"Pinturas,\r\nbarnices\" ,y\r\n13\n"));
    QStringList valores;
    std::vector<long> lineas;
    while (!lector.FinArchivo()) {
        lineas.push_back(lector.Linea());
        valores << lector.Siguiente().value_or(QStringLiteral("<open quote>"));
    }
    EXPECT_EQ(valores, L({"Ferreteria", "x", "12", "Pinturas,\r\nbarnices", "y", "13"}));
    EXPECT_EQ(lineas, (std::vector<long>{1, 1, 1, 2, 3, 4}));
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
        LeerRegistros(QStringLiteral("/nonexistent/folder/Empresa.txt"));
        ADD_FAILURE() << "no error for a missing file";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}
