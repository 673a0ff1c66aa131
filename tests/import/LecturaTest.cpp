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
    const std::vector<Registro> r
        = LeerRegistros(carpeta.write(QStringLiteral("a.txt"), "a,1,x\r\nb,2\tc,3\nd,4"), true);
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

// Companies end at CR: a lone LF stays inside its record and still counts
// as a line of the file; CR LF and a lone CR end a record. A file without
// any CR ends its records at LF.
TEST(LecturaImportacion, RecordsEndingAtCrKeepALoneLfAndCountItsLine)
{
    testsupport::TempFolder carpeta;
    const struct {
        const char* nombre;
        const char* bytes;
        QStringList textos;
        std::vector<long> lineas;
    } casos[] = {
        {"CR LF", "a,1\nb\r\nc,2\r\nd\te,3\r\n", L({"a,1\nb", "c,2", "d e,3", ""}), {1, 3, 4, 5}},
        {"lone CR", "a\n,1\rb,2\r", L({"a\n,1", "b,2", ""}), {1, 3, 4}},
        {"LF only", "a,1\nb,2\n", L({"a,1", "b,2", ""}), {1, 2, 3}},
    };
    for (const auto& c : casos) {
        const std::vector<Registro> r
            = LeerRegistros(carpeta.write(QStringLiteral("e.txt"), c.bytes), false, FinRegistro::RetornoDeCarro);
        EXPECT_EQ(Textos(r), c.textos) << c.nombre;
        EXPECT_EQ(Lineas(r), c.lineas) << c.nombre;
    }
}

// UTF-16 in either byte order, with or without its mark, gives the same
// lines as UTF-8; a NUL byte of an 8-bit file reaches the text as it is.
TEST(LecturaImportacion, Utf16AndNulBytesAreReadAsText)
{
    testsupport::TempFolder carpeta;
    const QString texto = QString::fromUtf8("Muñoz,1\r\nCórdoba\n€,2");
    const QStringList esperado{QString::fromUtf8("Muñoz,1"), QString::fromUtf8("Córdoba"), QString::fromUtf8("€,2")};
    for (const auto codificacion : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
        for (const bool marca : {true, false}) {
            QStringEncoder e(codificacion, marca ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
            const QString ruta = carpeta.write(QStringLiteral("u.txt"), e.encode(texto));
            EXPECT_EQ(Textos(LeerRegistros(ruta)), esperado) << int(codificacion) << marca;
            LectorLineas lineas(ruta);
            EXPECT_TRUE(lineas.Utf16());
        }
    }
    const std::vector<Registro> r = LeerRegistros(carpeta.write(QStringLiteral("n.txt"), QByteArray("a\0b,1\r\n", 7)));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].texto, QString::fromUtf16(u"a\u0000b,1", 5));
}

// A file longer than one read of the reader: every line comes whole and
// in order, with its number, whatever the block boundaries.
TEST(LecturaImportacion, LongFilesComeLineByLineAcrossBlocks)
{
    testsupport::TempFolder carpeta;
    QByteArray bytes;
    constexpr int kLineas = 40000;
    for (int i = 1; i <= kLineas; ++i)
        bytes += "linea " + QByteArray::number(i) + ",ñandú" + (i % 2 ? "\r\n" : "\n");
    LectorLineas lector(carpeta.write(QStringLiteral("l.txt"), bytes));
    Registro r;
    int n = 0;
    while (lector.Siguiente(r) && !r.texto.isEmpty()) {
        ++n;
        ASSERT_EQ(r.linea, n);
        ASSERT_EQ(r.texto, QStringLiteral("linea %1,ñandú").arg(n));
    }
    EXPECT_EQ(n, kLineas);
}

// A quote left open to the end of the file gives no value, and the values
// go on from the line after the quote's.
TEST(LecturaImportacion, AQuoteLeftOpenGoesOnAtTheNextLine)
{
    testsupport::TempFolder carpeta;
    LectorValores lector(carpeta.write(QStringLiteral("q.txt"), "a,\"b,c\r\nd,e\r\nf\r\n"));
    QStringList valores;
    std::vector<long> abiertas;
    while (!lector.FinArchivo()) {
        const std::optional<QString> v = lector.Siguiente();
        if (v)
            valores << *v;
        else
            abiertas.push_back(lector.LineaComillas());
    }
    EXPECT_EQ(valores, L({"a", "d", "e", "f"}));
    EXPECT_EQ(abiertas, (std::vector<long>{1}));
}
