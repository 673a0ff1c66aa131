/*
 * Tests the query-mask file: fixed-width records of four blank-padded fields stored one byte a
 * character, the default file CrearMascarasConsultas writes, the search for a record by its table
 * field, and CamposMascara, which turns a record's pipe-separated fields into the comma list and
 * first column a look-up uses.
 */
#include "lookup/MascaraConsulta.h"

#include "platform/variant/VbError.h"
#include "support/TempFolder.h"

#include "ImprimirQt.h"
#include <QFile>

#include <gtest/gtest.h>

using lookup::MascaraConsulta;

namespace {

QByteArray leerTodo(const QString& ruta)
{
    QFile f(ruta);
    // EXPECT rather than ASSERT: on a failed open readAll gives an empty array and the size check
    // below fails.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QByteArray campo(const char* texto, int ancho)
{
    QByteArray b(texto);
    b.append(QByteArray(ancho - b.size(), ' '));
    return b;
}

} // namespace

TEST(MascaraConsulta, DefaultFileHoldsSevenBlankPaddedRecords)
{
    testsupport::TempFolder dir;
    const QString ruta = dir.file("consultas.vmd");
    lookup::CrearMascarasConsultas(ruta);
    const QByteArray bytes = leerTodo(ruta);
    // Each record is 1202 bytes: name 100, table 100, fields 500, where 500 and CRLF, so the table
    // starts at 100 and the fields at 200.
    ASSERT_EQ(bytes.size(), 7 * 1202);

    QByteArray clientes = campo("CLIENTES", 100) + campo("VT_CLIENTES", 100)
        + campo("|RAZON_SOCIAL|CODIGO|CONTACTO|", 500) + campo("", 500) + "\r\n";
    EXPECT_EQ(bytes.mid(1202, 1202), clientes);

    const char* tablas[] = {"V_MA_ARTICULOS",  "VT_CLIENTES",   "VT_PROVEEDORES",     "MA_CONTACTOS",
                            "V_TA_VENDEDORES", "V_TA_TECNICOS", "V_MA_MANTENIMIENTOS"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bytes.mid(i * 1202 + 100, 100), campo(tablas[i], 100)) << i;
        EXPECT_EQ(bytes.mid(i * 1202 + 1200, 2), QByteArray("\r\n")) << i;
    }
    // Record 3 is MA_CONTACTOS, whose fields start at 3 * 1202 + 200 = 3806.
    EXPECT_EQ(bytes.mid(3 * 1202 + 200, 500), campo("|Nombre_y_Apellido|Domicilio|Localidad|Telefono|", 500));
}

TEST(MascaraConsulta, RecordRoundTripKeepsAnsiTextAndCutsLongFields)
{
    MascaraConsulta m;
    m.Nombre = QStringLiteral("AÑO€");
    // 150 letters, of which the encoder keeps the first 100, the table field's width.
    m.Tabla = QString(150, QLatin1Char('T'));
    m.Campos = QStringLiteral("|DESCRIPCIÓN|");
    m.Where = QStringLiteral("Nombre = 'Peña'");
    const QByteArray r = lookup::codificarMascara(m);
    ASSERT_EQ(r.size(), 1202);
    EXPECT_EQ(r.left(4), QByteArray("A\xD1O\x80")); // one byte a character, Windows-1252
    const MascaraConsulta leido = lookup::decodificarMascara(r);
    // Decoded fields keep their padding, hence the trims; the cut table field is full-width and
    // compares untrimmed.
    EXPECT_EQ(leido.Nombre.trimmed(), QStringLiteral("AÑO€"));
    EXPECT_EQ(leido.Tabla, QString(100, QLatin1Char('T')));
    EXPECT_EQ(leido.Campos.trimmed(), QStringLiteral("|DESCRIPCIÓN|"));
    EXPECT_EQ(leido.Where.trimmed(), QStringLiteral("Nombre = 'Peña'"));
}

