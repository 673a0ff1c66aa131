#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

namespace tsql {

using namespace ast;

namespace {

QString nameList(const QStringList& names, const Dialect& d)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << d.quote(n);
    return quoted.join(QStringLiteral(", "));
}

Column columnOf(const ColumnDef& c, bool rowidKey)
{
    Column col;
    col.name = c.name;
    col.declaredType = rowidKey ? QStringLiteral("INTEGER") : c.typeName;
    col.type = typeClassOf(c.typeName);
    col.size = textSizeOf(c.typeName);
    col.identity = c.identity;
    col.identitySeed = c.identitySeed;
    col.identityIncrement = c.identityIncrement;
    return col;
}

// A literal default as ALTER TABLE ... ADD COLUMN accepts it (no parentheses).
QString bareLiteral(const Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::Number: return e.text;
    case Expr::Kind::String: return sqlQuote(e.text);
    case Expr::Kind::Null: return QStringLiteral("NULL");
    case Expr::Kind::Negate:
        if (e.args[0]->kind == Expr::Kind::Number)
            return QLatin1Char('-') + e.args[0]->text;
        return {};
    default: return {};
    }
}

} // namespace

namespace {

// A computed column's value reads no other computed column of its table (1759).
void refuseComputedInComputed(const Expr& value, const QString& table, const std::vector<Column>& columns)
{
    std::vector<const Expr*> pending{&value};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (x->kind == Expr::Kind::Column)
            for (const Column& c : columns)
                if (c.computed && c.name.compare(x->text, Qt::CaseInsensitive) == 0)
                    throw SqlError{1759,
                                   QStringLiteral("Computed column '%1' in table '%2' is not allowed to be used in "
                                                  "another computed-column definition.")
                                       .arg(c.name, table)};
        for (const auto* list : {&x->args, &x->partitionBy, &x->windowOrder})
            for (const ExprPtr& a : *list)
                if (a)
                    pending.push_back(a.get());
    }
}

void requireUniqueColumn(const std::vector<Column>& columns, const QString& table, const QString& name)
{
    for (const Column& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            throw SqlError{2705,
                           QStringLiteral("Column names in each table must be unique. Column name '%1' in table '%2' "
                                          "is specified more than once.")
                               .arg(name, table)};
    }
}

} // namespace

void Generator::keepDeclaredType(const QString& table, const ColumnDef& c, std::vector<Statement>& out)
{
    const QString keep = m_d.keepDeclaredType(quoteName(table), quoteName(c.name), c.typeName);
    if (!keep.isEmpty())
        out.push_back(makeStatement(Statement::Kind::Ddl, keep, table));
}

QString Generator::defaultValue(const Expr& e, const QString& typeName)
{
    if (holdsQuery(e))
        throw SqlError{
            1046, QStringLiteral("Subqueries are not allowed in this context. Only scalar expressions are allowed.")};
    // A fixed-size text's default is stored padded, as the values written to
    // it: its blanks a text of their own, which the catalogue leaves out
    // (ss_stored_default), as SQL Server keeps the default as written.
    const int fixed = isFixedSizeText(typeName) ? fixedTextSize(typeName) : 0;
    if (fixed > 0 && m_d.target() == Target::Sqlite && e.kind == Expr::Kind::String && e.text.size() < fixed)
        return QStringLiteral(" DEFAULT (%1 || %2)")
            .arg(sqlQuote(e.text), sqlQuote(QString(fixed - e.text.size(), QLatin1Char(' '))));
    const Scope empty;
    Value v = coerce(expr(e, empty), typeClassOf(typeName), typeName);
    // A date default of a column kept to the tick takes its form.
    if (v.type == TypeClass::Date && m_d.keepsTicks(typeName))
        v = withTicks(std::move(v), typeName);
    return QStringLiteral(" DEFAULT (%1)").arg(v.sql);
}

