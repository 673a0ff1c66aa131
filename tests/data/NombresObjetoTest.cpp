/*
 * Tests the name helpers: adding and removing identifier brackets, removing an owner prefix,
 * splitting dotted names and taking a path's folder.
 */
#include "data/NombresObjeto.h"

#include "platform/variant/VbError.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(NombresObjeto, CorchetesYConexion)
{
    EXPECT_EQ(data::AddBrackets(QStringLiteral("[Mi Tabla]")), QStringLiteral("[Mi Tabla]"));
    EXPECT_EQ(data::AddBrackets(QStringLiteral("TABLA")), QStringLiteral("TABLA"));
    // Brackets are added only to a name with a blank; a bracketed or plain name is returned
    // unchanged.
    EXPECT_EQ(data::AddBrackets(QStringLiteral("Mi Tabla")), QStringLiteral("[Mi Tabla]"));
    EXPECT_EQ(data::StripBrackets(QStringLiteral("[Mi Tabla]")), QStringLiteral("Mi Tabla"));
    EXPECT_EQ(data::StripBrackets(QStringLiteral("TABLA")), QStringLiteral("TABLA"));
    EXPECT_EQ(data::StripConnect(QStringLiteral("CLIENTES->otra")), QStringLiteral("CLIENTE"));
    EXPECT_EQ(data::StripConnect(QStringLiteral("CLIENTES")), QStringLiteral("CLIENTES"));
}

TEST(NombresObjeto, DuenoYPartes)
{
    QString nombre = QStringLiteral("dbo.MA_CUENTAS");
    // Only the part up to the first dot is removed, and the result is also written back to the
    // variable.
    EXPECT_EQ(data::StripOwner(nombre), QStringLiteral("MA_CUENTAS"));
    EXPECT_EQ(nombre, QStringLiteral("MA_CUENTAS"));
    nombre = QStringLiteral("base.dbo.MA_CUENTAS");
    EXPECT_EQ(data::StripOwner(nombre), QStringLiteral("dbo.MA_CUENTAS"));

    QString dos = QStringLiteral("dbo.T");
    // true gives the part after the dot and false the part before it; a name without a dot makes
    // false throw VbError.
    EXPECT_EQ(data::stSTF(dos, true), QStringLiteral("T"));
    EXPECT_EQ(data::stSTF(dos, false), QStringLiteral("dbo"));
    EXPECT_EQ(dos, QStringLiteral("dbo.T"));
    QString sinPunto = QStringLiteral("T");
    EXPECT_EQ(data::stSTF(sinPunto, true), QStringLiteral("T"));
    EXPECT_THROW(data::stSTF(sinPunto, false), vb::VbError);
    QString tres = QStringLiteral("a.b.c");
    EXPECT_EQ(data::stSTF(tres, false), QStringLiteral("b.c"));
    EXPECT_EQ(tres, QStringLiteral("b.c"));
}

TEST(NombresObjeto, CarpetaDeUnArchivo)
{
    // Either path separator works; a bare file name has no folder and gives an empty text.
    EXPECT_EQ(data::StripFileName(QStringLiteral("C:\\Zelto\\datos\\base.mdb")), QStringLiteral("C:\\Zelto\\datos"));
    EXPECT_EQ(data::StripFileName(QStringLiteral("/srv/zelto/base.db")), QStringLiteral("/srv/zelto"));
    EXPECT_EQ(data::StripFileName(QStringLiteral("base.db")), QString());
}

} // namespace
