// The columns of tables and views as SQL Server's catalogue shows them:
// sys.columns, sys.computed_columns, INFORMATION_SCHEMA.COLUMNS, the
// built-in types of sys.types, TYPE_NAME and TYPE_ID.
//
// Each column's SQL Server type is read back as declared (the embedded file
// keeps it as the column's type; the server in the column's comment or its
// own type, ss_declared_type) and split into its name and its numbers; the
// sizes, precisions and scales are then worked out from those as SQL Server
// does, in SQL both engines run alike.
#include "platform/tsql/CatalogColumns.h"
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

namespace tsql {

namespace {

// SQL Server's built-in types as sys.types lists them: the type's number
// (user_type_id differs for sysname and the CLR types only), its size in
// bytes, precision and scale at their widest, whether it holds text.
struct BuiltInType {
    const char* name;
    int systemTypeId;
    int userTypeId;
    int maxLength;
    int precision;
    int scale;
    bool text;
};

constexpr BuiltInType kTypes[] = {
    {"image", 34, 34, 16, 0, 0, false},
    {"text", 35, 35, 16, 0, 0, true},
    {"uniqueidentifier", 36, 36, 16, 0, 0, false},
    {"date", 40, 40, 3, 10, 0, false},
    {"time", 41, 41, 5, 16, 7, false},
    {"datetime2", 42, 42, 8, 27, 7, false},
    {"datetimeoffset", 43, 43, 10, 34, 7, false},
    {"tinyint", 48, 48, 1, 3, 0, false},
    {"smallint", 52, 52, 2, 5, 0, false},
    {"int", 56, 56, 4, 10, 0, false},
    {"smalldatetime", 58, 58, 4, 16, 0, false},
    {"real", 59, 59, 4, 24, 0, false},
    {"money", 60, 60, 8, 19, 4, false},
    {"datetime", 61, 61, 8, 23, 3, false},
    {"float", 62, 62, 8, 53, 0, false},
    {"sql_variant", 98, 98, 8016, 0, 0, false},
    {"ntext", 99, 99, 16, 0, 0, true},
    {"bit", 104, 104, 1, 1, 0, false},
    {"decimal", 106, 106, 17, 38, 38, false},
    {"numeric", 108, 108, 17, 38, 38, false},
    {"smallmoney", 122, 122, 4, 10, 4, false},
    {"bigint", 127, 127, 8, 19, 0, false},
    {"hierarchyid", 240, 128, 892, 0, 0, false},
    {"geometry", 240, 129, -1, 0, 0, false},
    {"geography", 240, 130, -1, 0, 0, false},
    {"varbinary", 165, 165, 8000, 0, 0, false},
    {"varchar", 167, 167, 8000, 0, 0, true},
    {"binary", 173, 173, 8000, 0, 0, false},
    {"char", 175, 175, 8000, 0, 0, true},
    {"timestamp", 189, 189, 8, 0, 0, false},
    {"nvarchar", 231, 231, 8000, 0, 0, true},
    {"nchar", 239, 239, 8000, 0, 0, true},
    {"xml", 241, 241, -1, 0, 0, false},
    {"sysname", 231, 256, 256, 0, 0, true},
};

const char* const kCollation = "SQL_Latin1_General_CP1_CI_AS";

// CASE tp WHEN 'image' THEN <field of image> ... END over the table above.
template <typename Field>
QString byType(const char* column, Field field)
{
    QString sql = QStringLiteral("CASE %1").arg(QLatin1String(column));
    for (const BuiltInType& t : kTypes)
        sql += QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(t.name), field(t));
    return sql + QStringLiteral(" END");
}

// The declared type's name and numbers: rb (name as written), a1 and a2
// (the numbers in its brackets; -1 for max, NULL for none).
QString splitType(Target target, const QString& rows)
{
    if (target == Target::Postgres)
        return QStringLiteral(
                   "SELECT s.*, CASE WHEN a1t = 'max' THEN -1 WHEN a1t ~ '^[0-9]+$' THEN CAST(a1t AS integer) END AS "
                   "a1, CASE WHEN a2t ~ '^[0-9]+$' THEN CAST(a2t AS integer) END AS a2 FROM (SELECT r.*, "
                   "btrim(split_part(r.type_name, '(', 1)) AS rb, "
                   "split_part(replace(split_part(split_part(r.type_name, "
                   "'(', 2), ')', 1), ' ', ''), ',', 1) AS a1t, split_part(replace(split_part(split_part(r.type_name, "
                   "'(', 2), ')', 1), ' ', ''), ',', 2) AS a2t FROM (%1) AS r) AS s")
            .arg(rows);
    return QStringLiteral(
               "SELECT s.*, CASE WHEN a1t = 'max' THEN -1 WHEN a1t <> '' AND a1t NOT GLOB '*[^0-9]*' THEN CAST(a1t "
               "AS integer) END AS a1, CASE WHEN a2t <> '' AND a2t NOT GLOB '*[^0-9]*' THEN CAST(a2t AS integer) END "
               "AS a2 FROM (SELECT r.*, trim(CASE WHEN instr(r.type_name, '(') > 0 THEN substr(r.type_name, 1, "
               "instr(r.type_name, '(') - 1) ELSE r.type_name END) AS rb, CASE WHEN instr(args, ',') > 0 THEN "
               "substr(args, 1, instr(args, ',') - 1) ELSE args END AS a1t, CASE WHEN instr(args, ',') > 0 THEN "
               "substr(args, instr(args, ',') + 1) ELSE '' END AS a2t FROM (SELECT q.*, CASE WHEN instr(q.type_name, "
               "'(') > 0 THEN "
               "replace(substr(q.type_name, instr(q.type_name, '(') + 1, instr(q.type_name, ')') - instr(q.type_name, "
               "'(') - 1), ' ', '') ELSE '' END AS args FROM (%1) AS q) AS r) AS s")
        .arg(rows);
}

// An alias type's name from the name of the table it is kept in
// (ZT_TIPO$name); on the server in the database's collation, as the
// built-in types' names it is listed with.
QString aliasTypeName(Target target, const QString& table)
{
    return target == Target::Postgres ? QStringLiteral("(substr(%1, 9) COLLATE \"default\")").arg(table)
                                      : QStringLiteral("substr(%1, 9)").arg(table);
}

QString number(int n)
{
    return QString::number(n);
}

} // namespace