QString Generator::columnDefinition(const QString& table, const ColumnDef& c, const ColumnOptions& options)
{
    if (options.rowidKey) {
        QString key = m_d.identityColumn(quoteName(c.name), true, c.identitySeed, c.identityIncrement);
        // The key keeps its name, as scripts look it up (OBJECT_ID('PK_T')).
        if (!options.rowidKeyName.isEmpty())
            key.replace(QStringLiteral(" PRIMARY KEY"),
                        QStringLiteral(" CONSTRAINT %1 PRIMARY KEY").arg(quoteName(options.rowidKeyName)));
        return key;
    }
    const TypeClass type = typeClassOf(c.typeName);
    QString def = c.identity && !m_d.identityIsRowKey()
        ? m_d.identityColumn(quoteName(c.name), false, c.identitySeed, c.identityIncrement)
        : quoteName(c.name) + QLatin1Char(' ') + m_d.columnType(c.typeName);
    if (type == TypeClass::Text)
        def += QStringLiteral(" COLLATE ") + m_d.textCollation();
    // Primary key columns never take NULL, as on SQL Server.
    if (c.nullable == false || options.notNull)
        def += QStringLiteral(" NOT NULL");
    if (isRowversionType(c.typeName)) {
        // The server writes it on every insert (and every update, see the UPDATE).
        def += QStringLiteral(" DEFAULT (ss_rowversion())");
        return def;
    }
    const Expr* defaultExpr = c.defaultValue ? c.defaultValue.get() : options.tableDefault;
    const QString defaultName = c.defaultValue ? c.defaultName : options.tableDefaultName;
    if (defaultExpr) {
        if (!defaultName.isEmpty())
            def += QStringLiteral(" CONSTRAINT ") + quoteName(defaultName);
        if (options.literalDefault) {
            // ALTER TABLE ... ADD COLUMN takes only a plain literal.
            const QString literal = bareLiteral(*defaultExpr);
            if (literal.isEmpty() || (type == TypeClass::Date && defaultExpr->kind == Expr::Kind::String))
                throw SqlError{102, QStringLiteral("Incorrect syntax near 'DEFAULT'.")};
            def += QStringLiteral(" DEFAULT ") + literal;
        } else {
            def += defaultValue(*defaultExpr, c.typeName);
        }
    }
    if (options.key != ColumnOptions::Key::None) {
        if (!c.keyName.isEmpty())
            def += QStringLiteral(" CONSTRAINT ") + quoteName(c.keyName);
        def += options.key == ColumnOptions::Key::Primary ? QStringLiteral(" PRIMARY KEY") : QStringLiteral(" UNIQUE");
        if (c.primaryKey && options.key == ColumnOptions::Key::Unique)
            def += QStringLiteral(" /*ss_primary*/");
    }
    if (c.check) {
        Scope scope;
        Source self;
        self.alias = table;
        self.table = table;
        self.columns.push_back(columnOf(c, false));
        scope.sources.push_back(std::move(self));
        if (!c.checkName.isEmpty())
            def += QStringLiteral(" CONSTRAINT ") + quoteName(c.checkName);
        def += QStringLiteral(" CHECK (%1)").arg(checkCondition(*c.check, scope, true));
    }
    if (!c.references.isEmpty()) {
        if (!c.referenceName.isEmpty())
            def += QStringLiteral(" CONSTRAINT ") + quoteName(c.referenceName);
        def += QStringLiteral(" REFERENCES ") + quoteName(c.references);
        if (!c.referenceColumns.isEmpty())
            def += QStringLiteral(" (") + nameList(c.referenceColumns, m_d) + QLatin1Char(')');
        def += c.referenceActions;
    }
    const int size = m_d.checksTextSizes() ? textSizeOf(c.typeName) : 0;
    if (size > 0) {
        // SQL Server drops excess trailing blanks silently: they do not count.
        def += QStringLiteral(" CONSTRAINT %1 CHECK (length(rtrim(%2)) <= %3)")
                   .arg(quoteName(QStringLiteral("ZTSIZE_") + table + QLatin1Char('_') + c.name), quoteName(c.name))
                   .arg(size);
    }
    // A binary(n) / varbinary(n) value longer than n bytes is refused as a text too long is (8152).
    if (const int bytes = binarySizeOf(c.typeName); bytes > 0)
        def += QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
                   .arg(quoteName(QStringLiteral("ZTSIZE_") + table + QLatin1Char('_') + c.name),
                        m_d.fitsBytes(quoteName(c.name), bytes));
    return def;
}

QString Generator::computedColumn(const ColumnDef& c, const Scope& row, Column& described, bool persisted)
{
    if (holdsQuery(*c.computed))
        throw SqlError{
            1046, QStringLiteral("Subqueries are not allowed in this context. Only scalar expressions are allowed.")};
    // A column not PERSISTED on the file: its value's range is checked
    // where it is read (readChecked), not when the row is written.
    if (!c.persisted && m_d.target() == Target::Sqlite)
        uncheckedTop_ = c.computed.get();
    const Value raw = expr(*c.computed, row);
    uncheckedTop_ = nullptr;
    const Value v = checked(raw);
    // Its type is its value's: a column of the row keeps its declared one, a
    // decimal result SQL Server's precision and scale for it.
    QString type = v.column && !v.column->declaredType.isEmpty() ? v.column->declaredType
        : v.type == TypeClass::Real && storedNumberOf(v.castType).kind == StoredNumber::Kind::Decimal
        ? v.castType
        : declaredTypeFor(v.type);
    if (type.isEmpty())
        type = QStringLiteral("sql_variant");
    described.name = c.name;
    described.declaredType = type;
    described.type = typeClassOf(type);
    described.size = textSizeOf(type);
    described.notNull = c.nullable == false;
    described.computed = true;
    // SQLite works out a VIRTUAL column whenever a row is written too, so
    // the value it keeps leaves the check out.
    const QString base = type.section(QLatin1Char('('), 0, 0).trimmed().toLower();
    const Value::Check own = base == QLatin1String("int") ? Value::Check::Int
        : base == QLatin1String("bigint")                 ? Value::Check::BigInt
        : base == QLatin1String("smallint")               ? Value::Check::SmallInt
        : base == QLatin1String("tinyint")                ? Value::Check::TinyInt
                                                          : Value::Check::None;
    const bool onRead
        = !c.persisted && m_d.target() == Target::Sqlite && own != Value::Check::None && raw.pending == own;
    described.readChecked = onRead;
    return m_d.computedColumn(quoteName(c.name), type,
                              markedComputedValue(*c.computed, c.name, c.persisted, onRead ? raw.sql : v.sql),
                              persisted);
}

