#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

#include <utility>

namespace tsql {

using namespace ast;

namespace {

bool isPlainCore(const Select& s)
{
    return s.unions.empty() && s.orderBy.empty() && !s.top && !s.offset;
}

// Whether a FROM list holds a join on a join (a LEFT JOIN b JOIN c ON ... ON
// ...): SQLite reads the inner one as a subquery and names columns that
// appear twice in it "J:1".
bool hasNestedJoin(const std::vector<TableRefPtr>& from)
{
    std::vector<const TableRef*> pending;
    for (const TableRefPtr& ref : from)
        pending.push_back(ref.get());
    while (!pending.empty()) {
        const TableRef* r = pending.back();
        pending.pop_back();
        if (r->kind != TableRef::Kind::Join)
            continue;
        if (r->right->kind == TableRef::Kind::Join)
            return true;
        pending.push_back(r->left.get());
    }
    return false;
}

// Whether the query's WITH defines that name.
bool namesCommonTable(const Select& s, const QString& name)
{
    for (const CommonTable& c : s.with)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void Generator::refuseSameExposedName(const Scope& scope, const QString& alias)
{
    for (const Source& other : scope.sources)
        if (other.alias.compare(alias, Qt::CaseInsensitive) == 0)
            throw SqlError{1013,
                           QStringLiteral("The objects \"%1\" and \"%2\" in the FROM clause have the same exposed "
                                          "names. Use correlation names to distinguish them.")
                               .arg(other.alias, alias)};
}

QString Generator::select(const Select& s, const Scope* outer, std::vector<Column>* columns,
                          const std::vector<Column>* targets)
{
    if (selectDepth_ == 0 && !s.with.empty() && withWritten_ != &s) {
        // The statement's common tables, readable by its query and dropped after it.
        const std::size_t known = commonTables_.size();
        const Select* enclosing = std::exchange(withWritten_, &s);
        QString sql;
        try {
            const QString list = commonTableList(s.with, s.maxRecursion);
            sql = withCommonTables(list, select(s, outer, columns, targets));
        } catch (...) {
            withWritten_ = enclosing;
            commonTables_.resize(known);
            throw;
        }
        withWritten_ = enclosing;
        commonTables_.resize(known);
        return sql;
    }
    const bool outermost = selectDepth_ == 0;
    ++selectDepth_;
    QString sql;
    try {
        sql = selectBody(s, outer, columns, targets);
    } catch (...) {
        --selectDepth_;
        if (outermost) {
            hoisted_.clear();
            resolvedIn_.clear();
        }
        throw;
    }
    --selectDepth_;
    if (outermost && !hoisted_.isEmpty()) {
        sql = QStringLiteral("WITH ") + hoisted_.join(QStringLiteral(", ")) + QLatin1Char(' ') + sql;
        hoisted_.clear();
    }
    if (outermost)
        resolvedIn_.clear();
    return sql;
}

QString Generator::selectBody(const Select& s, const Scope* outer, std::vector<Column>* columns,
                              const std::vector<Column>* targets)
{
    if (s.unions.empty() && ordersByGrouping(s))
        return rollupOrdered(s, outer, columns, targets); // Rollup.cpp
    Scope first;
    first.parent = outer;
    QString sql;
    std::vector<Column> firstColumns;
    const QString firstCore = selectCore(s, outer, columns ? columns : &firstColumns, targets, first);
    if (columns)
        firstColumns = *columns;
    if (s.unions.empty()) {
        sql = firstCore + orderBy(s, first);
        if (s.top)
            sql += QStringLiteral(" LIMIT ") + topRows(s, first, firstCore, firstColumns);
        else
            sql += offsetRows(s, first);
        if (s.top && s.offset)
            sql += QStringLiteral(" OFFSET ") + expr(*s.offset, first).sql;
        return sql;
    }
    // In a UNION, TOP belongs to its own member; ORDER BY to the whole.
    if (s.top && s.withTies)
        throw SqlError{1062,
                       QStringLiteral("The TOP N WITH TIES clause is not allowed without a corresponding ORDER "
                                      "BY clause.")};
    sql = s.top ? QStringLiteral("SELECT * FROM (%1 LIMIT %2) AS zt_top")
                      .arg(firstCore, topRows(s, first, firstCore, firstColumns))
                : firstCore;
    for (const auto& [all, member] : s.unions) {
        Scope memberScope;
        memberScope.parent = outer;
        // A member in parentheses with its own TOP, ORDER BY or UNION is a query of its own.
        const QString core = isPlainCore(*member)
            ? selectCore(*member, outer, nullptr, targets, memberScope)
            : QStringLiteral("SELECT * FROM (%1) AS zt_member").arg(select(*member, outer, nullptr, targets));
        sql += (all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ")) + core;
    }
    // Names in the ORDER BY of a UNION are the first member's output names.
    Scope orderScope;
    orderScope.parent = outer;
    orderScope.itemAliases = first.itemAliases;
    if (!s.orderBy.empty()) {
        QStringList items, byNumberItems;
        // A decimal or money column whose values the target orders by its
        // own rule (not by number) is ordered over the whole union instead,
        // where every term names an output column.
        bool byNumber = false, outside = true;
        for (const OrderItem& o : s.orderBy) {
            QString term;
            const Column* named = nullptr;
            if (o.expr->kind == Expr::Kind::Column) {
                // The first member's output name, spelt as it wrote it.
                QString name = o.expr->text;
                bool found = false;
                for (const Column& c : firstColumns)
                    if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                        name = c.name;
                        named = &c;
                        found = true;
                    }
                if (!found && o.expr->qualifier.isEmpty())
                    throw SqlError{104,
                                   QStringLiteral("ORDER BY items must appear in the select list if the statement "
                                                  "contains a UNION, INTERSECT or EXCEPT operator.")};
                term = quoteName(name);
            } else {
                term = expr(*o.expr, first).sql;
                const qlonglong position = o.expr->kind == Expr::Kind::Number ? o.expr->text.toLongLong() : 0;
                if (position >= 1 && position <= qlonglong(firstColumns.size())
                    && !firstColumns[size_t(position - 1)].name.isEmpty())
                    named = &firstColumns[size_t(position - 1)];
                else
                    outside = false;
            }
            QString key = named ? quoteName(named->name) : term;
            if (named
                && (named->type == TypeClass::Money
                    || storedNumberOf(named->declaredType).kind == StoredNumber::Kind::Decimal)) {
                key = m_d.exactOrderTerm(key);
                byNumber = byNumber || key != quoteName(named->name);
            }
            // Another member may give NULL where the first cannot.
            items << orderTerm(term, o.descending, false);
            byNumberItems << orderTerm(key, o.descending, false);
        }
        if (byNumber && outside) {
            sql = QStringLiteral("SELECT * FROM (%1) AS zt_union").arg(sql);
            items = byNumberItems;
        }
        sql += QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    }
    return sql + offsetRows(s, orderScope);
}

QString Generator::selectCore(const Select& s, const Scope* outer, std::vector<Column>* columns,
                              const std::vector<Column>* targets, Scope& scope)
{
    if (s.rollup && rolledFrom_ < 0 && m_d.target() == Target::Sqlite)
        return rollupLevels(s, outer, columns, targets, scope);
    scope.parent = outer;
    // What a recursive common table's member adds (CommonTables.cpp): for this core only.
    const LevelItem level = std::exchange(levelItem_, LevelItem::None);
    const QStringList casts = std::exchange(memberCasts_, {});
    const bool nameFirst = nameFirstColumn_;
    nameFirstColumn_ = false;
    const bool result = resultColumns_;
    resultColumns_ = false;
    QString from;
    if (!s.from.empty())
        from = QStringLiteral(" FROM ") + fromList(s.from, scope);

    const bool nameColumns = hasNestedJoin(s.from);
    const QString groupedByBytes = bytesGroupedBy(s, scope); // BinaryGroups.cpp
    QStringList items;
    size_t position = 0;
    for (const SelectItem& item : s.items) {
        const Expr& e = *item.expr;
        if (e.kind == Expr::Kind::Star) {
            bool found = e.qualifier.isEmpty();
            QString owner = e.qualifier;
            // A computed column checked where it is read is named with its
            // check, each column of its table beside it.
            QStringList named;
            bool checks = false;
            bool unknown = false;
            for (const Source& src : scope.sources) {
                if (!e.qualifier.isEmpty() && src.alias.compare(e.qualifier, Qt::CaseInsensitive) != 0)
                    continue;
                found = true;
                if (!e.qualifier.isEmpty())
                    owner = src.alias;
                if (columns)
                    columns->insert(columns->end(), src.columns.begin(), src.columns.end());
                position += src.columns.size();
                for (const Column& c : src.columns) {
                    Expr ref;
                    ref.kind = Expr::Kind::Column;
                    ref.qualifier = src.alias;
                    ref.text = c.name;
                    checks = checks || c.readChecked;
                    named << (c.readChecked ? column(ref, scope).sql + QStringLiteral(" AS ") + quoteName(c.name)
                                            : quoteName(src.alias) + QLatin1Char('.') + quoteName(c.name));
                }
                unknown = unknown || !src.known;
            }
            if (checks && found && !unknown) {
                items << named;
                continue;
            }
            if (!found)
                throw SqlError{4104,
                               QStringLiteral("The multi-part identifier \"%1\" could not be bound.").arg(e.qualifier)};
            if (scope.sources.empty())
                throw SqlError{263, QStringLiteral("Must specify table to select from.")};
            items << (e.qualifier.isEmpty() ? QStringLiteral("*") : quoteName(owner) + QStringLiteral(".*"));
            continue;
        }
        Value v = rolledFrom_ >= 0 ? rolledExpr(e, s, scope) : expr(e, scope);
        if (targets && position < targets->size()) {
            const Column& t = (*targets)[position];
            v = fitted(coerce(v, t.type, t.declaredType), t);
        }
        // A binary value grouped blind to its trailing zero bytes: one member of its group.
        const bool member = v.type == TypeClass::Binary && scope.binaryGroups.contains(v.sql);
        if (member)
            v.sql = groupMember(v.sql);
        QString text = v.sql;
        scope.itemTexts << v.sql;
        if (position < std::size_t(casts.size()) && !casts[qsizetype(position)].isEmpty())
            text = casts[qsizetype(position)].arg(v.sql);
        Column out;
        if (v.column)
            out = *v.column;
        else
            out.type = v.type;
        // A datetime2(n), time(n) or date a CAST or a function made keeps its type.
        if (!v.column
            && (!fineDateType(v).isEmpty()
                || (v.type == TypeClass::Date
                    && v.castType.trimmed().compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)))
            out.declaredType = v.castType;
        // A decimal an expression made keeps its precision and scale (SUM, arithmetic, CAST).
        if (!v.column && isExactNumber(v) && storedNumberOf(v.castType).kind == StoredNumber::Kind::Decimal)
            out.declaredType = v.castType;
        const bool positional = rollupOrdered_ == &s && rolledFrom_ >= 0;
        if (positional) {
            text += QStringLiteral(" AS zt_c%1").arg(position + 1);
            if (!item.alias.isEmpty())
                out.name = item.alias;
        } else if (nameFirst && position == 0) {
            singleColumn_ = item.alias.isEmpty() ? QStringLiteral("ss_value") : item.alias;
            if (!item.alias.isEmpty())
                out.name = item.alias;
            text += QStringLiteral(" AS ") + quoteName(singleColumn_);
        } else if (!item.alias.isEmpty()) {
            out.name = item.alias;
            text += QStringLiteral(" AS ") + quoteName(item.alias);
        } else if (v.column && v.sql != quoteName(v.column->name)
                   && (targets || nameColumns || member || v.column->readChecked)) {
            text += QStringLiteral(" AS ") + quoteName(v.column->name);
        } else if (result && !v.column) {
            const QString unnamed = m_d.unnamedColumnAlias();
            if (!unnamed.isEmpty())
                text += QStringLiteral(" AS ") + unnamed;
        }
        if (out.declaredType.isEmpty())
            out.declaredType = v.bigint ? QStringLiteral("bigint") : declaredTypeFor(out.type);
        if (columns)
            columns->push_back(out);
        items << text;
        ++position;
    }
    if (level != LevelItem::None)
        items << levelItem(level, scope);
    if (rollupOrdered_ == &s && rolledFrom_ >= 0)
        items << rollupOrderItems(s, scope);
    QString sql = QStringLiteral("SELECT ");
    if (s.distinct && groupedByBytes.isEmpty())
        sql += QStringLiteral("DISTINCT ");
    sql += items.join(QStringLiteral(", ")) + from;
    if (s.where)
        sql += QStringLiteral(" WHERE ") + whereCondition(*s.where, scope);
    sql += groupedByBytes.isEmpty() ? groupByList(s, scope) : groupedByBytes;
    bool grouped = !s.groupBy.empty();
    for (const SelectItem& item : s.items)
        grouped = grouped || containsAggregate(*item.expr);
    if (grouped)
        for (const SelectItem& item : s.items)
            requireGrouped(*item.expr, scope, s.groupBy);
    if (s.having)
        sql += QStringLiteral(" HAVING ") + condition(*s.having, scope);
    // ORDER BY may name the select list's own aliases; nothing before it may.
    for (const SelectItem& item : s.items)
        if (!item.alias.isEmpty())
            scope.itemAliases << item.alias;
    return sql;
}

// A column that is never NULL needs no placement of NULL, which keeps a
// plain index usable for the order.
QString Generator::orderTerm(const QString& term, bool descending, bool neverNull) const
{
    return term + (descending ? QStringLiteral(" DESC") : QString())
        + (neverNull ? QString() : m_d.nullsPlacement(descending));
}

QString Generator::orderBy(const Select& s, const Scope& scope)
{
    if (s.orderBy.empty())
        return {};
    QStringList items;
    bool star = false;
    for (const SelectItem& item : s.items)
        star = star || (item.expr && item.expr->kind == Expr::Kind::Star);
    for (const OrderItem& o : s.orderBy) {
        // A position beyond the select list (SELECT * is counted by the target).
        if (o.expr->kind == Expr::Kind::Number && !star && !o.expr->text.contains(QLatin1Char('.'))) {
            const qlonglong position = o.expr->text.toLongLong();
            if (position < 1 || position > qlonglong(s.items.size()))
                throw SqlError{108,
                               QStringLiteral("The ORDER BY position number %1 is out of range of the number of "
                                              "items in the select list.")
                                   .arg(position)};
        }
        const Value v = expr(*o.expr, scope);
        if (v.outer)
            continue; // a value of the enclosing row is the same for every row here
        QString term = v.sql;
        // ORDER BY of a DISTINCT query names values of its select list as they are written there.
        const bool selected = s.distinct && m_d.ordersDistinctBySelectList() && scope.itemTexts.contains(v.sql);
        if (v.type == TypeClass::Binary && scope.binaryGroups.contains(v.sql))
            term = groupMember(v.sql); // BinaryGroups.cpp
        else if (isOffsetType(dateTypeOf(v)) && !selected)
            term = QStringLiteral("ss_switchoffset(%1, '+00:00')").arg(v.sql); // datetimeoffsets sort in UTC
        else if (v.type == TypeClass::Text && !v.column && !selected)
            term = operand(v, prec::Collate) + QStringLiteral(" COLLATE ") + m_d.textCollation();
        else if (isExactNumber(v) && v.literal == Value::Literal::None && !selected)
            term = m_d.exactOrderTerm(term); // by every digit, whatever form each value is kept in
        items << orderTerm(term, o.descending, v.column && v.column->notNull);
    }
    if (items.isEmpty())
        return {};
    return QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
}

QString Generator::fromList(const std::vector<TableRefPtr>& from, Scope& scope)
{
    QStringList parts;
    for (const TableRefPtr& ref : from)
        parts << tableRef(*ref, scope);
    return parts.join(QStringLiteral(", "));
}

QString Generator::tableRef(const TableRef& ref, Scope& scope)
{
    switch (ref.kind) {
    case TableRef::Kind::Named: {
        if (ref.schema.isEmpty())
            if (const CommonTableDef* common = findCommonTable(ref.name))
                return commonTableRef(ref, *common, scope);
        QString viewSql;
        std::vector<Column> viewColumns;
        if (!findTable(ref.name) && catalogView(ref.schema, ref.name, viewSql, viewColumns)) {
            // SQL Server's catalogue, read from the engine's (CatalogViews.cpp).
            // Its names compare blind to case, as on a default SQL Server
            // (WHERE name = 'CUSTOMERS' finds [Customers]).
            QStringList picked;
            // Names longer than the server keeps are shown as given.
            for (const Column& c : viewColumns)
                picked << (c.type == TypeClass::Text ? QStringLiteral("%1 COLLATE %2 AS %3")
                                                           .arg(givenName(QStringLiteral("v.") + quoteName(c.name)),
                                                                m_d.textCollation(), quoteName(c.name))
                                                     : QStringLiteral("v.") + quoteName(c.name));
            viewSql = QStringLiteral("SELECT %1 FROM (%2) AS v").arg(picked.join(QStringLiteral(", ")), viewSql);
            Source src;
            src.alias = ref.alias.isEmpty() ? ref.name : ref.alias;
            src.table = ref.name;
            src.columns = std::move(viewColumns);
            scope.sources.push_back(std::move(src));
            return QStringLiteral("(%1) AS %2").arg(viewSql, quoteName(ref.alias.isEmpty() ? ref.name : ref.alias));
        }
        Source src = sourceFor(ref.name, ref.alias);
        refuseSameExposedName(scope, src.alias);
        QString sql = quoteName(src.table);
        if (!ref.alias.isEmpty())
            sql += QStringLiteral(" AS ") + quoteName(ref.alias);
        scope.sources.push_back(std::move(src));
        return sql;
    }
    case TableRef::Kind::Derived: {
        Source src;
        src.alias = ref.alias;
        ++derivedDepth_;
        QString sql;
        try {
            sql = select(*ref.query, scope.parent, &src.columns);
        } catch (...) {
            --derivedDepth_;
            throw;
        }
        --derivedDepth_;
        scope.sources.push_back(std::move(src));
        // Deep enough to strain SQLite's parser, and reading nothing of an
        // outer query: a common table expression of the outermost query.
        constexpr int kInlineDerivedLevels = 4;
        if (m_d.target() == Target::Sqlite && scope.parent == nullptr && derivedDepth_ >= kInlineDerivedLevels
            && selectDepth_ > 0) {
            const QString name = QStringLiteral("zt_cte%1").arg(hoisted_.size() + 1);
            hoisted_ << QStringLiteral("%1 AS (%2)").arg(name, sql);
            return QStringLiteral("%1 AS %2").arg(name, quoteName(ref.alias));
        }
        return QStringLiteral("(%1) AS %2").arg(sql, quoteName(ref.alias));
    }
    case TableRef::Kind::Join: {
        QString left = tableRef(*ref.left, scope);
        QString right = tableRef(*ref.right, scope);
        if (ref.right->kind == TableRef::Kind::Join)
            right = QLatin1Char('(') + right + QLatin1Char(')');
        QString sql = left + QLatin1Char(' ') + ref.joinType + QStringLiteral(" JOIN ") + right;
        if (ref.on)
            sql += QStringLiteral(" ON ") + condition(*ref.on, scope);
        return sql;
    }
    }
    return {};
}

void Generator::selectInto(const Select& s, std::vector<Statement>& out)
{
    std::vector<Column> columns;
    const QString query = select(s, nullptr, &columns);
    const bool temp = s.into.startsWith(QLatin1Char('#'));
    bool described = !columns.empty();
    QStringList defs, names;
    for (Column& c : columns) {
        if (c.name.isEmpty()) {
            throw SqlError{1038,
                           QStringLiteral("An object or column name is missing or empty. For SELECT INTO "
                                          "statements, verify each column has a name.")};
        }
        if (c.declaredType.isEmpty())
            c.declaredType = declaredTypeFor(c.type);
        QString def = quoteName(c.name);
        if (!c.declaredType.isEmpty())
            def += QLatin1Char(' ') + m_d.columnType(c.declaredType);
        if (c.type == TypeClass::Text)
            def += QStringLiteral(" COLLATE ") + m_d.textCollation();
        defs << def;
        names << quoteName(c.name);
    }
    // Sources not yet described (temporary tables of another batch) give no
    // column list: let SQLite take the columns from the query itself.
    for (const TableRefPtr& ref : s.from) {
        std::vector<const TableRef*> stack{ref.get()};
        while (!stack.empty()) {
            const TableRef* r = stack.back();
            stack.pop_back();
            if (r->kind == TableRef::Kind::Join) {
                stack.push_back(r->left.get());
                stack.push_back(r->right.get());
            } else if (r->kind == TableRef::Kind::Named && !findTable(r->name)
                       && !(r->schema.isEmpty() && namesCommonTable(s, r->name)))
                described = false;
        }
    }
    const QString create = temp ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ");
    if (!described) {
        out.push_back(
            makeStatement(Statement::Kind::Ddl, create + quoteName(s.into) + QStringLiteral(" AS ") + query, s.into));
        m_created.insert(s.into.toUpper(), nullptr); // exists, columns unknown
        return;
    }
    out.push_back(makeStatement(Statement::Kind::Ddl,
                                create + quoteName(s.into) + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
                                    + QLatin1Char(')'),
                                s.into));
    out.push_back(makeStatement(
        Statement::Kind::Change,
        QStringLiteral("INSERT INTO %1 (%2) ").arg(quoteName(s.into), names.join(QStringLiteral(", "))) + query,
        s.into));
    remember(s.into, columns, false);
}

} // namespace tsql