QString Generator::columnRows(bool aliasTypes) const
{
    // One column a row: the object's number, the table's stored name, the
    // column's name, its place (from 1), whether it takes NULL, its SQL
    // Server type as declared (lower case), whether the server numbers it
    // (IDENTITY), whether it is computed, its default in SQL Server's
    // stored form (ss_stored_default; NULL for none). is_computed is 2 for
    // a column the engine stores, 1 for one it works out when read.
    if (m_d.target() == Target::Postgres)
        return QStringLiteral(
                   "SELECT (c.oid::bigint & 2147483647)::integer AS id, c.relname::text AS table_name, a.attname::text "
                   "AS "
                   "name, a.attnum::integer AS colid, CASE WHEN a.attnotnull THEN 0 ELSE 1 END AS nullable, "
                   "ss_declared_type(c.oid, a.attnum) AS type_name, CASE WHEN a.attidentity <> '' OR "
                   "pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%' THEN 1 ELSE 0 END AS is_identity, CASE WHEN "
                   "a.attgenerated <> '' THEN 2 ELSE 0 END AS is_computed, CASE WHEN a.attidentity = '' AND "
                   "a.attgenerated = "
                   "'' AND "
                   "pg_get_expr(d.adbin, d.adrelid) NOT LIKE 'nextval(%' AND pg_get_expr(d.adbin, d.adrelid) NOT LIKE "
                   "'%ss\\_rowversion(%' THEN ss_stored_default(pg_get_expr(d.adbin, d.adrelid)) END AS dflt FROM "
                   "pg_class c "
                   "JOIN pg_namespace n ON n.oid = "
                   "c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                   "LEFT "
                   "JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE c.relkind IN ('r', 'p', "
                   "'v') "
                   "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%' AND "
                   "pg_table_is_visible(c.oid) AND c.relname NOT LIKE 'zelto\\_%' AND c.relname %1 LIKE 'ZT\\_TIPO$%'")
            .arg(aliasTypes ? QString() : QStringLiteral("NOT"));
    // An IDENTITY column is the table's INTEGER PRIMARY KEY AUTOINCREMENT;
    // a computed one is a hidden column of its own kinds (2, 3).
    return QStringLiteral(
               "SELECT m.rowid AS id, m.name AS table_name, p.name AS name, p.cid + 1 AS colid, CASE WHEN "
               "p.\"notnull\" OR "
               "(p.pk > 0 AND p.type = 'INTEGER') THEN 0 ELSE 1 END AS nullable, CASE WHEN p.type = 'INTEGER' THEN "
               "'int' "
               "ELSE replace(lower(p.type), '\"', '') END AS type_name, CASE WHEN p.pk > 0 AND p.type = 'INTEGER' AND "
               "instr(upper(m.sql), 'AUTOINCREMENT') > 0 THEN 1 ELSE 0 END AS is_identity, CASE p.hidden WHEN 3 THEN 2 "
               "WHEN 2 "
               "THEN 1 ELSE 0 END AS is_computed, CASE WHEN p.dflt_value NOT LIKE 'ss\\_rowversion(%' ESCAPE '\\' "
               "THEN ss_stored_default(p.dflt_value) END AS dflt FROM main.sqlite_master m JOIN "
               "pragma_table_xinfo(m.name) p "
               "WHERE "
               "m.type IN ('table', 'view') AND p.hidden <> 1 AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name "
               "NOT "
               "LIKE 'zelto\\_%' ESCAPE '\\' AND m.name %1 LIKE 'ZT\\_TIPO$%' ESCAPE '\\'")
        .arg(aliasTypes ? QString() : QStringLiteral("NOT"));
}

