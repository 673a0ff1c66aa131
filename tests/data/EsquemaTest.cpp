#include "BaseDePrueba.h"
#include "support/QtPrinters.h"

#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

TEST(Esquema, TablasYColumnas)
{
    BaseDePrueba b;
    b.ejecutar(QStringLiteral("CREATE TABLE TA_USUARIOS (nombre varchar(30) NOT NULL)"));
    DB_Dll& db = b.db();
    ui::DialogScript script;
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral("ta_usuarios")));
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral(" TA_USUARIOS ")));
    EXPECT_FALSE(db.ExisteTablaDB(QStringLiteral("TA_OTRA")));
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("NOMBRE")));
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("zona")));
    // Only the columns of the named table of the run's database count.
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_CONFIGURACION"), QStringLiteral("NOMBRE")));
    const QString base = db.gDBName;
    db.gDBName = QStringLiteral("otra_base");
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("NOMBRE")));
    db.gDBName = base;

    // A missing column is added, with its default.
    EXPECT_TRUE(db.VerCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("ZONA"), true,
                              QStringLiteral("varchar(10)"), true, vb::Variant(QStringLiteral("'N'"))));
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("ZONA")));
    // Not asked to add, or no such table: nothing changes, still true.
    EXPECT_TRUE(
        db.VerCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("OTRA"), false, QStringLiteral("int"), true));
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("OTRA")));
    EXPECT_TRUE(db.VerCampoDB(QStringLiteral("NO_EXISTE"), QStringLiteral("OTRA"), true, QStringLiteral("int"), true));
    EXPECT_TRUE(script.shown().empty());

    // On Oracle every column counts as present, so none is added.
    db.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("NO_HAY")));
    db.VerCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("NO_HAY"), true, QStringLiteral("int"), true);
    db.gProveedor = QStringLiteral("SQLOLEDB");
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_USUARIOS"), QStringLiteral("NO_HAY")));
}

} // namespace