void Generator::requireNew(const QString& name) const
{
    if (findTable(name))
        throw SqlError{2714, QStringLiteral("There is already an object named '%1' in the database.").arg(name)};
}

void Generator::createTable(const CreateTable& ct, std::vector<Statement>& out)
{
    requireNew(ct.name);
    {
        QStringList constraintNames;
        for (const ColumnDef& c : ct.columns)
            constraintNames << c.keyName << c.checkName << c.defaultName << c.referenceName;
        for (const TableConstraint& k : ct.constraints)
            constraintNames << k.name;
        refuseTakenConstraintNames(constraintNames, ct.name, out);
    }
    const ColumnDef* identity = nullptr;
    for (const ColumnDef& c : ct.columns)
        if (c.identity && !identity && m_d.identityIsRowKey())
            identity = &c;
    QStringList keyColumns;
    QString keyName;
    for (const TableConstraint& k : ct.constraints)
        if (k.kind == TableConstraint::Kind::PrimaryKey) {
            keyColumns = k.columns;
            keyName = k.name;
        }
    for (const ColumnDef& c : ct.columns)
        if (c.primaryKey) {
            keyColumns = QStringList{c.name};
            keyName = c.keyName;
        }
    // With an identity column, that column is SQLite's row key; another
    // primary key becomes a unique constraint on NOT NULL columns.
    const bool identityIsKey
        = identity && keyColumns.size() == 1 && keyColumns[0].compare(identity->name, Qt::CaseInsensitive) == 0;

    QStringList defs;
    std::vector<Column> described;
    // A computed column reads the table's other columns, wherever declared.
    Scope row;
    Source rowSource;
    rowSource.alias = ct.name;
    rowSource.table = ct.name;
    for (const ColumnDef& c : ct.columns)
        if (!c.computed)
            rowSource.columns.push_back(columnOf(c, false));
    row.sources.push_back(std::move(rowSource));
    std::vector<Column> computedNames;
    for (const ColumnDef& c : ct.columns)
        if (c.computed) {
            Column named;
            named.name = c.name;
            named.computed = true;
            computedNames.push_back(std::move(named));
        }
    for (const ColumnDef& c : ct.columns) {
        if (c.computed) {
            refuseComputedInComputed(*c.computed, ct.name, computedNames);
            requireUniqueColumn(described, ct.name, c.name);
            Column computed;
            defs << computedColumn(c, row, computed, c.persisted);
            described.push_back(std::move(computed));
            continue;
        }
        ColumnOptions options;
        options.rowidKey = identity == &c;
        if (options.rowidKey && identityIsKey)
            options.rowidKeyName = keyName;
        options.notNull = keyColumns.contains(c.name, Qt::CaseInsensitive);
        if (c.primaryKey)
            options.key = identity ? ColumnOptions::Key::Unique : ColumnOptions::Key::Primary;
        else if (c.unique)
            options.key = ColumnOptions::Key::Unique;
        for (const TableConstraint& k : ct.constraints) {
            if (k.kind == TableConstraint::Kind::Default
                && k.columns.value(0).compare(c.name, Qt::CaseInsensitive) == 0) {
                options.tableDefault = k.check.get();
                options.tableDefaultName = k.name;
            }
        }
        requireUniqueColumn(described, ct.name, c.name);
        defs << columnDefinition(ct.name, c, options);
        described.push_back(columnOf(c, options.rowidKey));
        // As the catalogue will read it back: the rest of the batch orders and
        // indexes a column that is never NULL as it will later ones.
        described.back().notNull = c.nullable == false || options.notNull;
    }
    Scope self;
    Source src;
    src.alias = ct.name;
    src.table = ct.name;
    src.columns = described;
    self.sources.push_back(src);
    for (const TableConstraint& k : ct.constraints) {
        QString head
            = k.name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteName(k.name) + QLatin1Char(' ');
        switch (k.kind) {
        case TableConstraint::Kind::PrimaryKey:
            if (identityIsKey)
                break;
            // Beside SQLite's row key it is a UNIQUE marked as the primary key
            // (platform/sqlite/StoredConstraints.cpp reads the mark).
            defs << head + (identity ? QStringLiteral("UNIQUE /*ss_primary*/(") : QStringLiteral("PRIMARY KEY ("))
                    + nameList(k.columns, m_d) + QLatin1Char(')');
            break;
        case TableConstraint::Kind::Unique:
            defs << head + QStringLiteral("UNIQUE (") + nameList(k.columns, m_d) + QLatin1Char(')');
            break;
        case TableConstraint::Kind::Check:
            defs << head + QStringLiteral("CHECK (%1)").arg(checkCondition(*k.check, self));
            break;
        case TableConstraint::Kind::ForeignKey: {
            QString fk = head
                + QStringLiteral("FOREIGN KEY (%1) REFERENCES %2")
                      .arg(nameList(k.columns, m_d), quoteName(k.references));
            if (!k.referenceColumns.isEmpty())
                fk += QStringLiteral(" (") + nameList(k.referenceColumns, m_d) + QLatin1Char(')');
            defs << fk + k.referenceActions;
            break;
        }
        case TableConstraint::Kind::Default: break;
        }
    }
    const bool temp = ct.name.startsWith(QLatin1Char('#'));
    out.push_back(makeStatement(Statement::Kind::Ddl,
                                (temp ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE "))
                                    + quoteName(ct.name) + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
                                    + QLatin1Char(')'),
                                ct.name));
    for (const ColumnDef& c : ct.columns)
        if (!c.computed)
            keepDeclaredType(ct.name, c, out);
    QList<QPair<QString, QString>> defaultNames;
    for (const ColumnDef& c : ct.columns)
        if (c.defaultValue && !c.defaultName.isEmpty())
            defaultNames.append({c.name, c.defaultName});
    for (const TableConstraint& k : ct.constraints)
        if (k.kind == TableConstraint::Kind::Default && !k.name.isEmpty())
            defaultNames.append({k.columns.value(0), k.name});
    keepDefaultNames(ct.name, defaultNames, true, out);
    QStringList names{ct.name};
    for (const ColumnDef& c : ct.columns)
        names << c.name << c.keyName << c.checkName << c.defaultName << c.referenceName;
    for (const TableConstraint& k : ct.constraints)
        names << k.name;
    keepLongNames(names, ct.name, out);
    remember(ct.name, described, false);
}

void Generator::createView(const CreateView& cv, std::vector<Statement>& out)
{
    const Table* existing = findTable(cv.name);
    if (cv.mustExist && !(existing && existing->isView))
        throw SqlError{208, QStringLiteral("Invalid object name '%1'.").arg(cv.name)};
    if (!cv.replace || !existing)
        requireNew(cv.name);
    else if (!existing->isView)
        throw SqlError{2714, QStringLiteral("There is already an object named '%1' in the database.").arg(cv.name)};
    std::vector<Column> columns;
    viewRecursion_ = true;
    QString query;
    try {
        query = select(*cv.select, nullptr, &columns);
    } catch (...) {
        viewRecursion_ = false;
        throw;
    }
    viewRecursion_ = false;
    // CREATE OR ALTER / ALTER VIEW: the view already there gives way to the
    // new one; the views that read it stay, as on SQL Server. SQLite lets it
    // be dropped under them and made again. PostgreSQL replaces a view in
    // place when the new one keeps its columns (names and types, in order,
    // new ones after them); else it drops none that others read: a function
    // of the database makes them again around the new one (ss_replace_view).
    const bool replacing = cv.replace && existing;
    bool keepsColumns = replacing && columns.size() >= existing->columns.size();
    for (std::size_t i = 0; keepsColumns && i < existing->columns.size(); ++i)
        keepsColumns = columns[i].name == existing->columns[i].name
            && columns[i].declaredType.compare(existing->columns[i].declaredType, Qt::CaseInsensitive) == 0;
    const bool inPlace = keepsColumns && m_d.target() == Target::Postgres;
    // Taken before the view made earlier in the batch is forgotten with its name.
    const QString storedName = replacing ? existing->name : cv.name;
    // The file keeps the columns' types beside the view (Names.h: viewTypesNote).
    QStringList types;
    for (const Column& c : columns)
        types << c.declaredType;
    const QString note = m_d.target() == Target::Sqlite ? viewTypesNote(types) : QString();
    const QString made = (inPlace ? QStringLiteral("CREATE OR REPLACE VIEW ") : QStringLiteral("CREATE VIEW "))
        + quoteName(storedName) + note + QStringLiteral(" AS ") + query;
    if (replacing && !inPlace && m_d.target() == Target::Postgres) {
        out.push_back(makeStatement(
            Statement::Kind::Ddl,
            QStringLiteral("CALL ss_replace_view(%1, %2)").arg(sqlQuote(quoteName(storedName)), sqlQuote(made)),
            cv.name));
        m_created.remove(cv.name.toUpper());
    } else {
        if (replacing && !inPlace) {
            out.push_back(
                makeStatement(Statement::Kind::Ddl, QStringLiteral("DROP VIEW ") + quoteName(storedName), cv.name));
            m_created.remove(cv.name.toUpper());
        }
        out.push_back(makeStatement(Statement::Kind::Ddl, made, cv.name));
    }
    for (const Column& c : columns)
        if (const QString keep = m_d.keepViewColumnType(quoteName(storedName), quoteName(c.name), c.declaredType);
            !keep.isEmpty())
            out.push_back(makeStatement(Statement::Kind::Ddl, keep, cv.name));
    QStringList names{cv.name};
    for (const Column& c : columns)
        names << c.name;
    keepLongNames(names, cv.name, out);
    remember(cv.name, columns, true);

    // A view over one table takes inserts, updates and deletes, as on SQL
    // Server (on PostgreSQL by itself).
    if (!m_d.viewsNeedTriggers())
        return;
    const Select& s = *cv.select;
    if (s.from.size() != 1 || s.from[0]->kind != TableRef::Kind::Named || !s.unions.empty() || !s.groupBy.empty()
        || s.distinct || s.top || s.having)
        return;
    const Table* base = findTable(s.from[0]->name);
    if (!base)
        return;
    QStringList viewCols, baseCols;
    QString keyView, keyBase;
    auto add = [&](const QString& viewName, const QString& baseName) {
        for (const Column& c : base->columns) {
            if (c.name.compare(baseName, Qt::CaseInsensitive) != 0)
                continue;
            viewCols << viewName;
            baseCols << c.name;
            if (isIdentity(c)) {
                keyView = viewName;
                keyBase = c.name;
            }
        }
    };
    for (const SelectItem& item : s.items) {
        const Expr& e = *item.expr;
        if (e.kind == Expr::Kind::Star) {
            for (const Column& c : base->columns)
                add(c.name, c.name);
        } else if (e.kind == Expr::Kind::Column) {
            add(item.alias.isEmpty() ? e.text : item.alias, e.text);
        }
    }
    if (viewCols.isEmpty())
        return;
    const QString view = quoteName(cv.name), table = quoteName(base->name);
    QStringList news, sets, match;
    for (int i = 0; i < viewCols.size(); ++i) {
        news << QStringLiteral("NEW.") + quoteName(viewCols[i]);
        sets << quoteName(baseCols[i]) + QStringLiteral(" = NEW.") + quoteName(viewCols[i]);
        if (keyBase.isEmpty())
            match << quoteName(baseCols[i]) + QStringLiteral(" IS OLD.") + quoteName(viewCols[i]);
    }
    if (!keyBase.isEmpty())
        match << quoteName(keyBase) + QStringLiteral(" = OLD.") + quoteName(keyView);
    const QString where = match.join(QStringLiteral(" AND "));
    out.push_back(makeStatement(
        Statement::Kind::Ddl,
        QStringLiteral("CREATE TRIGGER %1 INSTEAD OF INSERT ON %2 BEGIN INSERT INTO %3 (%4) VALUES (%5); END")
            .arg(quoteName(QStringLiteral("ZTINS_") + cv.name), view, table, nameList(baseCols, m_d),
                 news.join(QStringLiteral(", "))),
        cv.name));
    out.push_back(makeStatement(
        Statement::Kind::Ddl,
        QStringLiteral("CREATE TRIGGER %1 INSTEAD OF UPDATE ON %2 BEGIN UPDATE %3 SET %4 WHERE %5; END")
            .arg(quoteName(QStringLiteral("ZTUPD_") + cv.name), view, table, sets.join(QStringLiteral(", ")), where),
        cv.name));
    out.push_back(
        makeStatement(Statement::Kind::Ddl,
                      QStringLiteral("CREATE TRIGGER %1 INSTEAD OF DELETE ON %2 BEGIN DELETE FROM %3 WHERE %4; END")
                          .arg(quoteName(QStringLiteral("ZTDEL_") + cv.name), view, table, where),
                      cv.name));
}

void Generator::createIndex(const CreateIndex& ix, std::vector<Statement>& out)
{
    // A name inside a DO block of the server: in hexadecimal digits, so that
    // no name ends the block's $zt$ quoting.
    const auto blockText = [](const QString& text) {
        return QStringLiteral("convert_from(decode('%1', 'hex'), 'UTF8')")
            .arg(QString::fromLatin1(text.toUtf8().toHex()));
    };
    if (!ix.table.startsWith(QLatin1Char('#')) && !findTable(ix.table))
        throw SqlError{1088,
                       QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have "
                                      "permissions.")
                           .arg(ix.table)};
    // Each column in the order ORDER BY writes for it, so the index serves it.
    const Table* table = findTable(ix.table);
    const auto neverNull = [&](const QString& name) {
        if (table)
            for (const Column& c : table->columns)
                if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                    return c.notNull;
        return false;
    };
    QStringList cols;
    for (int i = 0; i < ix.columns.size(); ++i)
        cols << orderTerm(quoteName(ix.columns[i]), ix.descending[size_t(i)], neverNull(ix.columns[i]));
    // A clustered columnstore index is kept as an index that holds no row,
    // so that the catalogue shows it and DROP INDEX finds it.
    if (ix.columnstore == 2 && table && !table->columns.empty())
        cols << quoteName(table->columns.front().name);
    // A filtered index holds, and keeps unique, only the rows its condition takes.
    QString filter;
    if (ix.filter) {
        Scope self;
        Source src;
        src.alias = src.table = ix.table;
        if (table)
            src.columns = table->columns;
        self.sources.push_back(src);
        filter = QStringLiteral(" WHERE ") + condition(*ix.filter, self);
    }
    if (ix.columnstore == 2)
        filter = QStringLiteral(" WHERE 1 = 0");
    // The kind SQL Server shows in sys.indexes (CatalogViews.cpp reads it).
    const QString kind = ix.columnstore == 0 ? QString()
        : ix.columnstore == 1                ? QStringLiteral("ss_columnstore:6")
                                             : QStringLiteral("ss_columnstore:5");
    const auto create = [&](const QString& name) {
        return QStringLiteral("CREATE %1INDEX %2 ON %3 %6(%4)%5")
            .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(name), quoteName(ix.table),
                 cols.join(QStringLiteral(", ")), filter,
                 kind.isEmpty() || m_d.target() == Target::Postgres ? QString() : QStringLiteral("/*%1*/").arg(kind));
    };
    // On the server a unique index always takes its scoped name, so that a
    // duplicate row it refuses says which table and index it is (SQL
    // Server's 2601, where a constraint's is 2627).
    const QString stored = create(storedIndexName(ix.table, ix.name));
    const bool scoped = ix.unique && m_d.target() == Target::Postgres;
    out.push_back(makeStatement(Statement::Kind::Ddl,
                                scopedIndex(ix.name, ix.table, scoped ? stored : create(ix.name), stored), ix.table));
    if (!kind.isEmpty() && m_d.target() == Target::Postgres)
        out.push_back(makeStatement(
            Statement::Kind::Ddl,
            QStringLiteral(
                "DO $zt$DECLARE found text; BEGIN SELECT c.relname INTO found FROM pg_index i JOIN pg_class c "
                "ON c.oid = i.indexrelid JOIN pg_class t ON t.oid = i.indrelid WHERE c.relname IN (%1, %2) "
                "AND lower(t.relname) = lower(%3) AND pg_table_is_visible(c.oid) LIMIT 1; EXECUTE "
                "format('COMMENT ON INDEX %I IS %L', found, %4); END$zt$")
                .arg(blockText(postgresStoredName(ix.name)),
                     blockText(postgresStoredName(storedIndexName(ix.table, ix.name))),
                     blockText(postgresStoredName(ix.table)), sqlQuote(kind)),
            ix.table));
    keepLongNames({ix.name, storedIndexName(ix.table, ix.name)}, ix.table, out);
}

