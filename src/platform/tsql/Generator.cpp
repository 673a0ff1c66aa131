#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"
#include "platform/tsql/SessionSettings.h"

namespace tsql {

Statement makeStatement(Statement::Kind kind, QString text, QString targetTable)
{
    Statement st;
    st.kind = kind;
    st.text = std::move(text);
    st.targetTable = std::move(targetTable);
    return st;
}

const Table* Generator::findTable(const QString& name) const
{
    if (m_dropped.contains(name.toUpper()))
        return nullptr;
    const auto it = m_created.constFind(name.toUpper());
    if (it != m_created.constEnd()) {
        m_namesMadeHere = true;
        return it->get();
    }
    return m_catalog.findTable(name);
}

Source Generator::sourceFor(const QString& name, const QString& alias) const
{
    Source src;
    src.alias = alias.isEmpty() ? name : alias;
    src.table = name;
    const bool createdHere = m_created.contains(name.toUpper()) && !m_dropped.contains(name.toUpper());
    if (const Table* t = findTable(name)) {
        // Written as the catalogue spells it: PostgreSQL's quoted names
        // match by case.
        src.table = t->name;
        if (alias.isEmpty())
            src.alias = t->name;
        src.columns = t->columns;
        return src;
    }
    // A temporary table made by another batch may be missing from the
    // catalogue: its columns are not checked, SQLite reports what is wrong.
    if (createdHere || name.startsWith(QLatin1Char('#'))) {
        src.known = false;
        return src;
    }
    throw SqlError{208, QStringLiteral("Invalid object name '%1'.").arg(name)};
}

void Generator::remember(const QString& name, std::vector<Column> columns, bool isView)
{
    auto t = std::make_shared<Table>();
    t->name = name;
    t->isView = isView;
    t->columns = std::move(columns);
    m_dropped.remove(name.toUpper());
    m_created.insert(name.toUpper(), std::move(t));
}

void Generator::statement(const ParsedStatement& st, std::vector<Statement>& out)
{
    const size_t first = out.size();
    m_fixedWidthTexts.clear();
    statementWithOptions(st, out);
    // OPTION (MAXRECURSION n): also the limit of the views' recursive tables.
    const int maxRecursion
        = st.kind == ParsedStatement::Kind::Select && st.select ? st.select->maxRecursion : st.maxRecursion;
    for (size_t i = first; i < out.size(); ++i) {
        out[i].maxRecursion = maxRecursion;
        out[i].fixedWidthTexts = m_fixedWidthTexts;
    }
}

void Generator::statementWithOptions(const ParsedStatement& st, std::vector<Statement>& out)
{
    m_namesMadeHere = false;
    const size_t first = out.size();
    if (!st.with.empty()) {
        // WITH ... before a change: its tables, readable by the change and dropped after it.
        const std::size_t known = commonTables_.size();
        changeTarget_ = st.kind == ParsedStatement::Kind::Delete && st.del->from.empty() ? st.del->target
            : st.kind == ParsedStatement::Kind::Update && st.update->from.empty()        ? st.update->target
                                                                                         : QString();
        try {
            const QString list = commonTableList(st.with, st.maxRecursion);
            changeTarget_.clear();
            statementWithout(st, out);
            for (size_t i = first; i < out.size(); ++i) {
                QString& text = out[i].text;
                const QString head = text.left(7).toUpper();
                if (head.startsWith(QLatin1String("INSERT")) || head.startsWith(QLatin1String("UPDATE"))
                    || head.startsWith(QLatin1String("DELETE")) || head.startsWith(QLatin1String("SELECT")))
                    text = withCommonTables(list, text);
            }
        } catch (...) {
            changeTarget_.clear();
            commonTables_.resize(known);
            throw;
        }
        commonTables_.resize(known);
        return;
    }
    statementWithout(st, out);
}

void Generator::statementWithout(const ParsedStatement& st, std::vector<Statement>& out)
{
    using K = ParsedStatement::Kind;
    const size_t first = out.size();
    switch (st.kind) {
    case K::Select:
        if (!st.select->into.isEmpty()) {
            if (m_rowLimit > 0)
                refuseUnderRowLimit();
            selectInto(*st.select, out);
        } else {
            resultColumns_ = true;
            std::vector<Column> columns;
            Statement query = makeStatement(Statement::Kind::Query, select(*st.select, nullptr, &columns));
            for (const Column& c : columns) {
                query.resultTypes.push_back(c.type);
                query.resultNames.push_back(c.name);
                query.resultDateTypes.push_back(
                    (c.type == TypeClass::Date
                     && (fractionDigitsOf(c.declaredType) >= 0
                         || c.declaredType.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0))
                            || (c.type == TypeClass::Real
                                && storedNumberOf(c.declaredType).kind == StoredNumber::Kind::Decimal)
                        ? c.declaredType
                        : QString());
            }
            out.push_back(std::move(query));
            resultColumns_ = false;
        }
        break;
    case K::Insert: insert(*st.insert, {}, out); break;
    case K::Update: update(*st.update, {}, out); break;
    case K::Delete: remove(*st.del, {}, out); break;
    case K::CreateTable:
        if (!st.createTable->aliasType.isEmpty() && findTable(st.createTable->name))
            throw SqlError{219,
                           QStringLiteral("The type '%1' already exists, or you do not have permission to create it.")
                               .arg(st.createTable->aliasType)};
        {
            const AliasUses typeTables = resolveAliasTypes(st.createTable->columns);
            createTable(*st.createTable, out);
            noteAliasTypeUse(st.createTable->name, typeTables, out);
        }
        break;
    case K::CreateView: createView(*st.createView, out); break;
    case K::CreateIndex: createIndex(*st.createIndex, out); break;
    case K::Drop: drop(*st.drop, st.drop->ifExists, out); break;
    case K::AlterAdd: {
        const AliasUses typeTables = resolveAliasTypes(st.alterAdd->columns);
        alterAdd(*st.alterAdd, out);
        noteAliasTypeUse(st.alterAdd->table, typeTables, out);
    } break;
    case K::AlterDrop: alterDrop(*st.alterDrop, out); break;
    case K::SwitchConstraints: switchConstraints(*st.constraintSwitch, out); break;
    case K::Transaction: out.push_back(makeStatement(Statement::Kind::Transaction, st.word)); break;
    case K::NoOp: out.push_back(makeStatement(Statement::Kind::NoOp, {})); break;
    case K::Procedure: {
        Statement p = makeStatement(Statement::Kind::Procedure, {});
        p.procedure = st.word;
        p.arguments = st.arguments;
        out.push_back(std::move(p));
        break;
    }
    case K::IfExists: conditional(st, out); break;
    case K::IdentityInsert: identityInsert(st.word, st.on, out); break;
    case K::Setting:
        out.push_back(sessionSetting(m_d.target(), st.word, st.arguments.value(0)));
        if (st.word == QLatin1String("ROWCOUNT"))
            m_rowLimit = st.arguments.value(0).toLong();
        break;
    }
    for (size_t i = first; i < out.size(); ++i)
        out[i].original = st.original;
}

} // namespace tsql
