// The program's schema checks do not take its own hidden tables (stored
// procedures, alias types) for the user's: a procedure or a type made by a
// script leaves ExisteTablaDB and ExisteCampoDB answering as before.
#include "BaseDePrueba.h"

#include <gtest/gtest.h>

namespace {

TEST(TablasInternas, NoSonTablasDeLaBase)
{
    BaseDePrueba b;
    b.ejecutar(QStringLiteral("CREATE PROCEDURE p_cuenta AS SELECT 1"));
    b.ejecutar(QStringLiteral("EXEC sp_addtype Codigo, 'varchar(8)'"));
    b.ejecutar(QStringLiteral("CREATE TABLE TA_CODIGOS (C Codigo NULL)"));
    DB_Dll& db = b.db();
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral("TA_CODIGOS")));
    EXPECT_FALSE(db.ExisteTablaDB(QStringLiteral("zelto_procedures")));
    EXPECT_FALSE(db.ExisteTablaDB(QStringLiteral("ZT_TIPO$Codigo")));
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("zelto_procedures"), QStringLiteral("name")));
}

} // namespace
