#include "AdoTestUtil.h"

#include "support/db/TestDatabase.h"

#include <QFileInfo>

using namespace adotest;

namespace {

QStringList column(const ado::RecordsetPtr& rs, const char* name)
{
    QStringList out;
    for (; !rs->EOF_(); rs->MoveNext())
        out << rs->fields()[name].Value().stringValue();
    return out;
}

} // namespace

TEST(OpenSchema, TablesWithAdoColumnNames)
{
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE TA_USUARIOS (nombre varchar(20) PRIMARY KEY, Administrador int)\r\n"
                       "CREATE TABLE MA_CUENTAS (CODIGO varchar(12) NOT NULL)"));
    auto& c = db.connection();
    rawExec(c, "CREATE VIEW V_CUENTAS AS SELECT CODIGO FROM MA_CUENTAS");
    auto rs = c->OpenSchema(ado::adSchemaTables);
    QStringList names;
    for (int i = 0; i < rs->fields().Count(); ++i)
        names << rs->fields()[i].Name();
    EXPECT_EQ(names.mid(0, 4), (QStringList{"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"}));
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->fields()["TABLE_CATALOG"].Value(), vb::Variant(db.databaseName()));
    EXPECT_EQ(column(rs, "TABLE_NAME"), (QStringList{"MA_CUENTAS", "TA_USUARIOS", "V_CUENTAS"}));
    rs->MoveFirst();
    EXPECT_EQ(column(rs, "TABLE_TYPE"), (QStringList{"TABLE", "TABLE", "VIEW"}));

    auto views = c->OpenSchema(ado::adSchemaTables, {vb::Variant(), vb::Variant(), vb::Variant(), vb::Variant("VIEW")});
    EXPECT_EQ(column(views, "TABLE_NAME"), QStringList{"V_CUENTAS"});
    auto one = c->OpenSchema(ado::adSchemaTables, {vb::Variant(), vb::Variant(), vb::Variant("ta_usuarios")});
    EXPECT_EQ(column(one, "TABLE_NAME"), QStringList{"TA_USUARIOS"});
    EXPECT_EQ(errorOf([&] { c->OpenSchema(99); }), 3251);
}

TEST(OpenSchema, ColumnsRestrictedByCatalogueAndTable)
{
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE clientes (id int NOT NULL PRIMARY KEY, zona varchar(10) NULL, "
                       "saldo money NULL)"));
    auto& c = db.connection();
    auto rs = c->OpenSchema(ado::adSchemaColumns,
                            {vb::Variant(db.databaseName()), vb::Variant(), vb::Variant("CLIENTES"), vb::Variant()});
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->fields()["COLUMN_NAME"].Value(), vb::Variant("id"));
    EXPECT_EQ(rs->fields()["DATA_TYPE"].Value(), vb::Variant(static_cast<int>(ado::adInteger)));
    EXPECT_EQ(rs->fields()["IS_NULLABLE"].Value(), vb::Variant(false));
    rs->MoveNext();
    EXPECT_EQ(rs->fields()["COLUMN_NAME"].Value(), vb::Variant("zona"));
    EXPECT_EQ(rs->fields()["DATA_TYPE"].Value(), vb::Variant(static_cast<int>(ado::adVarChar)));
    EXPECT_EQ(rs->fields()["CHARACTER_MAXIMUM_LENGTH"].Value(), vb::Variant(10));
    EXPECT_EQ(rs->fields()["ORDINAL_POSITION"].Value(), vb::Variant(2));
    EXPECT_EQ(rs->fields()["TABLE_NAME"].Value(), vb::Variant("clientes"));

    // The file's base name names the catalogue too (the database's name on a
    // server); another name finds nothing.
    const QString base = testsupport::onServer() ? db.databaseName() : QFileInfo(db.path()).completeBaseName();
    EXPECT_EQ(
        c->OpenSchema(ado::adSchemaColumns, {vb::Variant(base), vb::Variant(), vb::Variant("clientes")})->RecordCount(),
        3);
    auto none = c->OpenSchema(ado::adSchemaColumns, {vb::Variant("otra"), vb::Variant(), vb::Variant("clientes")});
    EXPECT_TRUE(none->EOF_());
    auto zona = c->OpenSchema(ado::adSchemaColumns,
                              {vb::Variant(), vb::Variant(), vb::Variant("clientes"), vb::Variant("ZONA")});
    EXPECT_EQ(zona->RecordCount(), 1);
}
