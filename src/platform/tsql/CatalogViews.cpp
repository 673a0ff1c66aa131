// SQL Server's catalogue views, as scripts read them to guard what they make
// or drop: sysobjects, syscolumns, sysindexes, sys.objects, sys.tables,
// sys.views, sys.procedures, sys.columns, sys.indexes, sys.stats, sys.schemas,
// sys.default_constraints and
// INFORMATION_SCHEMA.TABLES, COLUMNS and ROUTINES. Each is a query over the
// engine's own catalogue, in the columns SQL Server gives them, for the
// tables, views, procedures and constraints the database holds (object
// numbers as OBJECT_ID gives them, type codes U, V, P, PK, UQ, F, C and D; the constraints' own views are in ConstraintViews.cpp). The
// program's own tables (zelto_...) and the engine's are not shown.
#include "platform/tsql/CatalogColumns.h"
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

#include <QRegularExpression>

namespace tsql {

namespace {

// One object a row: name, object number, SQL Server's type code, its
// number in sysobjects.sysstat & 0xf, type_desc, the number of the table it
// belongs to (constraints; 0 for the rest), the stored name whose schema it
// is in (a constraint's table's). constraints: the rows of
// Generator::constraintRows.
QString objectRows(Target target, bool procedures, const QString& constraints)
{
    QString rows = QStringLiteral(
                       "SELECT name, id, type, 0 AS stat, CASE type WHEN 'PK' THEN 'PRIMARY_KEY_CONSTRAINT' WHEN 'UQ' "
                       "THEN 'UNIQUE_CONSTRAINT' WHEN 'F' THEN 'FOREIGN_KEY_CONSTRAINT' WHEN 'D' THEN "
                       "'DEFAULT_CONSTRAINT' ELSE 'CHECK_CONSTRAINT' END AS type_desc, parent_id AS parent, "
                       "table_name AS owner FROM (%1) AS k UNION ALL ")
                       .arg(constraints);
    if (target == Target::Postgres) {
        rows += QStringLiteral(
            "SELECT c.relname::text AS name, (c.oid::bigint & 2147483647)::integer AS id, CASE c.relkind WHEN 'v' THEN "
            "'V' ELSE 'U' END AS type, CASE c.relkind WHEN 'v' THEN 2 ELSE 3 END AS stat, CASE c.relkind WHEN 'v' THEN "
            "'VIEW' ELSE 'USER_TABLE' END AS type_desc, 0 AS parent, c.relname::text AS owner FROM pg_class c JOIN "
            "pg_namespace n ON n.oid = "
            "c.relnamespace "
            "WHERE c.relkind IN ('r', 'p', 'v') AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND "
            "n.nspname NOT LIKE 'pg\\_%' AND pg_table_is_visible(c.oid) AND c.relname NOT LIKE 'zelto\\_%' AND "
            "c.relname NOT LIKE 'ZT\\_TIPO$%'");
        if (procedures)
            rows += QStringLiteral(" UNION ALL SELECT name::text COLLATE \"C\", ss_procedure_id(name_key), 'P', 4, "
                                   "'SQL_STORED_PROCEDURE', 0, name::text FROM zelto_procedures");
        return rows;
    }
    rows += QStringLiteral(
        "SELECT m.name AS name, m.rowid AS id, CASE m.type WHEN 'view' THEN 'V' ELSE 'U' END AS type, "
        "CASE m.type WHEN 'view' THEN 2 ELSE 3 END AS stat, CASE m.type WHEN 'view' THEN 'VIEW' ELSE "
        "'USER_TABLE' END AS type_desc, 0 AS parent, m.name AS owner FROM main.sqlite_master m WHERE m.type IN "
        "('table', 'view') "
        "AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name NOT LIKE 'zelto\\_%' ESCAPE '\\' AND m.name NOT LIKE "
        "'ZT\\_TIPO$%' ESCAPE '\\'");
    if (procedures)
        rows += QStringLiteral(" UNION ALL SELECT name, 1000000000 + rowid, 'P', 4, 'SQL_STORED_PROCEDURE', 0, name "
                               "FROM zelto_procedures");
    return rows;
}

// One index a row: the table's number, the index's name as the user gave
// it, its number on the table (from 1; a clustered columnstore first),
// whether it is unique, whether it is the primary key, its columnstore kind
// as sys.indexes numbers it (5 clustered, 6 nonclustered; 0 for none).
QString indexRows(Target target, const QString& indexName)
{
    if (target == Target::Postgres)
        return QStringLiteral(
                   "SELECT (t.oid::bigint & 2147483647)::integer AS id, CASE WHEN %1 LIKE t.relname::text || "
                   "'$%' THEN substr(%1, length(t.relname::text) + 2) ELSE %1 END AS name, "
                   "row_number() OVER (PARTITION BY t.oid ORDER BY %2 = 5 DESC, x.indisprimary DESC, i.oid)::integer "
                   "AS "
                   "indid, CASE WHEN x.indisunique THEN 1 ELSE 0 END AS is_unique, CASE WHEN x.indisprimary THEN 1 "
                   "ELSE 0 "
                   "END AS is_primary, %2 AS columnstore FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN "
                   "pg_class t ON t.oid = x.indrelid JOIN "
                   "pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname NOT IN ('pg_catalog', "
                   "'information_schema') "
                   "AND n.nspname NOT LIKE 'pg\\_%' AND pg_table_is_visible(t.oid) AND t.relname NOT LIKE 'zelto\\_%'")
            .arg(indexName,
                 QStringLiteral("coalesce(CAST(substring(obj_description(i.oid, 'pg_class') FROM "
                                "'^ss_columnstore:([56])$') AS integer), 0)"));
    // The index SQLite makes for a PRIMARY KEY or UNIQUE constraint takes
    // the constraint's name, as on SQL Server.
    return QStringLiteral(
               "SELECT m.rowid AS id, CASE WHEN l.origin <> 'c' THEN coalesce((SELECT json_extract(j.value, '$.name') "
               "FROM "
               "json_each(ss_constraints(m.sql, m.name, m.rowid)) j WHERE json_extract(j.value, '$.type') IN ('PK', "
               "'UQ') "
               "AND json_extract(j.value, '$.cols') = (SELECT group_concat(lower(x.name), ',') FROM (SELECT name FROM "
               "pragma_index_info(l.name) ORDER BY seqno) x)), l.name) WHEN l.name LIKE m.name || '$%' THEN "
               "substr(l.name, "
               "length(m.name) + 2) ELSE l.name END AS name, row_number() OVER (PARTITION BY m.rowid ORDER BY %1 = 5 "
               "DESC, "
               "l.origin = 'pk' DESC, l.seq DESC) AS indid, l.\"unique\" AS is_unique, CASE WHEN l.origin = 'pk' THEN "
               "1 ELSE "
               "0 END AS is_primary, %1 AS columnstore FROM main.sqlite_master m JOIN pragma_index_list(m.name) l "
               "WHERE "
               "m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name NOT LIKE 'zelto\\_%' ESCAPE "
               "'\\'")
        .arg(QStringLiteral("coalesce((SELECT CASE WHEN instr(ix.sql, '/*ss_columnstore:5*/') > 0 THEN 5 WHEN "
                            "instr(ix.sql, '/*ss_columnstore:6*/') > 0 THEN 6 END FROM main.sqlite_master ix WHERE "
                            "ix.type = 'index' AND ix.name = l.name), 0)"));
}

} // namespace

QString Generator::takenConstraintNameGuard(const QString& name) const
{
    if (name.isEmpty() || m_d.target() != Target::Sqlite)
        return {};
    // A table's or view's name, a constraint's in a table's definition, a
    // key's that ALTER TABLE added (a marked unique index).
    const QString taken
        = QStringLiteral("EXISTS (SELECT 1 FROM main.sqlite_master m WHERE lower(m.name) = %1 AND (m.type IN ('table', "
                         "'view') OR instr(m.sql, '/*ss_key:') > 0) UNION ALL SELECT 1 FROM main.sqlite_master m JOIN "
                         "json_each(ss_constraints(m.sql, m.name, m.rowid)) j WHERE m.type = 'table' AND "
                         "lower(json_extract(j.value, '$.name')) = %1)")
              .arg(sqlQuote(name.toLower()));
    // Two records, as SQL Server gives them: the name taken, then the
    // constraint not made (the engine splits them at the mark).
    const QString message = QStringLiteral("There is already an object named '%1' in the database.").arg(name)
        + QChar(0x1f) + QStringLiteral("[SS1750] Could not create constraint or index. See previous errors.");
    return QStringLiteral(" AND ss_refuse(%1, 2714, %2) = 0").arg(taken, sqlQuote(message));
}

void Generator::refuseTakenConstraintNames(const QStringList& names, const QString& table,
                                           std::vector<Statement>& out) const
{
    QStringList wanted;
    const bool server = m_d.target() == Target::Postgres;
    for (const QString& n : names)
        if (!n.isEmpty())
            wanted << (server ? QStringLiteral("convert_from(decode('%1', 'hex'), 'UTF8')")
                                    .arg(QString::fromLatin1(n.toLower().toUtf8().toHex()))
                              : sqlQuote(n.toLower()));
    if (wanted.isEmpty() || table.startsWith(QLatin1Char('#')))
        return;
    // Constraints' names are objects' names, one space for the database:
    // the first name taken is refused as SQL Server refuses it, with its
    // second record, and nothing of the statement is made.
    // A name given twice in the statement is taken by its first.
    QString repeated;
    for (qsizetype i = 0; i < names.size() && repeated.isEmpty(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (!names[i].isEmpty() && names[i].compare(names[j], Qt::CaseInsensitive) == 0)
                repeated = names[i];
    const bool procedures = findTable(QStringLiteral("zelto_procedures")) != nullptr;
    if (!server) {
        // On the file only the names are read, in the order sys.objects
        // gives them (constraints, keys ALTER TABLE added, tables and views,
        // procedures), and the check is a plain query: no definition is
        // rewritten, so nothing compiled before it is thrown away.
        QString objectNames = QStringLiteral(
            "SELECT json_extract(j.value, '$.name') AS name FROM main.sqlite_master m JOIN "
            "json_each(ss_constraints(m.sql, m.name, m.rowid)) j WHERE m.type = 'table' AND m.name NOT LIKE "
            "'sqlite\\_%' ESCAPE '\\' AND m.name NOT LIKE 'zelto\\_%' ESCAPE '\\' UNION ALL SELECT CASE WHEN i.name "
            "LIKE m.name || '$%' THEN substr(i.name, length(m.name) + 2) ELSE i.name END FROM main.sqlite_master i "
            "JOIN main.sqlite_master m ON m.type = 'table' AND m.name = i.tbl_name WHERE i.type = 'index' AND "
            "instr(i.sql, '/*ss_key:') > 0 UNION ALL SELECT m.name FROM main.sqlite_master m WHERE m.type IN "
            "('table', 'view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name NOT LIKE 'zelto\\_%' ESCAPE "
            "'\\' AND m.name NOT LIKE 'ZT\\_TIPO$%' ESCAPE '\\'");
        if (procedures)
            objectNames += QStringLiteral(" UNION ALL SELECT name FROM zelto_procedures");
        // A name given twice in the statement is refused whatever the file holds.
        const QString name = !repeated.isEmpty()
            ? sqlQuote(repeated)
            : QStringLiteral("(SELECT o.name FROM (%1) AS o WHERE lower(o.name) IN (%2) LIMIT 1)")
                  .arg(objectNames, wanted.join(QStringLiteral(", ")));
        Statement guard = makeStatement(
            Statement::Kind::Query,
            QStringLiteral("SELECT ss_refuse(t.name IS NOT NULL, 2714, 'There is already an object named ''' || "
                           "t.name || ''' in the database.' || char(31) || '[SS1750] Could not create constraint or "
                           "index. See previous errors.') FROM (SELECT %1 AS name) AS t")
                .arg(name),
            table);
        guard.guard = true;
        out.push_back(std::move(guard));
        return;
    }
    const QString taken = !repeated.isEmpty()
        ? QStringLiteral("SELECT o.name FROM (SELECT convert_from(decode('%1', 'hex'), 'UTF8') AS name) AS o")
              .arg(QString::fromLatin1(repeated.toUtf8().toHex()))
        : QStringLiteral("SELECT o.name FROM (%1) AS o WHERE lower(o.name) IN (%2) LIMIT 1")
              .arg(objectRows(m_d.target(), procedures, constraintRows()), wanted.join(QStringLiteral(", ")));
    Statement guard = makeStatement(
        Statement::Kind::Ddl,
        // The server's text names it in double quotes, as its own errors do.
        QStringLiteral("DO $zt$DECLARE n text; BEGIN %1; IF n IS NOT NULL THEN RAISE EXCEPTION 'object \"%\" "
                       "already exists', replace(n, '\"', '\"\"') USING ERRCODE = 'ZS714'; END IF; END$zt$")
            .arg(QString(taken).replace(QStringLiteral("SELECT o.name FROM"),
                                        QStringLiteral("SELECT o.name INTO n FROM"))),
        table);
    guard.guard = true;
    out.push_back(std::move(guard));
}

bool Generator::catalogView(const QString& schema, const QString& name, QString& sql,
                            std::vector<Column>& columns) const
{
    const QString s = schema.toLower();
    const QString n = name.toLower();
    const Target target = m_d.target();
    const bool procedures = findTable(QStringLiteral("zelto_procedures")) != nullptr;
    if (constraintView(s, n, sql, columns))
        return true;
    // Names split into the object's and its schema's (SchemaViews.cpp); a
    // constraint's name is its own, in its table's schema.
    const QString objects = QStringLiteral("SELECT CASE WHEN r.parent = 0 THEN %2 ELSE r.name END AS name, id, type, "
                                           "stat, type_desc, parent, %3 AS schema_name FROM (%1) AS r")
                                .arg(objectRows(target, procedures, constraintRows()),
                                     bareName(QStringLiteral("r.name")), schemaOf(QStringLiteral("r.owner")));
    const QString created
        = target == Target::Postgres ? QStringLiteral("CAST(NULL AS timestamp)") : QStringLiteral("NULL");
    const bool sys = s == QLatin1String("sys");
    const bool old = s.isEmpty() || s == QLatin1String("dbo");
    if (old && n == QLatin1String("sysobjects")) {
        sql = QStringLiteral(
                  "SELECT name, id, type AS xtype, type, 1 AS uid, parent AS parent_obj, stat AS sysstat, 0 AS "
                  "category, %2 AS crdate FROM (%1) AS o")
                  .arg(objects, created);
        columns = {textColumn("name"),   intColumn("id"),       textColumn("xtype"),
                   textColumn("type"),   intColumn("uid"),      intColumn("parent_obj"),
                   intColumn("sysstat"), intColumn("category"), dateColumn("crdate")};
        return true;
    }
    if (sys
        && (n == QLatin1String("objects") || n == QLatin1String("tables") || n == QLatin1String("views")
            || n == QLatin1String("procedures"))) {
        QString where;
        if (n == QLatin1String("tables"))
            where = QStringLiteral(" WHERE type = 'U'");
        else if (n == QLatin1String("views"))
            where = QStringLiteral(" WHERE type = 'V'");
        else if (n == QLatin1String("procedures"))
            where = QStringLiteral(" WHERE type = 'P'");
        sql = QStringLiteral("SELECT name, id AS object_id, NULL AS principal_id, CASE WHEN schema_name = 'dbo' THEN 1 "
                             "ELSE %4 END AS schema_id, parent AS parent_object_id, type, type_desc, %2 AS "
                             "create_date, %2 AS modify_date, 0 AS is_ms_shipped FROM (%1) AS o%3")
                  .arg(objects, created, where, schemaIdOf(QStringLiteral("o.schema_name")));
        columns = {textColumn("name"),        intColumn("object_id"),        intColumn("principal_id"),
                   intColumn("schema_id"),    intColumn("parent_object_id"), textColumn("type"),
                   textColumn("type_desc"),   dateColumn("create_date"),     dateColumn("modify_date"),
                   intColumn("is_ms_shipped")};
        return true;
    }
    if (old && n == QLatin1String("syscolumns")) {
        sql = QStringLiteral("SELECT name, id, colid, nullable AS isnullable FROM (%1) AS c").arg(columnRows());
        columns = {textColumn("name"), intColumn("id"), intColumn("colid"), intColumn("isnullable")};
        return true;
    }
    if (columnView(s, n, sql, columns)) {
        // Upper-case names, quoted so that PostgreSQL keeps their case.
        if (s == QLatin1String("information_schema"))
            for (const Column& c : columns)
                sql.replace(QRegularExpression(QStringLiteral(" AS %1\\b").arg(c.name)),
                            QStringLiteral(" AS ") + quoteName(c.name));
        return true;
    }
    if ((old && n == QLatin1String("sysindexes")) || (sys && n == QLatin1String("indexes"))) {
        if (n == QLatin1String("sysindexes")) {
            sql = QStringLiteral("SELECT id, name, indid FROM (%1) AS i")
                      .arg(indexRows(target, givenName(QStringLiteral("i.relname::text"))));
            columns = {intColumn("id"), textColumn("name"), intColumn("indid")};
        } else {
            sql = QStringLiteral(
                      "SELECT id AS object_id, name, indid AS index_id, CASE WHEN columnstore > 0 THEN columnstore "
                      "WHEN is_primary = 1 THEN 1 ELSE 2 END AS type, CASE WHEN columnstore = 5 THEN 'CLUSTERED "
                      "COLUMNSTORE' WHEN columnstore = 6 THEN 'NONCLUSTERED COLUMNSTORE' WHEN is_primary = 1 THEN "
                      "'CLUSTERED' ELSE 'NONCLUSTERED' END AS type_desc, is_unique, is_primary AS is_primary_key, 0 "
                      "AS is_disabled FROM (%1) AS i")
                      .arg(indexRows(target, givenName(QStringLiteral("i.relname::text"))));
            columns = {intColumn("object_id"),      textColumn("name"),      intColumn("index_id"),
                       intColumn("type"),           textColumn("type_desc"), intColumn("is_unique"),
                       intColumn("is_primary_key"), intColumn("is_disabled")};
        }
        return true;
    }
    if (sys && n == QLatin1String("stats")) {
        // The statistics of each index, under its name; CREATE STATISTICS
        // keeps none of its own.
        sql = QStringLiteral("SELECT id AS object_id, name, indid AS stats_id, 0 AS auto_created, 0 AS user_created, 0 "
                             "AS no_recompute, 0 AS has_filter, 0 AS is_temporary, 0 AS is_incremental FROM (%1) AS i")
                  .arg(indexRows(target, givenName(QStringLiteral("i.relname::text"))));
        columns = {intColumn("object_id"),    textColumn("name"),        intColumn("stats_id"),
                   intColumn("auto_created"), intColumn("user_created"), intColumn("no_recompute"),
                   intColumn("has_filter"),   intColumn("is_temporary"), intColumn("is_incremental")};
        return true;
    }
    if (sys && n == QLatin1String("default_constraints")) {
        // The column's number as sys.columns gives it.
        sql = QStringLiteral(
                  "SELECT name, id AS object_id, NULL AS principal_id, %3 AS schema_id, parent_id AS "
                  "parent_object_id, type, 'DEFAULT_CONSTRAINT' AS type_desc, %2 AS create_date, %2 AS "
                  "modify_date, 0 AS is_ms_shipped, (SELECT c.colid FROM (%4) AS c WHERE c.id = "
                  "k.parent_id AND lower(c.name) = k.cols) AS parent_column_id, (SELECT c.dflt FROM (%4) AS c "
                  "WHERE c.id = k.parent_id AND lower(c.name) = k.cols) AS definition, sysnamed AS "
                  "is_system_named FROM (%1) AS k WHERE type = 'D'")
                  .arg(constraintRows(), created, schemaIdOf(schemaOf(QStringLiteral("k.table_name"))), columnRows());
        columns = {textColumn("name"),          intColumn("object_id"),        intColumn("principal_id"),
                   intColumn("schema_id"),      intColumn("parent_object_id"), textColumn("type"),
                   textColumn("type_desc"),     dateColumn("create_date"),     dateColumn("modify_date"),
                   intColumn("is_ms_shipped"),  intColumn("parent_column_id"), textColumn("definition"),
                   intColumn("is_system_named")};
        return true;
    }
    if (sys && n == QLatin1String("schemas")) {
        sql = QStringLiteral("SELECT name, schema_id, 1 AS principal_id FROM (%1) AS s").arg(schemaRows());
        columns = {textColumn("name"), intColumn("schema_id"), intColumn("principal_id")};
        return true;
    }
    if (s == QLatin1String("information_schema") && informationSchema(n, objects, target, sql, columns)) {
        // Upper-case names, quoted so that PostgreSQL keeps their case.
        for (const Column& c : columns)
            sql.replace(QRegularExpression(QStringLiteral(" AS %1\\b").arg(c.name)),
                        QStringLiteral(" AS ") + quoteName(c.name));
        return true;
    }
    return false;
}

bool Generator::informationSchema(const QString& n, const QString& objects, Target target, QString& sql,
                                  std::vector<Column>& columns) const
{
    {
        const QString catalog
            = target == Target::Postgres ? QStringLiteral("current_database()::text") : QStringLiteral("ss_db_name()");
        if (n == QLatin1String("tables")) {
            sql = QStringLiteral(
                      "SELECT %2 AS TABLE_CATALOG, schema_name AS TABLE_SCHEMA, name AS TABLE_NAME, CASE type WHEN "
                      "'V' THEN 'VIEW' ELSE 'BASE TABLE' END AS TABLE_TYPE FROM (%1) AS o WHERE type IN "
                      "('U', 'V')")
                      .arg(objects, catalog);
            columns = {textColumn("TABLE_CATALOG"), textColumn("TABLE_SCHEMA"), textColumn("TABLE_NAME"),
                       textColumn("TABLE_TYPE")};
            return true;
        }
        if (n == QLatin1String("routines")) {
            sql = QStringLiteral("SELECT %2 AS ROUTINE_CATALOG, 'dbo' AS ROUTINE_SCHEMA, name AS ROUTINE_NAME, "
                                 "'PROCEDURE' AS ROUTINE_TYPE FROM (%1) AS o WHERE type = 'P'")
                      .arg(objects, catalog);
            columns = {textColumn("ROUTINE_CATALOG"), textColumn("ROUTINE_SCHEMA"), textColumn("ROUTINE_NAME"),
                       textColumn("ROUTINE_TYPE")};
            return true;
        }
    }
    return false;
}

Value Generator::objectProperty(const ast::Expr& id, const ast::Expr& property, const Scope& scope)
{
    const Value object = expr(id, scope);
    QString type;
    if (property.kind == ast::Expr::Kind::String) {
        const QString p = property.text.trimmed().toLower();
        if (p == QLatin1String("isusertable") || p == QLatin1String("istable"))
            type = QStringLiteral("U");
        else if (p == QLatin1String("isview"))
            type = QStringLiteral("V");
        else if (p == QLatin1String("isprocedure"))
            type = QStringLiteral("P");
        else if (p == QLatin1String("isforeignkey"))
            type = QStringLiteral("F");
        else if (p == QLatin1String("isprimarykey"))
            type = QStringLiteral("PK");
        else if (p == QLatin1String("isuniquecnst"))
            type = QStringLiteral("UQ");
        else if (p == QLatin1String("ischeckcnst"))
            type = QStringLiteral("C");
        else if (p == QLatin1String("isdefaultcnst"))
            type = QStringLiteral("D");
        else if (p == QLatin1String("isconstraint"))
            type = QStringLiteral("PK', 'UQ', 'F', 'C', 'D");
        else if (p == QLatin1String("tablehasprimarykey"))
            type = QStringLiteral("U");
    }
    const bool keyOfTable = type == QLatin1String("U")
        && property.text.trimmed().compare(QLatin1String("TableHasPrimaryKey"), Qt::CaseInsensitive) == 0;
    Value out;
    out.type = TypeClass::Integer;
    out.prec = prec::Atom;
    if (type.isEmpty()) {
        out.sql = QStringLiteral("NULL");
        out.literal = Value::Literal::Null;
        return out;
    }
    const bool procedures = findTable(QStringLiteral("zelto_procedures")) != nullptr;
    // The number is read apart, so that a column of the query around (id
    // of sysobjects) is never taken for the rows' own.
    const QString objects = objectRows(m_d.target(), procedures, constraintRows());
    out.sql
        = QStringLiteral("(SELECT CASE WHEN o.type IN ('%1') THEN 1 ELSE 0 END FROM (%2) AS o, (SELECT %3 AS wanted) "
                         "AS w WHERE o.id = w.wanted)")
              .arg(type, objects, object.sql);
    // TableHasPrimaryKey: of a table, whether a PRIMARY KEY constraint has it as parent; NULL for other objects.
    if (keyOfTable)
        out.sql = QStringLiteral("(SELECT CASE WHEN o.type <> 'U' THEN NULL WHEN EXISTS (SELECT 1 FROM (%1) AS k WHERE "
                                 "k.type = 'PK' AND k.parent = o.id) THEN 1 ELSE 0 END FROM (%1) AS o, (SELECT %2 AS "
                                 "wanted) AS w WHERE o.id = w.wanted)")
                      .arg(objects, object.sql);
    return out;
}

Value Generator::objectNameFunction(const ast::Expr& e, const Scope& scope)
{
    // The second argument names the database: only the open one is known.
    const bool schema = e.text.compare(QLatin1String("OBJECT_SCHEMA_NAME"), Qt::CaseInsensitive) == 0;
    const Value id = expr(*e.args[0], scope);
    const bool procedures = findTable(QStringLiteral("zelto_procedures")) != nullptr;
    Value out;
    out.prec = prec::Atom;
    out.type = TypeClass::Text;
    // Read in a select of its own, so that a bare column (OBJECT_NAME(object_id))
    // is the caller's.
    out.sql = QStringLiteral("(SELECT %4 FROM (%1) AS r, (SELECT %2 AS wanted) AS w WHERE r.id = w.wanted%3)")
                  .arg(objectRows(m_d.target(), procedures, constraintRows()), id.sql, QStringLiteral(" LIMIT 1"),
                       // Names longer than the server keeps are shown as given.
                       givenName(schema ? schemaOf(QStringLiteral("r.owner"))
                                        : QStringLiteral("CASE WHEN r.parent = 0 THEN %1 ELSE r.name END")
                                              .arg(bareName(QStringLiteral("r.name")))));
    return out;
}

} // namespace tsql
