#include "data/DialectoOracle.h"

#include "platform/variant/VbError.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Caso {
    const char* entrada;
    const char* salida;
};

TEST(DialectoOracle, ReglasDeReescritura)
{
    const std::vector<Caso> casos{
        // A bare word: only "len" changes.
        {"len", "LENGTH"},
        {"LEN(X)", "LEN(X)"},
        {"MA_CUENTAS", "MA_CUENTAS"},
        // Row limit behind the conditions, ORDER BY kept at the end.
        {"SELECT TOP 30 fecha FROM mv_asientos WHERE cuenta = '1' ORDER BY fecha desc",
         "SELECT  fecha FROM mv_asientos WHERE cuenta = '1'    AND ROWNUM <= 30  ORDER BY fecha desc"},
        // No WHERE: the limit brings its own.
        {"SELECT TOP 5 * FROM T", "SELECT  * FROM T  WHERE ROWNUM <= 5  "},
        // GROUP BY and the ORDER BY after it stay behind the limit.
        {"SELECT TOP 3 a, COUNT(*) FROM T WHERE b = 1 GROUP BY a ORDER BY a",
         "SELECT  a, COUNT(*) FROM T WHERE b = 1    AND ROWNUM <= 3  GROUP BY a ORDER BY a "},
        {"SELECT LEN (nombre), Len(x), XLEN(y) FROM T", "SELECT LENGTH(nombre), LENGTH(x), XLEN(y) FROM T"},
        {"SELECT [Razon Social] FROM [T 1]", "SELECT \"Razon Social\" FROM \"T 1\""},
        // Date literals become TO_DATE; letters and bare numbers stay text.
        {"SELECT * FROM T WHERE F = '31/12/2026' AND N = 'abc' AND C = '15'",
         "SELECT * FROM T WHERE F = TO_DATE('31/12/2026','DD/MM/YYYY') AND N = 'abc' AND C = '15'"},
        // The same date twice is rewritten once each.
        {"SELECT * FROM T WHERE F >= '1/2/2026' AND G <= '1/2/2026'",
         "SELECT * FROM T WHERE F >= TO_DATE('01/02/2026','DD/MM/YYYY') AND G <= "
         "TO_DATE('01/02/2026','DD/MM/YYYY')"},
        {"SELECT CHARINDEX('a', x) FROM T", "SELECT InStr('a', x) FROM T"},
        {"SELECT CONVERT(NVARCHAR,fecha,103), CONVERT(INT,n) FROM T",
         "SELECT TO_CHAR(fecha,'DD/MM/YYYY'), TO_NUMBER(n) FROM T"},
        // Empty text: a NULL test after WHERE, an assignment before it stays.
        {"UPDATE T SET a = '' WHERE b = '' AND c=''", "UPDATE T SET a = '' WHERE b  IS NULL  AND c IS NULL "},
        // A 103 that is no style of TO_CHAR stays.
        {"SELECT * FROM T WHERE codigo = 103", "SELECT * FROM T WHERE codigo = 103"},
        {"SELECT SUBSTRING(a,1,2), ISNULL(b,0) FROM T", "SELECT SUBSTR(a,1,2), NVL(b,0) FROM T"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(data::ReescribirParaOracle(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
}

TEST(DialectoOracle, ErroresVanAlLlamador)
{
    // An opening quote without its closing one.
    EXPECT_THROW(data::ReescribirParaOracle(QStringLiteral("SELECT * FROM T WHERE a = 'x")), vb::VbError);
    // TOP whose number is the last word.
    EXPECT_THROW(data::ReescribirParaOracle(QStringLiteral("SELECT TOP 5")), vb::VbError);
}

TEST(DialectoOracle, FiltroDeSentencias)
{
    EXPECT_EQ(data::FiltrarSentenciaOracle(QStringLiteral("set nocount on")), QString());
    EXPECT_EQ(data::FiltrarSentenciaOracle(QStringLiteral("IF NOT EXISTS (SELECT 1)")), QString());
    EXPECT_EQ(data::FiltrarSentenciaOracle(QStringLiteral("IF EXISTS (SELECT 1) DROP x")),
              QStringLiteral("IF EXISTS (SELECT 1) DROP x"));
}

std::vector<QString> Piezas(const QString& lote, QString* resto = nullptr)
{
    QString r = data::NormalizarLoteOracle(lote);
    std::vector<QString> piezas;
    while (auto p = data::SiguientePiezaOracle(r))
        piezas.push_back(*p);
    if (resto)
        *resto = r;
    return piezas;
}

TEST(DialectoOracle, CorteDeLotes)
{
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(
        Piezas(QStringLiteral("INSERT INTO T VALUES (1)") + crlf + QStringLiteral("INSERT INTO T VALUES (2)")),
        (std::vector<QString>{QStringLiteral("INSERT INTO T VALUES (1)"), QStringLiteral("INSERT INTO T VALUES (2)")}));
    // Transaction words, NOCOUNT and GO lines.
    EXPECT_EQ(Piezas(QStringLiteral("SET NOCOUNT ON") + crlf + QStringLiteral("BEGIN TRANSACTION") + crlf
                     + QStringLiteral("DELETE FROM T") + crlf + QStringLiteral("GO") + crlf
                     + QStringLiteral("COMMIT TRANSACTION") + crlf),
              (std::vector<QString>{QStringLiteral("SET TRANSACTION"), QStringLiteral("DELETE FROM T"),
                                    QStringLiteral("COMMIT")}));
    EXPECT_EQ(Piezas(QStringLiteral("rollback trans")), (std::vector<QString>{QStringLiteral("ROLLBACK")}));
    // Text before the first keyword is dropped; text without a keyword stays as the rest.
    QString resto;
    EXPECT_EQ(Piezas(QStringLiteral("-- x\r\nUPDATE T SET a = 1"), &resto),
              (std::vector<QString>{QStringLiteral("UPDATE T SET a = 1")}));
    EXPECT_TRUE(resto.isEmpty());
    EXPECT_TRUE(Piezas(QStringLiteral("SELECT 1"), &resto).empty());
    EXPECT_EQ(resto, QStringLiteral("SELECT 1"));
    // A keyword inside a literal is text: the insert keeps its value whole.
    EXPECT_EQ(Piezas(QStringLiteral("INSERT INTO T VALUES ('it''s an UPDATE x; COMMIT')\r\nDELETE FROM T")),
              (std::vector<QString>{QStringLiteral("INSERT INTO T VALUES ('it''s an UPDATE x; COMMIT')"),
                                    QStringLiteral("DELETE FROM T")}));
}

} // namespace
