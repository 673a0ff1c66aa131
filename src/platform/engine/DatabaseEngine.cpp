#include "platform/engine/DatabaseEngine.h"

namespace ado {

QString DatabaseEngine::copyFile(const QString& destination)
{
    Q_UNUSED(destination);
    return QStringLiteral("the database is not a file");
}

DatabaseEngine::BatchOutcome DatabaseEngine::runScript(const Script& script, const StatementObserver& observer)
{
    OutcomeCollector collector(observer);
    script([&](StatementReport& report) { collector.take(report); });
    return std::move(collector.outcome());
}

void DatabaseEngine::runChanges(const std::vector<LearnedStep>& steps, const Deliver& deliver)
{
    for (const LearnedStep& step : steps)
        step.change->run(*step.shape, deliver);
}

void OutcomeCollector::take(DatabaseEngine::StatementReport& report)
{
    out_.recordsAffected += report.changes;
    out_.errors.insert(out_.errors.end(), report.errors.begin(), report.errors.end());
    if (observer_)
        observer_(report);
    else if (report.result)
        out_.lastQuery = std::move(report.result);
}

} // namespace ado
