#include "platform/speaking/RowLimit.h"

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

} // namespace

bool RowLimit::take(const tsql::Statement& setting)
{
    if (setting.procedure != QLatin1String("ROWCOUNT"))
        return false;
    limit_ = setting.arguments.value(0).toLong();
    return true;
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
