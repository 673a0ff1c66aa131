// The tables the program keeps for itself (stored procedures, alias types)
// are no user's tables: the schema rowsets leave them and their columns
// out on both engines, while the user's own tables stay listed.
#include "platform/engine/InternalTables.h"
#include "platform/ado/Recordset.h"
#include "platform/engine/AdoEnums.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<std::string> namesIn(const ado::RecordsetPtr& rs, const char* column)
{
    std::set<std::string> names;
    for (; !rs->EOF_(); rs->MoveNext())
        names.insert((*rs)[column].Value().stringValue().toStdString());
    return names;
}

TEST(InternalTables, AreKnownByName)
{
    const struct {
        const char* name;
        bool internal;
    } cases[] = {
        {"zelto_procedures", true}, {"ZELTO_PROCEDURES", true},   {"ZT_TIPO$Nombre", true},
        {"zt_tipo$marca", true},    {"zelto_procedures2", false}, {"ZT_TIPO", false},
        {"MA_TIPO$X", false},       {"TA_USUARIOS", false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ado::isInternalTable(QString::fromUtf8(c.name)), c.internal) << c.name;
}

TEST(InternalTables, AreLeftOutOfTheSchemaRowsets)
{
    testsupport::TestDatabase db{
        QStringLiteral("CREATE TABLE M_PROPIA (ID int NOT NULL PRIMARY KEY, N nvarchar(10) NULL)")};
    const ado::ConnectionPtr& c = db.connection();
    c->Execute(QStringLiteral("EXEC sp_addtype Nombre, 'nvarchar(20)', 'NOT NULL'"));
    c->Execute(QStringLiteral("CREATE TYPE [dbo].[Marca] FROM [bit] NULL"));
    c->Execute(QStringLiteral("CREATE PROCEDURE dbo.p_uno AS SELECT 1"));
    c->Execute(QStringLiteral("CREATE TABLE M_CON_TIPO (ID int NOT NULL, N Nombre)"));

    // Read from a second connection, as a tool opened afterwards sees them.
    const ado::ConnectionPtr later = db.openAnother();
    const std::set<std::string> tables = namesIn(later->OpenSchema(ado::adSchemaTables), "TABLE_NAME");
    EXPECT_TRUE(tables.count("M_PROPIA"));
    EXPECT_TRUE(tables.count("M_CON_TIPO"));
    for (const std::string& t : tables)
        EXPECT_FALSE(ado::isInternalTable(QString::fromStdString(t))) << t;

    const std::set<std::string> columnTables = namesIn(later->OpenSchema(ado::adSchemaColumns), "TABLE_NAME");
    EXPECT_TRUE(columnTables.count("M_PROPIA"));
    for (const std::string& t : columnTables)
        EXPECT_FALSE(ado::isInternalTable(QString::fromStdString(t))) << t;

    // Asked for by name, they are not there either.
    for (const char* name : {"zelto_procedures", "ZT_TIPO$Nombre", "ZT_TIPO$Marca"}) {
        const std::vector<vb::Variant> byName{vb::Variant(), vb::Variant(), vb::Variant(QString::fromUtf8(name))};
        EXPECT_TRUE(later->OpenSchema(ado::adSchemaTables, byName)->EOF_()) << name;
        EXPECT_TRUE(later->OpenSchema(ado::adSchemaColumns, byName)->EOF_()) << name;
    }
    // The procedure and the types still work.
    EXPECT_EQ(later->Execute(QStringLiteral("EXEC dbo.p_uno"))->fields()[0].Value().intValue(), 1);
}

} // namespace