QString Generator::computedMarks() const
{
    // Each computed column's mark (markedComputedValue) after its name:
    // "P" or "V", then SQL Server's text of it. The server keeps it in the
    // column's expression; the file in the table's text, found by the
    // column's name and read up to the end of its literal.
    if (m_d.target() == Target::Postgres)
        return QStringLiteral(
            "SELECT c.relname::text AS table_name, a.attname::text AS name, substr(replace((regexp_match("
            "pg_get_expr(d.adbin, d.adrelid), '''ss_cc:((?:[^'']|'''')*)'''))[1], '''''', ''''), length(a.attname) + "
            "2) AS ccmark FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT "
            "a.attisdropped AND a.attgenerated <> '' JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = "
            "a.attnum WHERE pg_table_is_visible(c.oid)");
    const QString key = QStringLiteral("('''ss_cc:' || replace(p.name, '''', '''''') || ':')");
    return QStringLiteral(
               "SELECT table_name, name, replace(substr(r, 1, instr(r, ''' IS NOT NULL THEN ') - 1), "
               "'''''', '''') AS ccmark FROM (SELECT m.name AS table_name, p.name AS name, substr(m.sql, "
               "instr(m.sql, %1) + length(%1)) AS r FROM main.sqlite_master m JOIN pragma_table_xinfo(m.name) "
               "p WHERE m.type = 'table' AND p.hidden IN (2, 3) AND instr(m.sql, %1) > 0) AS x")
        .arg(key);
}

