// Index names scoped by table, as on SQL Server. The engines keep index
// names beside the tables': an index whose name another table's index (or a
// table) already has is stored as storedIndexName(table, name), and DROP
// INDEX table.name finds it under either name. PostgreSQL decides when the
// statement runs, in a DO block; on the embedded file the engine does
// (platform/sqlite/IndexNames.cpp), so its text stays plain.
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

namespace tsql {

QString Generator::scopedIndex(const QString& name, const QString& table, const QString& create,
                               const QString& storedCreate) const
{
    if (m_d.target() != Target::Postgres || table.startsWith(QLatin1Char('#')))
        return create;
    // A name the table's own indexes already have, under either form, is
    // refused as SQL Server refuses it (1913).
    return QStringLiteral("DO $zt$DECLARE owner text; BEGIN SELECT t.relname INTO owner FROM pg_index i JOIN "
                          "pg_class c ON c.oid = i.indexrelid JOIN pg_class t ON t.oid = i.indrelid WHERE "
                          "lower(c.relname) IN (lower(%1), lower(%5)) AND lower(t.relname) = lower(%2) AND "
                          "pg_table_is_visible(c.oid) LIMIT 1; IF owner IS NOT NULL THEN RAISE EXCEPTION "
                          "'The operation failed because an index or statistics with name ''%'' already exists on "
                          "table ''dbo.%''.', %1, owner USING ERRCODE = 'ZS913'; END IF; "
                          "IF EXISTS (SELECT 1 FROM pg_class c WHERE c.relname = %1 AND "
                          "pg_table_is_visible(c.oid) AND NOT EXISTS (SELECT 1 FROM pg_index i JOIN pg_class t ON "
                          "t.oid = i.indrelid WHERE i.indexrelid = c.oid AND lower(t.relname) = lower(%2))) THEN "
                          "EXECUTE %3; ELSE EXECUTE %4; END IF; END$zt$")
        .arg(sqlQuote(name), sqlQuote(table), sqlQuote(storedCreate), sqlQuote(create),
             sqlQuote(storedIndexName(table, name)));
}

QString Generator::droppedIndex(const QString& name, const QString& table, const QString& drop) const
{
    if (m_d.target() != Target::Postgres || table.isEmpty())
        return drop;
    const QString stored = storedIndexName(table, name);
    return QStringLiteral("DO $zt$BEGIN IF EXISTS (SELECT 1 FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                          "JOIN pg_class t ON t.oid = i.indrelid WHERE c.relname = %1 AND lower(t.relname) = "
                          "lower(%2) AND pg_table_is_visible(c.oid)) THEN EXECUTE %3; ELSE EXECUTE %4; END IF; "
                          "END$zt$")
        .arg(sqlQuote(stored), sqlQuote(table), sqlQuote(QStringLiteral("DROP INDEX ") + quoteName(stored)),
             sqlQuote(drop));
}

QString postgresFreeNameOfIndex(const QString& name)
{
    return QStringLiteral(
               "DO $zt$DECLARE owner text; BEGIN SELECT t.relname INTO owner FROM pg_index i JOIN pg_class c ON c.oid "
               "= i.indexrelid JOIN pg_class t ON t.oid = i.indrelid WHERE c.relname = %1 AND "
               "pg_table_is_visible(c.oid) AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = c.oid) "
               "LIMIT 1; IF owner IS NOT NULL THEN EXECUTE format('ALTER INDEX %I RENAME TO %I', %1, owner || '$' || "
               "%1); END IF; END$zt$")
        .arg(sqlQuote(name));
}

} // namespace tsql
