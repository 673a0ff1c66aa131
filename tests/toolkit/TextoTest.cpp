#include "toolkit/Util.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(QuitarCaracteres, RemovesEachGivenCharacter)
{
    toolkit::Util util;
    EXPECT_EQ(util.QuitarCaracteres(QStringLiteral("20-12/2026.5"), QStringLiteral("-"), QStringLiteral("/"),
                                    QStringLiteral(".")),
              QStringLiteral("20122026"
                             "5"));
    EXPECT_EQ(util.QuitarCaracteres(QStringLiteral("a=b=c"), QStringLiteral("=")), QStringLiteral("abc"));
    const QString conRelleno = QStringLiteral("MA") + QChar(0) + QStringLiteral("X") + QChar(255);
    EXPECT_EQ(util.QuitarCaracteres(conRelleno, QString(QChar(0)), QString(QChar(255))), QStringLiteral("MAX"));
    EXPECT_EQ(util.QuitarCaracteres(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST(Reemplazar, ReplacesEveryOccurrence)
{
    toolkit::Util util;
    EXPECT_EQ(util.Reemplazar(QStringLiteral("a|b|c|"), QStringLiteral("|"), QStringLiteral(",")),
              QStringLiteral("a,b,c,"));
    // letter case counts for Reemplazar, not for ReemplazarTodo / ReemplazarTexto
    EXPECT_EQ(util.Reemplazar(QStringLiteral("Cuenta cuenta"), QStringLiteral("cuenta"), QStringLiteral("codigo")),
              QStringLiteral("Cuenta codigo"));
    EXPECT_EQ(util.ReemplazarTexto(QStringLiteral("Cuenta in (1) or CUENTA=2"), QStringLiteral("cuenta"),
                                   QStringLiteral("codigo")),
              QStringLiteral("codigo in (1) or codigo=2"));
    EXPECT_EQ(util.ReemplazarTodo(QStringLiteral("select * from v_ma_articulos, V_MA_ARTICULOS"),
                                  QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS")),
              QStringLiteral("select * from VT_MA_ARTICULOS, VT_MA_ARTICULOS"));
    // an empty search text changes nothing (instead of inserting between characters)
    EXPECT_EQ(util.Reemplazar(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(util.SustituirTexto(QStringLiteral(" 1 2 "), QStringLiteral(" "), QString()), QStringLiteral("12"));
}

TEST(RecortarTexto, CutsTrailingPaddingOnly)
{
    toolkit::Util util;
    EXPECT_EQ(util.RecortarTexto(QStringLiteral("  CODIGO|DESCRIPCION|    ")), QStringLiteral("  CODIGO|DESCRIPCION|"));
    EXPECT_EQ(util.RecortarTexto(QStringLiteral("ab") + QChar(0) + QChar(0)), QStringLiteral("ab"));
    EXPECT_EQ(util.RecortarTexto(QStringLiteral("   ")), QString());
}

TEST(ContarPalabras, CountsBlankSeparatedWords)
{
    toolkit::Util util;
    EXPECT_EQ(util.ContarPalabras(QString()), 0);
    EXPECT_EQ(util.ContarPalabras(QStringLiteral("  LEN ")), 1);
    EXPECT_EQ(util.ContarPalabras(QStringLiteral("SELECT  *\tFROM\r\nT")), 4);
}

TEST(AjustarTexto, PadsOrCutsToTheLength)
{
    toolkit::Util util;
    EXPECT_EQ(util.AjustarTexto(QStringLiteral("1"), 4), QStringLiteral("1   "));
    EXPECT_EQ(util.AjustarTexto(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(util.AjustarTexto(QStringLiteral("ABCD"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(util.AjustarTexto(QString(), 3), QStringLiteral("   "));
    EXPECT_EQ(util.AjustarTexto(QStringLiteral("ab"), 0), QString());
    // without a length the text comes back as it is
    EXPECT_EQ(util.AjustarTexto(QStringLiteral(" x "), std::nullopt), QStringLiteral(" x "));
    EXPECT_EQ(util.AjustarTexto(vb::Variant::null(), 2), QStringLiteral("  "));
}

TEST(CarpetaConBarra, EndsWithExactlyOneSeparator)
{
    toolkit::Util util;
    const QString sep(QDir::separator());
    EXPECT_EQ(util.CarpetaConBarra(QStringLiteral("/opt/zelto")), QStringLiteral("/opt/zelto") + sep);
    EXPECT_EQ(util.CarpetaConBarra(QStringLiteral("/opt/zelto/")), QStringLiteral("/opt/zelto") + sep);
    EXPECT_EQ(util.CarpetaConBarra(QStringLiteral("/opt/zelto//")), QStringLiteral("/opt/zelto") + sep);
    EXPECT_EQ(util.CarpetaConBarra(QStringLiteral("/")), sep);
    EXPECT_EQ(util.CarpetaConBarra(QString()), QString());
    if (sep == QStringLiteral("/")) {
        EXPECT_EQ(util.CarpetaConBarra(QStringLiteral("datos\\import\\")), QStringLiteral("datos/import/"));
    }
}

TEST(Encriptar, RoundTripsAndHidesTheText)
{
    toolkit::Util util;
    for (const QString& claro : {QStringLiteral("JqvWmxn"), QStringLiteral("duradid"), QStringLiteral("ñandú; =|x"),
                                 QStringLiteral("a"), QString()}) {
        const QString oculto = util.Encriptar(claro);
        EXPECT_EQ(util.Desencriptar(oculto), claro);
        if (!claro.isEmpty()) {
            EXPECT_FALSE(oculto.contains(claro));
            EXPECT_FALSE(oculto.contains(QLatin1Char(';')));
            EXPECT_FALSE(oculto.contains(QLatin1Char(' ')));
        }
    }
    // a value written in clear stays as it is
    EXPECT_EQ(util.Desencriptar(QStringLiteral("sa")), QStringLiteral("sa"));
    EXPECT_EQ(util.Desencriptar(QStringLiteral("ABCD12")), QStringLiteral("ABCD12"));
}

} // namespace