QString Generator::typedColumnRows(bool aliasTypes) const
{
    // tp: the type's name as sys.types has it (synonyms and float(1..24)
    // read as SQL Server reads them).
    const QString named
        = QStringLiteral("SELECT t.*, CASE WHEN rb = 'float' AND a1 BETWEEN 1 AND 24 THEN 'real' WHEN rb IN "
                         "('integer') THEN 'int' WHEN rb = 'dec' THEN 'decimal' WHEN rb = 'rowversion' THEN "
                         "'timestamp' WHEN rb = 'double precision' THEN 'float' WHEN rb IN ('character', 'char "
                         "varying', 'character varying') THEN CASE WHEN rb = 'character' THEN 'char' ELSE "
                         "'varchar' END WHEN rb IN ('national character', 'national char') THEN 'nchar' WHEN rb "
                         "IN ('national character varying', 'national char varying') THEN 'nvarchar' WHEN rb = "
                         "'national text' THEN 'ntext' ELSE rb END AS tp FROM (%1) AS t")
              .arg(splitType(m_d.target(), columnRows(aliasTypes)));
    // The sizes of SQL Server's documentation: a text's length in
    // characters and in bytes (two a character for nchar and nvarchar), a
    // decimal's storage by its precision, time, datetime2 and
    // datetimeoffset by their fraction's digits.
    const QString digits = QStringLiteral("coalesce(a1, 7)");
    const QString length = QStringLiteral("CASE WHEN a1 = -1 THEN -1 ELSE coalesce(a1, 1) END");
    const QString maxLength
        = QStringLiteral(
              "CASE WHEN tp IN ('varchar', 'char', 'varbinary', 'binary') THEN %1 WHEN tp IN ('nvarchar', 'nchar') "
              "THEN CASE WHEN a1 = -1 THEN -1 ELSE 2 * coalesce(a1, 1) END WHEN tp IN ('decimal', 'numeric') THEN "
              "CASE WHEN coalesce(a1, 18) <= 9 THEN 5 WHEN coalesce(a1, 18) <= 19 THEN 9 WHEN coalesce(a1, 18) <= 28 "
              "THEN 13 ELSE 17 END WHEN tp IN ('time', 'datetime2', 'datetimeoffset') THEN CASE WHEN %2 <= 2 THEN 0 "
              "WHEN %2 <= 4 THEN 1 ELSE 2 END + CASE tp WHEN 'time' THEN 3 WHEN 'datetime2' THEN 6 ELSE 8 END ELSE "
              "%3 END")
              .arg(length, digits, byType("tp", [](const BuiltInType& t) { return number(t.maxLength); }));
    const QString precision
        = QStringLiteral("CASE WHEN tp IN ('decimal', 'numeric') THEN coalesce(a1, 18) WHEN tp IN ('time', "
                         "'datetime2', 'datetimeoffset') THEN CASE tp WHEN 'time' THEN 8 WHEN 'datetime2' THEN 19 "
                         "ELSE 26 END + CASE WHEN %1 = 0 THEN 0 ELSE %1 + 1 END ELSE %2 END")
              .arg(digits, byType("tp", [](const BuiltInType& t) { return number(t.precision); }));
    const QString scale = QStringLiteral("CASE WHEN tp IN ('decimal', 'numeric') THEN coalesce(a2, 0) WHEN tp IN "
                                         "('time', 'datetime2', 'datetimeoffset') THEN %1 ELSE %2 END")
                              .arg(digits, byType("tp", [](const BuiltInType& t) { return number(t.scale); }));
    const QString charLength
        = QStringLiteral("CASE WHEN tp IN ('varchar', 'char', 'varbinary', 'binary', 'nvarchar', 'nchar') "
                         "THEN %1 WHEN tp IN ('text', 'image') THEN 2147483647 WHEN tp = 'ntext' THEN "
                         "1073741823 WHEN tp = 'xml' THEN -1 WHEN tp = 'sysname' THEN 128 END")
              .arg(length);
    const QString octetLength
        = QStringLiteral("CASE WHEN tp IN ('varchar', 'char', 'varbinary', 'binary', 'text', 'image', "
                         "'xml') THEN char_max WHEN tp IN ('nvarchar', 'nchar', 'sysname') THEN CASE WHEN "
                         "char_max = -1 THEN -1 ELSE 2 * char_max END WHEN tp = 'ntext' THEN 2147483646 "
                         "END");
    QString texts;
    for (const BuiltInType& t : kTypes)
        if (t.text)
            texts += (texts.isEmpty() ? QStringLiteral("'") : QStringLiteral(", '")) + QLatin1String(t.name)
                + QLatin1Char('\'');
    const QString sized
        = QStringLiteral("SELECT n.id, n.table_name, n.name, n.colid, n.nullable, n.type_name, n.is_identity, "
                         "n.is_computed, n.dflt, n.tp, %1 AS system_type_id, %2 AS user_type_id, %3 AS "
                         "max_length, %4 AS precision, %5 AS scale, %6 AS char_max, CASE WHEN n.tp IN (%7) THEN '%8' "
                         "END AS collation_name FROM (%9) AS n")
              .arg(byType("tp", [](const BuiltInType& t) { return number(t.systemTypeId); }),
                   byType("tp", [](const BuiltInType& t) { return number(t.userTypeId); }), maxLength, precision, scale,
                   charLength, texts, QLatin1String(kCollation), named);
    // The alias types' own tables are read a query less deep (SQLite's
    // parser takes a bounded nesting), without octet_max.
    if (aliasTypes)
        return sized;
    // A column of an alias type: the type's table notes "table:column" (and
    // the column still has the type's base, should the note outlive it).
    const QString domains
        = QStringLiteral("SELECT n.name AS note, %2 AS name, ty.type_name, CASE WHEN ty.id < "
                         "2147483000 THEN ty.id + 257 ELSE ty.id END AS user_type_id FROM (%1) AS n JOIN (%1) AS ty "
                         "ON ty.table_name = n.table_name AND ty.name = 'TIPO' WHERE n.name LIKE '%:%'")
              .arg(columnRows(true), aliasTypeName(m_d.target(), QStringLiteral("ty.table_name")));
    return QStringLiteral(
               "SELECT w.id, w.table_name, w.name, w.colid, w.nullable, w.is_identity, w.is_computed, w.dflt, "
               "w.tp, w.system_type_id, coalesce(dm.user_type_id, w.user_type_id) AS user_type_id, "
               "w.max_length, w.precision, w.scale, w.char_max, w.collation_name, %4 AS octet_max, dm.name AS domain "
               "FROM (%1) AS w LEFT JOIN (%2) AS dm ON lower(dm.note) = lower(%3 || ':' || w.name) AND dm.type_name = "
               "w.type_name")
        .arg(sized, domains, bareName(QStringLiteral("w.table_name")), octetLength);
}

