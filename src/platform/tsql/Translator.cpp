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
                // does any name error of a statement on a table made earlier
                // in the batch (see translate()).
                const bool late = e.number == 208 || (e.number == 207 && generator.namedTablesMadeHere());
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

} // namespace tsql
