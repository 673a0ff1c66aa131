#include "platform/tsql/Dialect.h"

#include "platform/tsql/Generator.h"

namespace tsql {

const Dialect& sqliteDialect();
const Dialect& postgresDialect();

namespace {

thread_local const Dialect* currentDialect = nullptr;

} // namespace

const Dialect& Dialect::of(Target target)
{
    return target == Target::Postgres ? postgresDialect() : sqliteDialect();
}

const Dialect& Dialect::current()
{
    return currentDialect ? *currentDialect : sqliteDialect();
}

Dialect::Scope::Scope(const Dialect& d) : m_previous(currentDialect)
{
    currentDialect = &d;
}

Dialect::Scope::~Scope()
{
    currentDialect = m_previous;
}

QString Dialect::createIfMissing(const QString& create) const
{
    for (const char* head : {"CREATE TEMP TABLE ", "CREATE TABLE ", "CREATE VIEW ", "CREATE TRIGGER ",
                             "CREATE UNIQUE INDEX ", "CREATE INDEX "}) {
        const QString h = QString::fromLatin1(head);
        if (create.startsWith(h))
            return QString(create).insert(h.size(), QStringLiteral("IF NOT EXISTS "));
    }
    return create;
}

QString Dialect::like(const Value& x, const Value& pattern, const QString& escape, bool negated) const
{
    QString sql = QStringLiteral("%1 %2LIKE %3")
                      .arg(operand(x, prec::Relational), negated ? QStringLiteral("NOT ") : QString(),
                           operand(pattern, prec::Bitwise));
    if (!escape.isEmpty())
        sql += QStringLiteral(" ESCAPE ") + escape;
    return sql;
}

} // namespace tsql