QString Generator::aliasTypeRows() const
{
    // Kept as ZT_TIPO$name, its column TIPO of the base type; numbered
    // past the built-in types by the table's own number (as the domains
    // of typedColumnRows).
    return QStringLiteral("SELECT %2 AS name, system_type_id, CASE WHEN id < 2147483000 THEN id + 257 ELSE id END "
                          "AS user_type_id, 1 AS schema_id, NULL AS principal_id, max_length, precision, scale, "
                          "collation_name, nullable AS is_nullable, 1 AS is_user_defined, 0 AS is_assembly_type, 0 AS "
                          "default_object_id, 0 AS rule_object_id, 0 AS is_table_type FROM (%1) AS a WHERE name = "
                          "'TIPO'")
        .arg(typedColumnRows(true), aliasTypeName(m_d.target(), QStringLiteral("table_name")));
}

QString Generator::builtInTypeRows()
{
    QStringList rows;
    for (const BuiltInType& t : kTypes)
        rows << QStringLiteral("SELECT '%1' AS name, %2 AS system_type_id, %3 AS user_type_id, %4 AS max_length, %5 "
                               "AS precision, %6 AS scale, %7 AS collation_name, %8 AS is_assembly_type")
                    .arg(QLatin1String(t.name))
                    .arg(t.systemTypeId)
                    .arg(t.userTypeId)
                    .arg(t.maxLength)
                    .arg(t.precision)
                    .arg(t.scale)
                    .arg(t.text ? QStringLiteral("'%1'").arg(QLatin1String(kCollation)) : QStringLiteral("NULL"))
                    .arg(t.systemTypeId == 240 ? 1 : 0);
    return rows.join(QStringLiteral(" UNION ALL "));
}

