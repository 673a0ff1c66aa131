#include "platform/speaking/RowLimit.h"

#include "platform/engine/ProviderFailure.h"

#include <QRegularExpression>

#include <algorithm>

namespace ado::speaking {

namespace {

// A query's rows, at most so many.
class LimitedRows : public RowSource {
public:
    LimitedRows(std::unique_ptr<RowSource> rows, long limit) : rows_(std::move(rows)), limit_(limit) { }
    bool next(Row& row, RawRow* raw) override
    {
        if (read_ >= limit_ || !rows_->next(row, raw))
            return false;
        ++read_;
        return true;
    }
    void rewind() override
    {
        rows_->rewind();
        read_ = 0;
    }
    long count() override { return std::min(rows_->count(), limit_); }

private:
    std::unique_ptr<RowSource> rows_;
    long limit_;
    long read_ = 0;
};

// The statement's words outside its texts: a value may hold any word.
QString wordsOf(const QString& sql)
{
    static const QRegularExpression texts(QStringLiteral("N?'(?:[^']|'')*'"));
    QString words = sql;
    words.replace(texts, QStringLiteral("''"));
    return words.trimmed();
}

} // namespace

bool RowLimit::take(const tsql::Statement& setting)
{
    if (setting.procedure != QLatin1String("ROWCOUNT"))
        return false;
    limit_ = setting.arguments.value(0).toLong();
    return true;
}

bool RowLimit::allows(const tsql::Statement& st) const
{
    using Kind = tsql::Statement::Kind;
    if (limit_ == 0 || st.kind == Kind::Query || st.kind == Kind::Transaction || st.kind == Kind::Setting)
        return true;
    static const QRegularExpression changesMet(
        QStringLiteral("^(?:UPDATE|DELETE|SELECT)\\b|^INSERT\\b.*\\bSELECT\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return !changesMet.match(wordsOf(st.original)).hasMatch();
}

Error RowLimit::refusal(const QString& provider) const
{
    return providerError(provider, hresult::ErrorsInCommand, QStringLiteral("42000"), 50000,
                         QStringLiteral("SET ROWCOUNT %1 is in force: this database does not limit the rows an "
                                        "UPDATE, DELETE, INSERT ... SELECT or SELECT ... INTO changes, so the "
                                        "statement was not run. SET ROWCOUNT 0 lifts the limit.")
                             .arg(limit_));
}

DatabaseEngine::Deliver RowLimit::limiting(const DatabaseEngine::Deliver& deliver) const
{
    if (limit_ == 0)
        return deliver;
    const long limit = limit_;
    return [deliver, limit](DatabaseEngine::StatementReport& report) {
        if (report.result && report.result->rows)
            report.result->rows = std::make_unique<LimitedRows>(std::move(report.result->rows), limit);
        deliver(report);
    };
}

} // namespace ado::speaking