void Generator::drop(const Drop& d, bool ifExists, std::vector<Statement>& out)
{
    if (d.what == QLatin1String("FUNCTION")) {
        // User-defined functions are not kept by this database: there is never one to drop.
        if (!ifExists)
            throw SqlError{3701,
                           QStringLiteral("Cannot drop the function '%1', because it does not exist or you do not have "
                                          "permission.")
                               .arg(d.names.value(0))};
        out.push_back(makeStatement(Statement::Kind::NoOp, {}));
        return;
    }
    for (const QString& name : d.names) {
        if (!ifExists && d.types && !findTable(name))
            throw SqlError{218,
                           QStringLiteral("Cannot find the type '%1', because it does not exist or you do not "
                                          "have permission.")
                               .arg(name.mid(aliasTypeTableName(QString()).size()))};
        if (d.types)
            refuseDropOfUsedType(name);
        if (!ifExists && d.what != QLatin1String("INDEX") && !name.startsWith(QLatin1Char('#')) && !findTable(name)) {
            throw SqlError{3701,
                           QStringLiteral("Cannot drop the %1 '%2', because it does not exist or you do not have "
                                          "permission.")
                               .arg(d.what.toLower(), name)};
        }
        const QString dropText = QStringLiteral("DROP %1 %2%3")
                                     .arg(d.what, ifExists ? QStringLiteral("IF EXISTS ") : QString(), quoteName(name));
        const QString indexTable = d.what == QLatin1String("INDEX") ? d.tables.value(d.names.indexOf(name)) : QString();
        if (d.what == QLatin1String("INDEX"))
            out.push_back(makeStatement(Statement::Kind::Ddl, droppedIndex(name, indexTable, dropText), indexTable));
        else
            out.push_back(makeStatement(Statement::Kind::Ddl, dropText, name));
        m_created.remove(name.toUpper());
        if (d.what != QLatin1String("INDEX"))
            m_dropped.insert(name.toUpper());
    }
}