bool Generator::columnView(const QString& schema, const QString& name, QString& sql, std::vector<Column>& columns) const
{
    const bool sys = schema == QLatin1String("sys");
    if (sys && (name == QLatin1String("columns") || name == QLatin1String("computed_columns"))) {
        const bool computed = name == QLatin1String("computed_columns");
        // A computed column's definition and PERSISTED are read from the
        // text kept inside its value (markedComputedValue); a column made
        // without it reads NULL, and PERSISTED where the engine stores it.
        sql = QStringLiteral("SELECT c.id AS object_id, c.name, colid AS column_id, system_type_id, user_type_id, "
                             "max_length, precision, scale, collation_name, nullable AS is_nullable, is_identity, CASE "
                             "WHEN is_computed > 0 THEN 1 ELSE 0 END AS is_computed%2 FROM (%1) AS c%3")
                  .arg(typedColumnRows(),
                       computed ? QStringLiteral(", CASE WHEN length(ccmark) > 1 THEN substr(ccmark, 2) END AS "
                                                 "definition, 1 AS uses_database_collation, CASE WHEN ccmark IS NULL "
                                                 "THEN CASE WHEN is_computed = 2 THEN 1 ELSE 0 END WHEN substr(ccmark, "
                                                 "1, 1) = 'P' THEN 1 ELSE 0 END AS is_persisted")
                                : QString(),
                       computed ? QStringLiteral(" LEFT JOIN (%1) AS cm ON cm.table_name = c.table_name AND cm.name = "
                                                 "c.name WHERE is_computed > 0")
                                      .arg(computedMarks())
                                : QString());
        columns = {intColumn("object_id"),      textColumn("name"),        intColumn("column_id"),
                   intColumn("system_type_id"), intColumn("user_type_id"), intColumn("max_length"),
                   intColumn("precision"),      intColumn("scale"),        textColumn("collation_name"),
                   intColumn("is_nullable"),    intColumn("is_identity"),  intColumn("is_computed")};
        if (computed) {
            columns.push_back(textColumn("definition"));
            columns.push_back(intColumn("uses_database_collation"));
            columns.push_back(intColumn("is_persisted"));
        }
        return true;
    }
    if (sys && name == QLatin1String("types")) {
        sql = QStringLiteral("SELECT name, system_type_id, user_type_id, 4 AS schema_id, NULL AS principal_id, "
                             "max_length, precision, scale, collation_name, 1 AS is_nullable, 0 AS is_user_defined, "
                             "is_assembly_type, 0 AS default_object_id, 0 AS rule_object_id, 0 AS is_table_type FROM "
                             "(%1) AS t UNION ALL %2")
                  .arg(builtInTypeRows(), aliasTypeRows());
        columns = {textColumn("name"),
                   intColumn("system_type_id"),
                   intColumn("user_type_id"),
                   intColumn("schema_id"),
                   intColumn("principal_id"),
                   intColumn("max_length"),
                   intColumn("precision"),
                   intColumn("scale"),
                   textColumn("collation_name"),
                   intColumn("is_nullable"),
                   intColumn("is_user_defined"),
                   intColumn("is_assembly_type"),
                   intColumn("default_object_id"),
                   intColumn("rule_object_id"),
                   intColumn("is_table_type")};
        return true;
    }
    if (schema != QLatin1String("information_schema") || name != QLatin1String("columns"))
        return false;
    // The numbers INFORMATION_SCHEMA gives only for the types they belong
    // to: precision and scale of exact numbers (radix 10), of float and
    // real (radix 2, no scale), the fraction's digits of dates and times.
    const QString exact = QStringLiteral("(48, 52, 56, 60, 106, 108, 122, 127)");
    const QString catalog = m_d.target() == Target::Postgres ? QStringLiteral("current_database()::text")
                                                             : QStringLiteral("ss_db_name()");
    sql = QStringLiteral(
              "SELECT %2 AS TABLE_CATALOG, %3 AS TABLE_SCHEMA, %4 AS TABLE_NAME, name AS COLUMN_NAME, colid AS "
              "ORDINAL_POSITION, %5 AS COLUMN_DEFAULT, CASE WHEN nullable = 1 THEN 'YES' ELSE 'NO' END AS IS_NULLABLE, "
              "CASE WHEN tp = 'sysname' THEN 'nvarchar' ELSE tp END AS DATA_TYPE, char_max AS "
              "CHARACTER_MAXIMUM_LENGTH, octet_max AS CHARACTER_OCTET_LENGTH, CASE WHEN system_type_id IN %6 OR "
              "system_type_id IN (59, 62) THEN precision END AS NUMERIC_PRECISION, CASE WHEN system_type_id IN %6 "
              "THEN 10 WHEN system_type_id IN (59, 62) THEN 2 END AS NUMERIC_PRECISION_RADIX, CASE WHEN "
              "system_type_id IN %6 THEN scale END AS NUMERIC_SCALE, CASE WHEN system_type_id IN (40, 41, 42, 43, 58, "
              "61) THEN scale END AS DATETIME_PRECISION, CASE WHEN tp IN ('char', 'varchar', 'text') THEN 'iso_1' "
              "WHEN collation_name IS NOT NULL THEN 'UNICODE' END AS CHARACTER_SET_NAME, collation_name AS "
              "COLLATION_NAME, CASE WHEN domain IS NOT NULL THEN %2 END AS DOMAIN_CATALOG, CASE WHEN domain IS NOT "
              "NULL "
              "THEN 'dbo' END AS DOMAIN_SCHEMA, domain AS DOMAIN_NAME FROM (%1) AS c")
              .arg(typedColumnRows(), catalog, schemaOf(QStringLiteral("c.table_name")),
                   bareName(QStringLiteral("c.table_name")), QStringLiteral("dflt"), exact);
    columns = {textColumn("TABLE_CATALOG"),
               textColumn("TABLE_SCHEMA"),
               textColumn("TABLE_NAME"),
               textColumn("COLUMN_NAME"),
               intColumn("ORDINAL_POSITION"),
               textColumn("COLUMN_DEFAULT"),
               textColumn("IS_NULLABLE"),
               textColumn("DATA_TYPE"),
               intColumn("CHARACTER_MAXIMUM_LENGTH"),
               intColumn("CHARACTER_OCTET_LENGTH"),
               intColumn("NUMERIC_PRECISION"),
               intColumn("NUMERIC_PRECISION_RADIX"),
               intColumn("NUMERIC_SCALE"),
               intColumn("DATETIME_PRECISION"),
               textColumn("CHARACTER_SET_NAME"),
               textColumn("COLLATION_NAME"),
               textColumn("DOMAIN_CATALOG"),
               textColumn("DOMAIN_SCHEMA"),
               textColumn("DOMAIN_NAME")};
    return true;
}

