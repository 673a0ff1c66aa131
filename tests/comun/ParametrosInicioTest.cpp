/*
 * Checks the start-up parameter string both ways. AsignarParametro reads one key's value,
 * NombreServidor cuts a server entry down to its host unless it names an engine, and
 * ParametrosHermano with LineaComandoHermano build the line a sibling program is started with. The
 * last test reads that line back with AsignarParametro, so building and parsing are checked
 * against each other.
 */
#include "comun/ParametrosInicio.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// One lookup: the parameter string, the key asked for, and the value expected in the target
// afterwards.
struct PickCase {
    const char* parametros;
    const char* clave;
    const char* esperado;
};

class PickTest : public ::testing::TestWithParam<PickCase> { };

// The target's previous content never stays: an absent key empties it.
TEST_P(PickTest, PicksTheFirstHitOfTheKey)
{
    const PickCase& c = GetParam();
    // A non-empty starting value, so a case whose key is missing shows the target emptied rather
    // than kept.
    QString destino = QStringLiteral(" =anterior ");
    AsignarParametro(QString::fromUtf8(c.parametros), QString::fromUtf8(c.clave), destino);
    EXPECT_EQ(destino, QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    StartUpString, PickTest,
    ::testing::Values(PickCase{"@Server=srv1;@DbName=base;@Usuario=ana;@Password=x;@Caja=3;", "@caja", "3"},
                      PickCase{"@SERVER = srv1 ; @dbname= base;", "@Server", "srv1"},
                      PickCase{"@SERVER = srv1 ; @dbname= base;", "@DbName", "base"},
                      // the logged-user entry before the user entry: first hit wins, "=" removed
                      PickCase{"@UsuarioLogeado = ana;@Usuario=pepe;", "@Usuario", "Logeado  ana"},
                      PickCase{"@Server=a=b=c;", "@Server", "abc"}, PickCase{"@Server=x;", "@Caja", ""},
                      // the last entry without ";" runs to the end of the string
                      PickCase{"@Server=x;@Caja=3", "@Caja", "3"},
                      PickCase{"@Server=s;@DbName=b;@Usuario=ana;@Password=secreta", "@Password", "secreta"},
                      PickCase{"@Usuario=ana;@Password=", "@Password", ""},
                      PickCase{"@ParametroAdicional=Proveedores y algo mas largo", "@ParametroAdicional",
                               "Proveedores y algo mas largo"},
                      PickCase{"@Password=;@Menu=1;", "@Password", ""}));

TEST(NombreServidorTest, TakesTheHostOfAProtocolHostPortForm)
{
    // Only the text up to the first "/" and from the ":" on is dropped, so "a/b/c:1" keeps "b/c".
    EXPECT_EQ(NombreServidor(QStringLiteral("tcp/servidor:1433")), QStringLiteral("servidor"));
    EXPECT_EQ(NombreServidor(QStringLiteral("servidor")), QStringLiteral("servidor"));
    EXPECT_EQ(NombreServidor(QStringLiteral("servidor:1433")), QStringLiteral("servidor"));
    EXPECT_EQ(NombreServidor(QStringLiteral("a/b/c:1")), QStringLiteral("b/c"));
}

// The forms that name the engine with its address reach the data layer as written.
TEST(NombreServidorTest, KeepsAServerThatNamesItsEngineWhole)
{
    // With a "pg:" prefix in either case the port stays, unlike "servidor:1433" above.
    EXPECT_EQ(NombreServidor(QStringLiteral("pg:127.0.0.1:5432")), QStringLiteral("pg:127.0.0.1:5432"));
    EXPECT_EQ(NombreServidor(QStringLiteral("PG:servidor")), QStringLiteral("PG:servidor"));
    EXPECT_EQ(NombreServidor(QStringLiteral("sqlite")), QStringLiteral("sqlite"));
}

TEST(ParametrosHermanoTest, BuildsTheExactStringAndCommandLine)
{
    // Field order as the expected string shows: server, database, user, password, extra value
    // (null here, so "@ParametroAdicional=" stays empty), logged user, caja.
    ValoresLanzamiento v{
        QStringLiteral("srv"), QStringLiteral("base"), QStringLiteral("ana"), QStringLiteral("pw"), QString(),
        QStringLiteral("ANA"), QStringLiteral("1")};
    const QString p = ParametrosHermano(v);
    EXPECT_EQ(p,
              QStringLiteral(" ; @server=srv; @dbname=base; @usuario=ana; @Password=pw; "
                             "@ParametroAdicional=; orba@ ; @UsuarioLogeado = ANA; @Caja=1;"));
    // A bare name is appended to the folder as given, so the folder must carry its own trailing
    // separator.
    EXPECT_EQ(LineaComandoHermano(QStringLiteral("shell:Fendalor"), QStringLiteral("C:\\Prog\\"), p),
              QStringLiteral("C:\\Prog\\Fendalor") + p);
    // A name with its own drive path is used as it is, without the folder.
    EXPECT_EQ(LineaComandoHermano(QStringLiteral("shell:D:\\otro\\rep"), QStringLiteral("C:\\Prog\\"), p),
              QStringLiteral("D:\\otro\\rep") + p);
    // A receiving program takes the first hit: the supplier call's own entry wins.
    const QString linea = LineaComandoHermano(QStringLiteral("shell:fendalor @ParametroAdicional=Proveedores"),
                                              QStringLiteral("/p/"), p);
    QString extra;
    // The line reads "/p/fendalor @ParametroAdicional=Proveedores ; @server=...": the built string
    // opens with " ;", so the extra entry's value ends at that ";".
    AsignarParametro(linea, QStringLiteral("@ParametroAdicional"), extra);
    EXPECT_EQ(extra, QStringLiteral("Proveedores"));
}

} // namespace