void Generator::requireTable(const QString& name) const
{
    if (!name.startsWith(QLatin1Char('#')) && !findTable(name))
        throw SqlError{4902,
                       QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have "
                                      "permissions.")
                           .arg(name)};
}

void Generator::alterAdd(const AlterAdd& a, std::vector<Statement>& out)
{
    requireTable(a.table);
    {
        // The file's ALTER TABLE checks the names of the constraints it
        // writes into the table's definition itself.
        QStringList constraintNames;
        for (const ColumnDef& c : a.columns)
            constraintNames << c.keyName << c.checkName << c.defaultName << c.referenceName;
        for (const TableConstraint& k : a.constraints)
            if (m_d.target() == Target::Postgres || k.kind == TableConstraint::Kind::PrimaryKey
                || k.kind == TableConstraint::Kind::Unique)
                constraintNames << k.name;
        refuseTakenConstraintNames(constraintNames, a.table, out);
    }
    const Table* known = findTable(a.table);
    std::vector<Column> columns;
    if (known)
        columns = known->columns;
    for (const ColumnDef& c : a.columns) {
        requireUniqueColumn(columns, a.table, c.name);
        if (c.computed) {
            addComputedColumn(a.table, c, columns, out);
            continue;
        }
        ColumnOptions options;
        options.literalDefault = true;
        const QString def = columnDefinition(a.table, c, options);
        out.push_back(makeStatement(Statement::Kind::Ddl,
                                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteName(a.table), def),
                                    a.table));
        keepDeclaredType(a.table, c, out);
        if (c.defaultValue && !c.defaultName.isEmpty())
            keepDefaultNames(a.table, {{c.name, c.defaultName}}, false, out);
        if (c.defaultValue && c.nullable != false) {
            // SQL Server leaves existing rows NULL in a new nullable column;
            // SQLite would show them the default.
            // Part of the definition: no count of rows is said for it.
            out.push_back(makeStatement(
                Statement::Kind::Ddl,
                QStringLiteral("UPDATE %1 SET %2 = NULL").arg(quoteName(a.table), quoteName(c.name)), a.table));
        }
        columns.push_back(columnOf(c, false));
    }
    for (const TableConstraint& k : a.constraints) {
        if (k.kind == TableConstraint::Kind::PrimaryKey || k.kind == TableConstraint::Kind::Unique) {
            const QString name = k.name.isEmpty()
                ? QStringLiteral("UQ_") + a.table + QLatin1Char('_') + k.columns.join(QLatin1Char('_'))
                : k.name;
            const bool primary = k.kind == TableConstraint::Kind::PrimaryKey;
            if (m_d.target() == Target::Postgres) {
                out.push_back(makeStatement(Statement::Kind::Ddl,
                                            QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3 (%4)")
                                                .arg(quoteName(a.table), quoteName(name),
                                                     primary ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE"),
                                                     nameList(k.columns, m_d)),
                                            a.table));
                continue;
            }
            // SQLite adds no key to a table: a unique index stands for it,
            // marked with the kind of key it is (platform/sqlite reads the
            // mark for the catalogue and for a duplicate row's error).
            out.push_back(
                makeStatement(Statement::Kind::Ddl,
                              QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 %3(%4)")
                                  .arg(quoteName(name), quoteName(a.table),
                                       primary ? QStringLiteral("/*ss_key:PK*/") : QStringLiteral("/*ss_key:UQ*/"),
                                       nameList(k.columns, m_d)),
                              a.table));
        } else if (m_d.target() == Target::Postgres && k.kind != TableConstraint::Kind::Default) {
            out.push_back(makeStatement(Statement::Kind::Ddl, addConstraint(a, k), a.table));
        } else if (m_d.target() == Target::Postgres) {
            QString typeName;
            for (const Column& c : columns)
                if (c.name.compare(k.columns.value(0), Qt::CaseInsensitive) == 0)
                    typeName = c.declaredType;
            // A column takes one default: a second one is refused (1781), not put in its place.
            out.push_back(makeStatement(
                Statement::Kind::Ddl,
                QStringLiteral("DO $zt$BEGIN IF EXISTS (SELECT 1 FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = "
                               "d.adrelid AND a.attnum = d.adnum WHERE d.adrelid = %1::regclass AND lower(a.attname) = "
                               "lower(%2)) THEN RAISE EXCEPTION 'Column already has a DEFAULT bound to it.' USING "
                               "ERRCODE = 'ZS781'; END IF; END$zt$")
                    .arg(sqlQuote(quoteName(a.table)), sqlQuote(k.columns.value(0))),
                a.table));
            out.push_back(makeStatement(Statement::Kind::Ddl,
                                        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET")
                                                .arg(quoteName(a.table), quoteName(k.columns.value(0)))
                                            + defaultValue(*k.check, typeName),
                                        a.table));
            keepDefaultNames(a.table, {{k.columns.value(0), k.name}}, false, out);
        } else {
            addConstraintToStoredTable(a, k, columns, out);
        }
    }
    QStringList names;
    for (const ColumnDef& c : a.columns)
        names << c.name << c.keyName << c.checkName << c.defaultName << c.referenceName;
    for (const TableConstraint& k : a.constraints)
        names << k.name;
    keepLongNames(names, a.table, out);
    if (known || m_created.contains(a.table.toUpper()))
        remember(a.table, columns, known && known->isView);
}