Value Generator::typeFunction(const ast::Expr& e, const Scope& scope)
{
    // TYPE_NAME(id): the built-in type of that user_type_id; TYPE_ID(name):
    // its number. NULL for any other.
    const bool name = e.text.compare(QLatin1String("TYPE_NAME"), Qt::CaseInsensitive) == 0;
    const Value arg = expr(*e.args[0], scope);
    Value out;
    out.prec = prec::Atom;
    out.type = name ? TypeClass::Text : TypeClass::Integer;
    // An alias type is also named with its schema (dbo.name).
    out.sql = QStringLiteral("(SELECT %3 FROM (SELECT name, user_type_id, 0 AS own FROM (%1) AS b UNION ALL SELECT "
                             "name, user_type_id, 1 FROM (%5) AS u) AS ty, (SELECT %2 AS wanted) AS w WHERE %4)")
                  .arg(builtInTypeRows(), arg.sql, name ? QStringLiteral("ty.name") : QStringLiteral("ty.user_type_id"),
                       name ? QStringLiteral("ty.user_type_id = w.wanted")
                            : QStringLiteral("lower(ty.name) = lower(w.wanted) OR (ty.own = 1 AND 'dbo.' || "
                                             "lower(ty.name) = lower(w.wanted))"),
                       QStringLiteral("SELECT %2 AS name, CASE WHEN id < 2147483000 THEN id + 257 "
                                      "ELSE id END AS user_type_id FROM (%1) AS a WHERE name = 'TIPO'")
                           .arg(columnRows(true), aliasTypeName(m_d.target(), QStringLiteral("table_name"))));
    return out;
}