TEST(MascaraConsulta, ReadingRuleIgnoresCasePaddingAndBytesZeroAnd255)
{
    testsupport::TempFolder dir;
    const QString ruta = dir.file("consultas.vmd");
    QByteArray r1 = lookup::codificarMascara({"A", "otra", "|X|Y|", ""});
    // The table field wraps the lower-case name in bytes 0 and 255, which the search skips.
    const QString sucia = QString(QChar(0)) + QChar(0xFF) + QStringLiteral("vt_clientes") + QChar(0);
    QByteArray r2 = lookup::codificarMascara({"B", sucia, "|PRIMERO|", ""});
    EXPECT_EQ(r2.mid(100, 3), QByteArray("\0\xFFv", 3));
    QByteArray r3 = lookup::codificarMascara({"C", "VT_CLIENTES", "|SEGUNDO|", ""});
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r1 + r2 + r3);
    f.close();

    // The searched name has a trailing blank and other case, and the dirty second record matches
    // before the plain third.
    auto m = lookup::buscarMascara(ruta, QStringLiteral("VT_CLIENTES "));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Campos.trimmed(), QStringLiteral("|PRIMERO|")); // the first match wins
    EXPECT_FALSE(lookup::buscarMascara(ruta, QStringLiteral("VT_PROVEEDORES")).has_value());
    // A missing file gives no record rather than an error.
    EXPECT_FALSE(lookup::buscarMascara(dir.file("falta.vmd"), QStringLiteral("VT_CLIENTES")).has_value());
}

struct CasoCampos {
    const char* tabla;
    bool stock;
    const char* campos;
    const char* primero;
};

TEST(MascaraConsulta, CamposMascaraOnTheDefaultRecords)
{
    testsupport::TempFolder dir;
    const QString ruta = dir.file("consultas.vmd");
    lookup::CrearMascarasConsultas(ruta);
    // Stock adds Stock and PuntoPedido only for STK_MA_ARTICULOS, which has no default record yet
    // gets qualified columns and Deposito; V_MA_ARTICULOS is qualified without stock columns; a
    // table with no record gives '*' and an empty primero.
    const CasoCampos casos[] = {
        {"VT_CLIENTES", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"vt_proveedores", false, "RAZON_SOCIAL,CODIGO", "RAZON_SOCIAL"},
        {"V_MA_ARTICULOS", true, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", "V_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", false, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", true,
         "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"MA_SIN_REGISTRO", false, "*", ""},
    };
    for (const CasoCampos& c : casos) {
        QString campos;
        // Seeded so each case shows primero is overwritten.
        QString primero = QStringLiteral("previo");
        lookup::CamposMascara(ruta, QString::fromLatin1(c.tabla), campos, primero, c.stock);
        EXPECT_EQ(campos, QString::fromLatin1(c.campos)) << c.tabla;
        EXPECT_EQ(primero, QString::fromLatin1(c.primero)) << c.tabla;
    }
}

TEST(MascaraConsulta, CamposMascaraEdgeRecords)
{
    testsupport::TempFolder dir;
    const QString ruta = dir.file("consultas.vmd");

    QString campos = QStringLiteral("A,B");
    QString primero;
    lookup::CamposMascara(ruta, QStringLiteral("VT_CLIENTES"), campos, primero, false);
    EXPECT_EQ(campos, QStringLiteral("A,B")); // absent file: kept, never created
    EXPECT_TRUE(primero.isEmpty());
    EXPECT_FALSE(QFile::exists(ruta));

    // Each agregarMascara call adds one record; the first creates the file.
    lookup::agregarMascara(ruta, {"STK", "STK_MA_ARTICULOS", "|DESCRIPCION|PRECIO|", ""});
    lookup::agregarMascara(ruta, {"DOBLE", "MA_DOBLE", "||X|Y||", ""});
    lookup::agregarMascara(ruta, {"UNA", "MA_UNA", "|SOLA|", ""});
    lookup::agregarMascara(ruta, {"PROV", "VT_PROVEEDORES", "|A|B|", ""}); // name is never compared

    campos.clear();
    lookup::CamposMascara(ruta, QStringLiteral("STK_MA_ARTICULOS"), campos, primero, true);
    EXPECT_EQ(campos,
              QStringLiteral("STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.PRECIO")); // own record: no stock columns

    campos.clear();
    lookup::CamposMascara(ruta, QStringLiteral("MA_DOBLE"), campos, primero, false);
    // Empty segments between doubled pipes stay as empty items, and the first, empty one becomes
    // primero.
    EXPECT_EQ(campos, QStringLiteral(",X,Y,"));
    EXPECT_EQ(primero, QString());

    campos.clear();
    lookup::CamposMascara(ruta, QStringLiteral("VT_PROVEEDORES"), campos, primero, false);
    EXPECT_EQ(campos, QStringLiteral("A,B"));

    campos.clear();
    // A record with a single field raises VbError instead of giving a list.
    EXPECT_THROW(lookup::CamposMascara(ruta, QStringLiteral("MA_UNA"), campos, primero, false), vb::VbError);
}