void Generator::addComputedColumn(const QString& table, const ColumnDef& c, std::vector<Column>& columns,
                                  std::vector<Statement>& out)
{
    // The value reads the row's columns, as in CREATE TABLE.
    refuseComputedInComputed(*c.computed, table, columns);
    Scope row;
    Source rowSource;
    rowSource.alias = table;
    rowSource.table = table;
    rowSource.columns = columns;
    // A temporary table made by another batch may be missing from the
    // catalogue: its columns are not checked here, the engine checks them.
    rowSource.known = findTable(table) != nullptr;
    row.sources.push_back(std::move(rowSource));
    Column described;
    // SQLite adds no stored generated column to a table: a PERSISTED one is
    // computed on reading instead, with the same value.
    const QString def = computedColumn(c, row, described, c.persisted && m_d.addsStoredComputedColumns());
    out.push_back(makeStatement(Statement::Kind::Ddl,
                                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteName(table), def), table));
    columns.push_back(std::move(described));
}

QString Generator::addConstraint(const AlterAdd& a, const TableConstraint& k)
{
    QString sql = QStringLiteral("ALTER TABLE %1 ADD ").arg(quoteName(a.table));
    if (!k.name.isEmpty())
        sql += QStringLiteral("CONSTRAINT ") + quoteName(k.name) + QLatin1Char(' ');
    if (k.kind == TableConstraint::Kind::ForeignKey) {
        sql += QStringLiteral("FOREIGN KEY (%1) REFERENCES %2").arg(nameList(k.columns, m_d), quoteName(k.references));
        if (!k.referenceColumns.isEmpty())
            sql += QStringLiteral(" (") + nameList(k.referenceColumns, m_d) + QLatin1Char(')');
        sql += k.referenceActions;
    } else {
        const Table* t = findTable(a.table);
        Scope self;
        Source src;
        src.alias = src.table = a.table;
        if (t)
            src.columns = t->columns;
        self.sources.push_back(src);
        sql += QStringLiteral("CHECK (%1)").arg(checkCondition(*k.check, self));
    }
    // WITH NOCHECK leaves the rows already there unchecked.
    if (a.nocheck)
        sql += QStringLiteral(" NOT VALID");
    return sql;
}

