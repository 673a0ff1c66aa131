#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

namespace tsql {

using namespace ast;

namespace {

QString joinWhere(const QString& where, const QString& guard)
{
    if (where.isEmpty())
        return guard.isEmpty() ? QString() : QStringLiteral(" WHERE ") + guard;
    if (guard.isEmpty())
        return QStringLiteral(" WHERE ") + where;
    return QStringLiteral(" WHERE (%1) AND %2").arg(where, guard);
}

const Column* findColumn(const Source& src, const QString& name)
{
    if (!src.known)
        return nullptr;
    for (const Column& c : src.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    throw SqlError{207, QStringLiteral("Invalid column name '%1'.").arg(name)};
}

// The FROM source an UPDATE or DELETE names as its target, by alias first.
int targetIndex(const Scope& scope, const QString& target)
{
    for (size_t i = 0; i < scope.sources.size(); ++i)
        if (scope.sources[i].alias.compare(target, Qt::CaseInsensitive) == 0)
            return int(i);
    for (size_t i = 0; i < scope.sources.size(); ++i)
        if (scope.sources[i].table.compare(target, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Whether the output columns of a query are all known (a * over a table not
// yet described is not).
bool producesKnownColumns(const Select& s)
{
    for (const SelectItem& item : s.items)
        if (item.expr->kind == Expr::Kind::Star)
            return false;
    return true;
}

bool isSystemCatalog(const QString& name)
{
    static const QStringList names
        = {QStringLiteral("sysobjects"), QStringLiteral("objects"),    QStringLiteral("tables"),
           QStringLiteral("views"),      QStringLiteral("syscolumns"), QStringLiteral("columns"),
           QStringLiteral("sysindexes"), QStringLiteral("indexes")};
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

void Generator::insert(const Insert& ins, const QString& guard, std::vector<Statement>& out)
{
    const Source src = sourceFor(ins.table, {});
    std::vector<Column> targets;
    if (!ins.columns.isEmpty()) {
        for (const QString& name : ins.columns) {
            if (const Column* c = findColumn(src, name))
                targets.push_back(*c);
            else
                targets.push_back(Column{name, {}, TypeClass::Other, 0, false});
        }
    } else {
        for (const Column& c : src.columns)
            if (!isIdentity(c))
                targets.push_back(c);
    }
    // An identity the engine cannot count by itself (the file's row key
    // counts from 1 by 1): each row left to it takes its next value here.
    QString identityNext;
    if (m_d.target() == Target::Sqlite) {
        for (const Column& c : src.columns) {
            if (!isIdentity(c) || (c.identitySeed == 1 && c.identityIncrement == 1))
                continue;
            bool given = false;
            for (const Column& t : targets)
                given = given || t.name.compare(c.name, Qt::CaseInsensitive) == 0;
            if (!given) {
                identityNext = QStringLiteral("ss_identity_next(") + sqlQuote(src.table) + QStringLiteral(", ")
                    + sqlQuote(c.name) + QStringLiteral(", ") + QString::number(c.identitySeed) + QStringLiteral(", ")
                    + QString::number(c.identityIncrement) + QLatin1Char(')');
                if (ins.defaultValues)
                    targets.clear(); // the other columns take their defaults
                targets.push_back(c);
            }
        }
    }
    if (ins.defaultValues && identityNext.isEmpty())
        targets.clear(); // every column takes its default
    QString sql = QStringLiteral("INSERT INTO ") + quoteName(src.table);
    if (!targets.empty()) {
        QStringList names;
        for (const Column& c : targets)
            names << quoteName(c.name);
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    const Scope empty;
    if (ins.defaultValues) {
        if (!guard.isEmpty())
            throw SqlError{102, QStringLiteral("Incorrect syntax near 'DEFAULT'.")};
        sql += identityNext.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                      : QStringLiteral(" VALUES (") + identityNext + QLatin1Char(')');
    } else if (ins.select) {
        std::vector<Column> produced;
        std::vector<Column> given = targets;
        if (!identityNext.isEmpty())
            given.pop_back();
        QString query = select(*ins.select, nullptr, &produced, src.known ? &given : nullptr);
        if (src.known && producesKnownColumns(*ins.select) && produced.size() != given.size()) {
            if (produced.size() < given.size())
                throw SqlError{
                    120,
                    QStringLiteral("The select list for the INSERT statement contains fewer items than the "
                                   "insert list. The number of SELECT values must match the number of INSERT "
                                   "columns.")};
            throw SqlError{121,
                           QStringLiteral("The select list for the INSERT statement contains more items than the "
                                          "insert list. The number of SELECT values must match the number of INSERT "
                                          "columns.")};
        }
        if (!identityNext.isEmpty()) {
            // The next value taken once, before any row is written; each
            // row after the first one increment further.
            query = QStringLiteral("SELECT zt_q.*, (SELECT ") + identityNext
                + QStringLiteral(") + (row_number() OVER () - 1) * ")
                + QString::number(targets.back().identityIncrement) + QStringLiteral(" FROM (") + query
                + QStringLiteral(") AS zt_q");
        }
        if (m_rowLimit > 0)
            sql += QStringLiteral(" SELECT * FROM (%1) AS zt_rows%2 LIMIT %3")
                       .arg(query, guard.isEmpty() ? QString() : QStringLiteral(" WHERE ") + guard)
                       .arg(m_rowLimit);
        else
            sql += guard.isEmpty() ? QLatin1Char(' ') + query
                                   : QStringLiteral(" SELECT * FROM (%1) AS zt_rows WHERE %2").arg(query, guard);
    } else {
        // DEFAULT in a row: the column's default, NULL where it has none.
        // PostgreSQL takes the word as it stands; on the file the column is
        // left out of that row, and rows that leave out other columns are
        // inserts of their own.
        const bool leaveOut = m_d.target() == Target::Sqlite;
        bool anyDefault = false;  // a DEFAULT left to the engine
        bool defaultWord = false; // any DEFAULT
        std::vector<QStringList> rowValues;
        std::vector<QStringList> rowNames;
        for (const std::vector<ExprPtr>& row : ins.rows) {
            const std::size_t expected = targets.size() - (identityNext.isEmpty() ? 0 : 1);
            if (src.known && row.size() != expected) {
                if (row.size() > expected)
                    throw SqlError{110,
                                   QStringLiteral("There are fewer columns in the INSERT statement than values "
                                                  "specified in the VALUES clause. The number of values in the VALUES "
                                                  "clause must match the number of columns specified in the INSERT "
                                                  "statement.")};
                throw SqlError{109,
                               QStringLiteral("There are more columns in the INSERT statement than values specified "
                                              "in the VALUES clause. The number of values in the VALUES clause must "
                                              "match the number of columns specified in the INSERT statement.")};
            }
            QStringList values;
            QStringList names;
            for (size_t i = 0; i < row.size(); ++i) {
                if (!row[i]) {
                    if (i < targets.size() && isIdentity(targets[i]))
                        throw SqlError{339,
                                       QStringLiteral("DEFAULT or NULL are not allowed as explicit identity values.")};
                    defaultWord = true;
                    if (leaveOut && i < targets.size() && targets[i].defaultKnown) {
                        // The file's own default written in its place: the
                        // rows stay one statement.
                        values << (targets[i].defaultSql.isEmpty()
                                       ? QStringLiteral("NULL")
                                       : QLatin1Char('(') + targets[i].defaultSql + QLatin1Char(')'));
                        names << quoteName(targets[i].name);
                        continue;
                    }
                    anyDefault = true;
                    if (!leaveOut)
                        values << QStringLiteral("DEFAULT");
                    continue;
                }
                Value v = expr(*row[i], empty);
                if (i < targets.size())
                    v = fitted(coerce(v, targets[i].type, targets[i].declaredType), targets[i]);
                values << v.sql;
                if (i < targets.size())
                    names << quoteName(targets[i].name);
            }
            if (!identityNext.isEmpty()) {
                values << identityNext;
                names << quoteName(targets.back().name);
            }
            rowValues.push_back(values);
            rowNames.push_back(names);
        }
        if (defaultWord && !guard.isEmpty())
            throw SqlError{156, QStringLiteral("Incorrect syntax near the keyword 'DEFAULT'.")};
        if (anyDefault && leaveOut) {
            const QString head = QStringLiteral("INSERT INTO ") + quoteName(src.table);
            for (std::size_t r = 0; r < rowValues.size();) {
                std::size_t end = r + 1;
                while (end < rowValues.size() && rowNames[end] == rowNames[r])
                    ++end;
                QString one = head;
                if (rowNames[r].isEmpty()) {
                    one += QStringLiteral(" DEFAULT VALUES");
                } else {
                    QStringList group;
                    for (std::size_t k = r; k < end; ++k)
                        group << rowValues[k].join(QStringLiteral(", "));
                    one += QStringLiteral(" (") + rowNames[r].join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + group.join(QStringLiteral("), (")) + QLatin1Char(')');
                }
                out.push_back(makeStatement(Statement::Kind::Change, one, ins.table));
                r = end;
            }
            return;
        }
        QStringList rows;
        for (const QStringList& values : rowValues)
            rows << values.join(QStringLiteral(", "));
        if (guard.isEmpty()) {
            sql += QStringLiteral(" VALUES (") + rows.join(QStringLiteral("), (")) + QLatin1Char(')');
        } else {
            QStringList selects;
            for (const QString& r : rows)
                selects << QStringLiteral("SELECT ") + r;
            sql += QStringLiteral(" SELECT * FROM (%1) AS zt_rows WHERE %2")
                       .arg(selects.join(QStringLiteral(" UNION ALL ")), guard);
        }
    }
    out.push_back(makeStatement(Statement::Kind::Change, sql, ins.table));
}

bool Generator::updateThroughCommonTable(const Update& up, const QString& guard, std::vector<Statement>& out)
{
    const CommonTableDef* cte = up.from.empty() ? findCommonTable(up.target) : nullptr;
    if (!cte || cte->baseTable.isEmpty())
        return false;
    if (m_rowLimit > 0)
        refuseUnderRowLimit();
    const Table* base = findTable(cte->baseTable);
    Scope scope;
    TableRef ref;
    ref.name = up.target;
    const QString from = commonTableRef(ref, *cte, scope);
    const QString alias = scope.sources[0].alias;
    QStringList picked{quoteName(alias) + QStringLiteral(".zt_rowid AS zt_rowid")}, assignments;
    for (const Assignment& a : up.sets) {
        qsizetype i = 0;
        while (i < qsizetype(cte->columns.size())
               && cte->columns[size_t(i)].name.compare(a.column, Qt::CaseInsensitive))
            ++i;
        if (i == qsizetype(cte->columns.size()))
            throw SqlError{207, QStringLiteral("Invalid column name '%1'.").arg(a.column)};
        const QString baseColumn = cte->baseColumns.value(i);
        if (baseColumn.isEmpty())
            throw SqlError{4406,
                           QStringLiteral("Update or insert of view or function '%1' failed because it contains a "
                                          "derived or constant field.")
                               .arg(up.target)};
        Value v = expr(*a.value, scope);
        for (const Column& c : base ? base->columns : std::vector<Column>{})
            if (c.name.compare(baseColumn, Qt::CaseInsensitive) == 0)
                v = fitted(coerce(v, c.type, c.declaredType), c);
        const QString n = QString::number(assignments.size());
        picked << v.sql + QStringLiteral(" AS zt_v") + n;
        assignments << quoteName(baseColumn) + QStringLiteral(" = zt_src.zt_v") + n;
    }
    const QString where = up.where ? whereCondition(*up.where, scope) : QString();
    QString sql
        = QStringLiteral("UPDATE %1 SET %2 FROM (SELECT %3 FROM %4%5) AS zt_src WHERE %1.%6 = zt_src.zt_rowid")
              .arg(quoteName(cte->baseTable), assignments.join(QStringLiteral(", ")), picked.join(QStringLiteral(", ")),
                   from, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, m_d.rowId());
    if (!guard.isEmpty())
        sql += QStringLiteral(" AND ") + guard;
    out.push_back(makeStatement(Statement::Kind::Change, sql, cte->baseTable));
    return true;
}

bool Generator::removeThroughCommonTable(const Delete& del, const QString& guard, std::vector<Statement>& out)
{
    const CommonTableDef* cte = del.from.empty() ? findCommonTable(del.target) : nullptr;
    if (!cte || cte->baseTable.isEmpty())
        return false;
    Scope scope;
    TableRef ref;
    ref.name = del.target;
    const QString from = commonTableRef(ref, *cte, scope);
    const QString where = del.where ? whereCondition(*del.where, scope) : QString();
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3.zt_rowid FROM %4%5%6)")
                      .arg(quoteName(cte->baseTable), m_d.rowId(), quoteName(scope.sources[0].alias), from,
                           where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where,
                           m_rowLimit > 0 ? QStringLiteral(" LIMIT ") + QString::number(m_rowLimit) : QString());
    if (!guard.isEmpty())
        sql += QStringLiteral(" AND ") + guard;
    out.push_back(makeStatement(Statement::Kind::Change, sql, cte->baseTable));
    return true;
}

void Generator::update(const Update& up, const QString& guard, std::vector<Statement>& out)
{
    if (updateThroughCommonTable(up, guard, out))
        return;
    Scope scope;
    QString from;
    int target = -1;
    if (!up.from.empty()) {
        from = fromList(up.from, scope);
        target = targetIndex(scope, up.target);
    }
    const bool targetInFrom = target >= 0;
    if (!targetInFrom) {
        // A target not among the FROM sources joins them implicitly, which is
        // what SQLite's UPDATE ... FROM does too.
        scope.sources.insert(scope.sources.begin(), sourceFor(up.target, {}));
        target = 0;
    }
    const Source& src = scope.sources[size_t(target)];
    const QString table = src.table;
    QStringList sets, values;
    for (const Assignment& a : up.sets) {
        const Column* c = findColumn(src, a.column);
        Value v = expr(*a.value, scope);
        if (c)
            v = fitted(coerce(v, c->type, c->declaredType), *c);
        sets << quoteName(c ? c->name : a.column);
        values << v.sql;
    }
    // A rowversion column takes a new value with every update of its row.
    for (const Column& c : src.columns) {
        if (isRowversionType(c.declaredType)) {
            sets << quoteName(c.name);
            values << QStringLiteral("ss_rowversion()");
        }
    }
    const QString where = up.where ? whereCondition(*up.where, scope) : QString();
    QString sql = QStringLiteral("UPDATE ") + quoteName(table) + QStringLiteral(" SET ");
    QStringList assignments;
    if (m_rowLimit > 0 && (targetInFrom || !from.isEmpty()))
        refuseUnderRowLimit();
    if (targetInFrom) {
        // The target is one of the joined sources: compute the new values per
        // target row through the join, then write them by rowid.
        const QString rowId = m_d.rowId();
        QStringList picked{quoteName(src.alias) + QLatin1Char('.') + rowId + QStringLiteral(" AS zt_rowid")};
        for (int i = 0; i < int(sets.size()); ++i) {
            picked << values[i] + QStringLiteral(" AS zt_v") + QString::number(i);
            assignments << sets[i] + QStringLiteral(" = zt_src.zt_v") + QString::number(i);
        }
        sql += assignments.join(QStringLiteral(", "))
            + QStringLiteral(" FROM (SELECT %1 FROM %2%3) AS zt_src WHERE %4.%5 = zt_src.zt_rowid")
                  .arg(picked.join(QStringLiteral(", ")), from,
                       where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, quoteName(table), rowId);
        if (!guard.isEmpty())
            sql += QStringLiteral(" AND ") + guard;
    } else {
        for (int i = 0; i < int(sets.size()); ++i)
            assignments << sets[i] + QStringLiteral(" = ") + values[i];
        sql += assignments.join(QStringLiteral(", "));
        if (!from.isEmpty())
            sql += QStringLiteral(" FROM ") + from;
        sql += m_rowLimit > 0 ? limitedRows(table, joinWhere(where, guard)) : joinWhere(where, guard);
    }
    out.push_back(makeStatement(Statement::Kind::Change, sql, table));
}

void Generator::remove(const Delete& del, const QString& guard, std::vector<Statement>& out)
{
    if (removeThroughCommonTable(del, guard, out))
        return;
    Scope scope;
    QString from;
    int target = -1;
    if (!del.from.empty()) {
        from = fromList(del.from, scope);
        target = targetIndex(scope, del.target);
    }
    QString sql;
    QString table;
    if (target >= 0) {
        const Source& src = scope.sources[size_t(target)];
        table = src.table;
        const QString where = del.where ? whereCondition(*del.where, scope) : QString();
        sql = QStringLiteral("DELETE FROM %1 WHERE %5 IN (SELECT %2.%5 FROM %3%4%6)")
                  .arg(quoteName(table), quoteName(src.alias), from,
                       where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, m_d.rowId(),
                       m_rowLimit > 0 ? QStringLiteral(" LIMIT ") + QString::number(m_rowLimit) : QString());
        if (!guard.isEmpty())
            sql += QStringLiteral(" AND ") + guard;
    } else if (!del.from.empty()) {
        // DELETE t FROM u WHERE ...: t's rows for which the join finds a match.
        if (m_rowLimit > 0)
            refuseUnderRowLimit();
        Scope outer;
        outer.sources.push_back(sourceFor(del.target, {}));
        table = outer.sources[0].table;
        Scope inner;
        inner.parent = &outer;
        const QString innerFrom = fromList(del.from, inner);
        const QString where = del.where ? whereCondition(*del.where, inner) : QString();
        sql = QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT 1 FROM %2%3)")
                  .arg(quoteName(table), innerFrom, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        if (!guard.isEmpty())
            sql += QStringLiteral(" AND ") + guard;
    } else {
        scope.sources.push_back(sourceFor(del.target, {}));
        table = scope.sources[0].table;
        const QString where = del.where ? whereCondition(*del.where, scope) : QString();
        sql = QStringLiteral("DELETE FROM ") + quoteName(table)
            + (m_rowLimit > 0 ? limitedRows(table, joinWhere(where, guard)) : joinWhere(where, guard));
    }
    out.push_back(makeStatement(Statement::Kind::Change, sql, table));
}

QString Generator::limitedRows(const QString& table, const QString& condition) const
{
    return QStringLiteral(" WHERE %1 IN (SELECT %1 FROM %2%3 LIMIT %4)")
        .arg(m_d.rowId(), quoteName(table), condition)
        .arg(m_rowLimit);
}

void Generator::refuseUnderRowLimit() const
{
    throw SqlError{50000,
                   QStringLiteral("SET ROWCOUNT %1 is in force and the rows this statement writes cannot "
                                  "be limited here (a change joined to other tables, SELECT ... INTO), so "
                                  "it was not run. SET ROWCOUNT 0 lifts the limit.")
                       .arg(m_rowLimit)};
}

void Generator::conditional(const ParsedStatement& st, std::vector<Statement>& out)
{
    using K = ParsedStatement::Kind;
    const ParsedStatement& inner = *st.inner;
    const Select& cond = *st.select;
    const bool system
        = cond.from.size() == 1 && cond.from[0]->kind == TableRef::Kind::Named && isSystemCatalog(cond.from[0]->name);
    if (system) {
        // Whether an object exists: SQLite's IF [NOT] EXISTS forms say it.
        if (!st.conditionNegated && inner.kind == K::Drop) {
            drop(*inner.drop, true, out);
            return;
        }
        if (st.conditionNegated
            && (inner.kind == K::CreateTable || inner.kind == K::CreateView || inner.kind == K::CreateIndex)) {
            const QString created = inner.kind == K::CreateTable ? inner.createTable->name
                : inner.kind == K::CreateView                    ? inner.createView->name
                                                                 : QString();
            if (!created.isEmpty() && findTable(created)) {
                out.push_back(makeStatement(Statement::Kind::NoOp, {}));
                return;
            }
            const size_t first = out.size();
            statement(inner, out);
            for (size_t i = first; i < out.size(); ++i)
                out[i].text = m_d.createIfMissing(out[i].text);
            return;
        }
        throw SqlError{208, QStringLiteral("Invalid object name '%1'.").arg(cond.from[0]->name)};
    }
    const QString guard = (st.conditionNegated ? QStringLiteral("NOT EXISTS (") : QStringLiteral("EXISTS ("))
        + select(cond, nullptr, nullptr) + QLatin1Char(')');
    switch (inner.kind) {
    case K::NoOp: out.push_back(makeStatement(Statement::Kind::NoOp, {})); break; // nothing to guard
    case K::Insert: insert(*inner.insert, guard, out); break;
    case K::Update: update(*inner.update, guard, out); break;
    case K::Delete: remove(*inner.del, guard, out); break;
    case K::Select:
        if (!inner.select->into.isEmpty())
            throw SqlError{102, QStringLiteral("Incorrect syntax near 'INTO'.")};
        out.push_back(makeStatement(Statement::Kind::Query,
                                    QStringLiteral("SELECT * FROM (%1) AS zt_rows WHERE %2")
                                        .arg(select(*inner.select, nullptr, nullptr), guard)));
        break;
    default:
        throw SqlError{
            102, QStringLiteral("Incorrect syntax near '%1'.").arg(inner.original.section(QLatin1Char(' '), 0, 0))};
    }
}

} // namespace tsql
