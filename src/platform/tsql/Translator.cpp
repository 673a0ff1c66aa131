#include "platform/tsql/Translator.h"

#include "platform/tsql/Dialect.h"
#include "platform/tsql/Generator.h"
#include "platform/tsql/PageRewrite.h"
#include "platform/tsql/Parser.h"

#include <algorithm>

namespace tsql {

namespace {

QString sqlStateFor(long number)
{
    switch (number) {
    case 208: return QStringLiteral("42S02");
    case 207: return QStringLiteral("42S22");
    default: return QStringLiteral("42000");
    }
}

// SQL Server's errors of definitions it checks only when the statement runs,
// not when it compiles the batch: an object made twice, a column given twice,
// a computed column read by another, a default on a column it cannot hold,
// dropping or altering what is not there.
bool raisedWhenRun(long number)
{
    switch (number) {
    case 218:
    case 1750:
    case 1752:
    case 1759:
    case 1779:
    case 1913:
    case 2705:
    case 2714:
    case 3701:
    case 3728:
    case 3732:
    case 4902: return true;
    default: return false;
    }
}

} // namespace

Translation translate(const QString& batch, const Catalog& catalog)
{
    return translate(batch, catalog, Target::Sqlite);
}

Translation translate(const QString& batch, const Catalog& catalog, Target target)
{
    return translate(batch, catalog, target, 0);
}

Translation translate(const QString& batch, const Catalog& catalog, Target target, long rowLimit)
{
    Translation result;
    try {
        std::vector<ParsedStatement> parsed = parseBatch(batch);
        const Dialect& dialect = Dialect::of(target);
        rewritePageQueries(parsed, catalog, dialect.traits().runsDerivedTablesApart);
        Generator generator(catalog, dialect);
        generator.setRowLimit(rowLimit);
        const bool transactional = std::any_of(parsed.begin(), parsed.end(), [](const ParsedStatement& st) {
            return st.kind == ParsedStatement::Kind::Transaction;
        });
        for (const ParsedStatement& st : parsed) {
            const std::size_t before = result.statements.size();
            try {
                generator.statement(st, result.statements);
            } catch (const SqlError& e) {
                // A missing object stops the batch where it is named, and so
                // do any name error of a statement on a table made earlier
                // in the batch and a definition refused as it runs (see
                // translate()).
                const bool late = e.number == 208 || (e.number == 207 && generator.namedTablesMadeHere())
                    || raisedWhenRun(e.number);
                if (!late || transactional)
                    throw;
                result.statements.resize(before);
                result.ok = false;
                result.failure.nativeError = e.number;
                result.failure.sqlState = sqlStateFor(e.number);
                result.failure.message = e.message;
                return result;
            }
        }
    } catch (const SqlError& e) {
        result.ok = false;
        result.statements.clear();
        result.failure.nativeError = e.number;
        result.failure.sqlState = sqlStateFor(e.number);
        result.failure.message = e.message;
    }
    return result;
}

std::optional<Table> tableMadeBy(const QString& createTable, const Catalog& catalog, Target target)
{
    try {
        const std::vector<ParsedStatement> parsed = parseBatch(createTable);
        if (parsed.size() != 1)
            return std::nullopt;
        Generator generator(catalog, Dialect::of(target));
        std::vector<Statement> ignored;
        generator.statement(parsed.front(), ignored);
        return generator.lastTableMade();
    } catch (const SqlError&) {
        return std::nullopt;
    }
}

} // namespace tsql