void Generator::identityInsert(const QString& table, bool on, std::vector<Statement>& out)
{
    const Table* t = findTable(table);
    if (!t || t->isView)
        throw SqlError{1088,
                       QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have "
                                      "permissions.")
                           .arg(table)};
    const Column* identity = nullptr;
    for (const Column& c : t->columns)
        if (isIdentity(c))
            identity = &c;
    if (!identity)
        throw SqlError{
            8106,
            QStringLiteral("Table '%1' does not have the identity property. Cannot perform SET operation.").arg(table)};
    if (on || m_d.target() != Target::Postgres) {
        // The embedded engine's identity follows the largest value by itself.
        out.push_back(makeStatement(Statement::Kind::NoOp, {}, t->name));
        return;
    }
    // As on SQL Server, a value stored past the last one made (above it for
    // a positive increment, below it for a negative one) becomes the last
    // one, and the next follows it by the increment.
    const QString quotedTable = quoteName(t->name);
    const QString column = quoteName(identity->name);
    out.push_back(makeStatement(
        Statement::Kind::Other,
        QStringLiteral("DO $zt$DECLARE s regclass := pg_get_serial_sequence(%1, %2)::regclass; i bigint; m bigint; l "
                       "bigint; BEGIN SELECT seqincrement INTO i FROM pg_sequence WHERE seqrelid = s; l := "
                       "pg_sequence_last_value(s); IF i > 0 THEN SELECT max(%3) INTO m FROM %4; ELSE SELECT min(%3) "
                       "INTO m FROM %4; END IF; IF m IS NOT NULL AND (l IS NULL OR (i > 0 AND m > l) OR (i < 0 AND "
                       "m < l)) THEN PERFORM setval(s, m, true); END IF; END$zt$")
            .arg(sqlQuote(quotedTable), sqlQuote(identity->name), column, quotedTable),
        t->name));
}

