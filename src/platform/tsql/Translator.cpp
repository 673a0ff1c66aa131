#include "platform/tsql/Translator.h"

#include "platform/tsql/Dialect.h"
#include "platform/tsql/Generator.h"
#include "platform/tsql/PageRewrite.h"
#include "platform/tsql/Parser.h"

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
    Translation result;
    try {
        std::vector<ParsedStatement> parsed = parseBatch(batch);
        rewritePageQueries(parsed, catalog);
        Generator generator(catalog, Dialect::of(target));
        for (const ParsedStatement& st : parsed)
            generator.statement(st, result.statements);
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