Value Generator::columnName(const ast::Expr& e, const Scope& scope)
{
    if (e.args.size() != 2)
        throw SqlError{174, QStringLiteral("The col_name function requires 2 argument(s).")};
    const Value table = expr(*e.args[0], scope);
    const Value column = expr(*e.args[1], scope);
    // Read in a select of its own, so that bare columns are the caller's.
    Value out;
    out.prec = prec::Atom;
    out.type = TypeClass::Text;
    out.sql = QStringLiteral("(SELECT r.name FROM (%1) AS r, (SELECT %2 AS t, %3 AS c) AS w WHERE r.id = w.t AND "
                             "r.colid = w.c LIMIT 1)")
                  .arg(columnRows(), table.sql, column.sql);
    return out;
}

Value Generator::columnProperty(const ast::Expr& e, const Scope& scope)
{
    // COLUMNPROPERTY(table id, column, property): what sys.columns says of
    // the column; Precision is a text's length in characters (-1 for max).
    // NULL for a column, table or property it does not know.
    const Value table = expr(*e.args[0], scope);
    const Value column = expr(*e.args[1], scope);
    QString value;
    if (e.args[2]->kind == ast::Expr::Kind::String) {
        const QString p = e.args[2]->text.trimmed().toLower();
        if (p == QLatin1String("allowsnull"))
            value = QStringLiteral("r.nullable");
        else if (p == QLatin1String("isidentity"))
            value = QStringLiteral("r.is_identity");
        else if (p == QLatin1String("iscomputed"))
            value = QStringLiteral("CASE WHEN r.is_computed > 0 THEN 1 ELSE 0 END");
        else if (p == QLatin1String("columnid"))
            value = QStringLiteral("r.colid");
        else if (p == QLatin1String("precision"))
            value = QStringLiteral("CASE WHEN r.collation_name IS NOT NULL OR r.tp IN ('binary', 'varbinary', "
                                   "'image') THEN r.char_max ELSE r.precision END");
        else if (p == QLatin1String("scale"))
            value = QStringLiteral("CASE WHEN r.system_type_id IN (40, 41, 42, 43, 48, 52, 56, 58, 60, 61, 106, 108, "
                                   "122, 127) THEN r.scale END");
    }
    Value out;
    out.prec = prec::Atom;
    out.type = TypeClass::Integer;
    if (value.isEmpty()) {
        out.sql = QStringLiteral("NULL");
        out.literal = Value::Literal::Null;
        return out;
    }
    // The names compare lowered, byte by byte: a name read from another
    // catalogue row (sys.columns.name) carries a collation of its own.
    out.sql = QStringLiteral("(SELECT %4 FROM (%1) AS r, (SELECT %2 AS t, %3 AS c) AS w WHERE r.id = w.t AND "
                             "lower(r.name) = lower(w.c) COLLATE %5 LIMIT 1)")
                  .arg(typedColumnRows(), table.sql, column.sql, value,
                       QLatin1String(m_d.target() == Target::Postgres ? "\"C\"" : "BINARY"));
    return out;
}

Value Generator::columnLength(const ast::Expr& e, const Scope& scope)
{
    // COL_LENGTH('table', 'column'): the column's size in bytes as
    // sys.columns.max_length gives it (-1 for max), NULL for a column or
    // table that is not there.
    const Value table = expr(*e.args[0], scope);
    const Value column = expr(*e.args[1], scope);
    const QString object = m_d.target() == Target::Postgres ? QStringLiteral("(SELECT ss_object_id(%1))")
                                                            : QStringLiteral("ss_object_id(%1)");
    Value out;
    out.prec = prec::Atom;
    out.type = TypeClass::Integer;
    out.sql = QStringLiteral("(SELECT r.max_length FROM (%1) AS r, (SELECT %2 AS t, %3 AS c) AS w WHERE r.id = w.t AND "
                             "lower(r.name) = lower(w.c) COLLATE %4 LIMIT 1)")
                  .arg(typedColumnRows(), object.arg(table.sql), column.sql,
                       QLatin1String(m_d.target() == Target::Postgres ? "\"C\"" : "BINARY"));
    return out;
}

} // namespace tsql
