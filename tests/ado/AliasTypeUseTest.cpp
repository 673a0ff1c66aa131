// Alias types of the database (sp_addtype, CREATE TYPE ... FROM) in CAST,
// CONVERT and DECLARE, as SQL Server takes them: the value takes the base
// type's size and kind; a type the database lacks is 243. On both engines.
#include "AdoTestUtil.h"

#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

const char* const kTypes = "EXEC sp_addtype Nombre, 'nvarchar(5)', 'NOT NULL'\nGO\n"
                           "CREATE TYPE [dbo].[Importe] FROM decimal(8, 2) NULL\nGO\n"
                           "CREATE TYPE Fecha FROM datetime\nGO\n"
                           "CREATE TYPE Entero FROM int\nGO\n";

// The first value a batch gives as text, or "#n text" for its first error.
QString outcome(const ado::ConnectionPtr& c, const char* batch)
{
    try {
        const ado::RecordsetPtr rs = c->Execute(QString::fromUtf8(batch));
        if (!rs || rs->State() != ado::adStateOpen || rs->EOF_())
            return QStringLiteral("no rows");
        const vb::Variant v = rs->fields()[0].Value();
        return v.isNull() ? QStringLiteral("NULL") : vb::CStr(v);
    } catch (const vb::VbError& e) {
        if (c->errors().Count() == 0)
            return QStringLiteral("# ") + e.Description();
        return QStringLiteral("#%1 %2").arg(c->errors().Item(0).NativeError).arg(c->errors().Item(0).Description);
    }
}

TEST(AliasTypeUse, CastConvertAndDeclareTakeTheBaseType)
{
    testsupport::TestDatabase db{QString::fromUtf8(kTypes)};
    const ado::ConnectionPtr later = db.openAnother();
    const struct {
        const char* batch;
        const char* expected;
    } cases[] = {
        {"SELECT CAST(N'Cristina' AS Nombre)", "Crist"},
        {"SELECT CAST(N'Ana' AS [dbo].[Nombre])", "Ana"},
        {"SELECT CONVERT(Importe, '12.345') * 100", "1235"},
        {"SELECT CAST(7 AS Entero) / 2", "3"},
        {"SELECT CONVERT(varchar(10), CONVERT(Fecha, '20160105'), 112)", "20160105"},
        {"DECLARE @n Nombre = N'Cristina'\nSELECT @n", "Crist"},
        {"DECLARE @i AS Importe\nSET @i = 2.5\nSELECT @i * 2", "5"},
        {"DECLARE @d Fecha = '20161231', @e Entero = 3\nSELECT DATEADD(day, @e, @d)", nullptr},
        {"CREATE PROCEDURE p_corto @n Nombre, @i Importe = 1.25 AS SELECT @n + N'|' + CAST(CAST(@i * 200 AS int) AS "
         "varchar(10))\nGO\n"
         "EXEC p_corto N'Cristina'",
         "Crist|250"},
        {"SELECT CAST(1 AS Ninguno)", "#243 Type Ninguno is not a defined system type."},
        {"DECLARE @x Ninguno\nSELECT 1", "#2715 Column, parameter, or variable #1: Cannot find data type Ninguno."},
    };
    for (const auto& k : cases) {
        const QString got = outcome(later, k.batch);
        if (k.expected == nullptr)
            EXPECT_FALSE(got.startsWith(QLatin1Char('#'))) << k.batch << " -> " << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), k.expected) << k.batch;
    }
}

// DROP TYPE of a type a table's column still uses is refused (3732) and
// leaves the type working; once the table is gone the type drops. A table
// made again with the type notes it again.
TEST(AliasTypeUse, ATypeInUseIsNotDropped)
{
    testsupport::TestDatabase db{QString::fromUtf8(kTypes)};
    const ado::ConnectionPtr& c = db.connection();
    c->Execute(QStringLiteral("CREATE TABLE M_PERSONAS (ID int NOT NULL, N Nombre)"));
    c->Execute(QStringLiteral("CREATE TABLE M_COBROS (ID int NOT NULL)\nGO\nALTER TABLE M_COBROS ADD I Importe"));
    const char* const nombreUsed = "#3732 Cannot drop type 'Nombre' because it is being referenced by object "
                                   "'M_PERSONAS'. There may be other objects that reference this type.";
    const ado::ConnectionPtr later = db.openAnother();
    const struct {
        const char* batch;
        const char* expected;
    } cases[] = {
        {"DROP TYPE Nombre", nombreUsed},
        {"DROP TYPE [dbo].[Importe]",
         "#3732 Cannot drop type 'Importe' because it is being referenced by object 'M_COBROS'. There may be other "
         "objects that reference this type."},
        {"SELECT CAST(N'Cristina' AS Nombre)", "Crist"},
        {"DROP TYPE Entero", "no rows"},
        {"DROP TABLE M_PERSONAS", "no rows"},
        {"DROP TYPE Nombre", "no rows"},
        {"SELECT CAST(N'Ana' AS Nombre)", "#243 Type Nombre is not a defined system type."},
        {"DROP TABLE M_COBROS\nGO\nCREATE TABLE M_COBROS (ID int NOT NULL, I Importe)", "no rows"},
        {"DROP TABLE M_COBROS\nGO\nCREATE TABLE M_COBROS (ID int NOT NULL, I Importe)", "no rows"},
        {"DROP TYPE Importe",
         "#3732 Cannot drop type 'Importe' because it is being referenced by object 'M_COBROS'. There may be other "
         "objects that reference this type."},
        {"INSERT INTO M_COBROS (ID, I) VALUES (1, 2.5)\nSELECT I * 2 FROM M_COBROS", "5"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(outcome(later, k.batch).toStdString(), k.expected) << k.batch;
}

} // namespace
