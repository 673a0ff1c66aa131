// Which arguments of the command line are options the program does not know.

#include "app/LineaComando.h"

#include <gtest/gtest.h>

namespace {

TEST(LineaComando, OpcionDesconocida)
{
    struct Caso {
        QStringList argumentos;
        QString desconocida;
    };
    const QString cadena = QStringLiteral("@Server=sqlite;@DbName=-x.db;");
    const Caso casos[] = {
        {{}, {}},
        {{cadena}, {}},
        {{QStringLiteral("-")}, {}},
        {{QStringLiteral("--ayuda")}, QStringLiteral("--ayuda")},
        {{cadena, QStringLiteral("-x")}, QStringLiteral("-x")},
        // Qt's own options, with their values in the next argument or after "=".
        {{QStringLiteral("-style"), QStringLiteral("fusion"), cadena}, {}},
        {{QStringLiteral("--platform=offscreen"), QStringLiteral("-reverse")}, {}},
        {{QStringLiteral("-platform"), QStringLiteral("--noexiste")}, {}},
        {{QStringLiteral("-style=fusion"), QStringLiteral("--noexiste")}, QStringLiteral("--noexiste")},
        // The unattended import reads its own arguments.
        {{QStringLiteral("--importar"), QStringLiteral("carpeta"), QStringLiteral("--sin-copia")}, {}},
        {{QStringLiteral("--sin-copia")}, QStringLiteral("--sin-copia")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(OpcionDesconocida(c.argumentos), c.desconocida) << c.argumentos.join(QLatin1Char(' ')).toStdString();
}

} // namespace