void Generator::alterDrop(const AlterDrop& a, std::vector<Statement>& out)
{
    requireTable(a.table);
    for (const QString& c : a.columns)
        out.push_back(makeStatement(
            Statement::Kind::Ddl, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(a.table), quoteName(c)),
            a.table));
    for (const QString& k : a.constraints) {
        requireConstraint(a.table, k, out);
        out.push_back(
            makeStatement(Statement::Kind::Ddl, m_d.dropConstraint(quoteName(a.table), quoteName(k)), a.table));
        if (m_d.target() == Target::Postgres)
            dropServerDefault(a.table, k, out);
        if (m_d.target() == Target::Sqlite)
            dropStoredConstraint(a.table, k, out);
        if (m_d.target() == Target::Sqlite)
            dropUnnamedStoredDefault(a.table, k, out);
        else if (findTable(QStringLiteral("zelto_nocheck")))
            // One NOCHECK switched off is kept aside: it goes from there, so
            // that CHECK CONSTRAINT never brings it back.
            out.push_back(makeStatement(Statement::Kind::Ddl,
                                        QStringLiteral("DELETE FROM zelto_nocheck WHERE table_name = %1 AND "
                                                       "lower(constraint_name) = %2")
                                            .arg(sqlQuote(a.table.toLower()), sqlQuote(k.toLower())),
                                        a.table));
    }
}

} // namespace tsql
