#include "platform/speaking/Pipeline.h"

#include "platform/engine/ProviderFailure.h"
#include "platform/speaking/GoBatches.h"

namespace ado::speaking {

namespace {

// SQL Server's error for a batch it does not compile.
Error refusal(const QString& provider, const tsql::Failure& f)
{
    return providerError(provider, f.nativeError == 208 ? hresult::NoTable : hresult::ErrorsInCommand, f.sqlState,
                         f.nativeError, f.message);
}

// Whether the text names XACT_ABORT, in any case: looked for by its "_"
// (a vector search of one character) instead of a search blind to case of
// the whole text, which a batch of one row would pay for every row.
bool mentionsXactAbort(const QString& text)
{
    const QStringView all(text);
    for (qsizetype at = all.indexOf(u'_', 4); at >= 0; at = all.indexOf(u'_', at + 1))
        if (all.mid(at - 4, 4).compare(QLatin1String("XACT"), Qt::CaseInsensitive) == 0
            && all.mid(at + 1, 5).compare(QLatin1String("ABORT"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

Pipeline::Pipeline(DatabaseEngine& engine) : engine_(engine), speech_(engine.speech()), learned_(engine) { }

void Pipeline::abortTransaction()
{
    tsql::Statement rollback;
    rollback.kind = tsql::Statement::Kind::Transaction;
    rollback.text = QStringLiteral("ROLLBACK");
    rollback.original = rollback.text;
    engine_.run(rollback, false, [](DatabaseEngine::StatementReport&) {});
}

void Pipeline::forget()
{
    engine_.forgetSchema();
    translations_.clear();
    learned_.clear();
}

DatabaseEngine::BatchOutcome Pipeline::execute(const QString& text, const DatabaseEngine::StatementObserver& observer)
{
    try {
        if (engine_.schemaChangedElsewhere()) {
            translations_.clear();
            learned_.clear();
        }
    } catch (const EngineFailure& f) {
        DatabaseEngine::BatchOutcome out;
        out.errors = f.errors();
        return out;
    }
    const bool streamLast = !observer;
    return engine_.runScript(
        [&](const Deliver& deliver) {
            // A batch ended by an error under SET XACT_ABORT ON ends alone:
            // the batches after it run, each translated in its turn.
            const bool apart = speech_.batchesApart || xactAbort_ || mentionsXactAbort(text);
            if (!apart) {
                runBatch(text, streamLast, deliver);
                return;
            }
            for (const QString& batch : batchesOf(text))
                runBatch(batch, streamLast, deliver);
        },
        observer);
}

std::shared_ptr<const tsql::Translation> Pipeline::translate(const QString& batch, const Deliver& deliver)
{
    // Under SET ROWCOUNT the changes are written with the limit.
    const long limit = rowLimit_.limit();
    const QString key = limit > 0 ? batch + QChar(0) + QString::number(limit) : batch;
    if (auto kept = translations_.find(key))
        return kept;
    tsql::Translation translation;
    try {
        described_.below = &engine_.schema();
        translation = tsql::translate(batch, described_, speech_.target, limit);
    } catch (const EngineFailure& f) {
        // The schema could not be read: its errors as the engine gave them,
        // and nothing kept, so it is read again next time.
        DatabaseEngine::StatementReport report;
        report.errors = f.errors();
        deliver(report);
        return nullptr;
    } catch (const std::exception& e) {
        translation.ok = false;
        translation.failure.message = QString::fromUtf8(e.what());
    }
    return translations_.keep(key, std::move(translation));
}

void Pipeline::describeTable(const QString& createTable)
{
    described_.below = &engine_.schema();
    if (std::optional<tsql::Table> made = tsql::tableMadeBy(createTable, described_, speech_.target)) {
        described_.tables.insert(made->name.toLower(), std::move(*made));
        translations_.clear();
        learned_.clear();
    }
}

void Pipeline::forgetTable(const QString& name)
{
    if (described_.tables.remove(name.toLower()) > 0) {
        translations_.clear();
        learned_.clear();
    }
}

void Pipeline::runBatch(const QString& batch, bool streamLast, const Deliver& deliver)
{
    using Kind = tsql::Statement::Kind;
    if (!speech_.translates) {
        // Taken as written: every count of the batch is of rows changed.
        tsql::Statement asWritten;
        asWritten.kind = Kind::Change;
        asWritten.text = batch;
        asWritten.original = batch;
        engine_.run(asWritten, streamLast, deliver);
        return;
    }
    // Changes of shapes already learned: their own values in the learned
    // translations, with no new translation.
    const bool mayLearn = rowLimit_.limit() == 0 && !xactAbort_ && tsql::changesRows(batch);
    if (mayLearn && learned_.run(batch, speech_.target, deliver))
        return;
    const std::shared_ptr<const tsql::Translation> translation = translate(batch, deliver);
    if (!translation)
        return;
    auto refuse = [&] {
        DatabaseEngine::StatementReport report;
        report.errors.push_back(refusal(engine_.providerName(), translation->failure));
        deliver(report);
    };
    // A name missing when its statement's turn comes: the statements before
    // it run first, outside a transaction (inside one nothing runs).
    const bool stopsLater = !translation->ok && !translation->statements.empty() && !engine_.inTransaction();
    if (!translation->ok && !stopsLater) {
        refuse();
        return;
    }
    std::vector<tsql::Statement> statements;
    statements.reserve(translation->statements.size());
    for (const tsql::Statement& st : translation->statements)
        if (st.kind != Kind::NoOp
            && (st.kind == Kind::Procedure || st.kind == Kind::Setting || !st.text.trimmed().isEmpty()))
            statements.push_back(st);
    if (std::vector<Error> refused = engine_.compile(statements); !refused.empty()) {
        DatabaseEngine::StatementReport report;
        report.errors = std::move(refused);
        deliver(report);
        return;
    }
    bool schemaChanged = false;
    // A guard that failed ends its statement: the pieces after it made of
    // the same statement are not run (the next guard starts another one).
    bool guardFailed = false;
    const QString* guarded = nullptr;
    for (std::size_t k = 0; k < statements.size(); ++k) {
        const tsql::Statement& st = statements[k];
        if (guardFailed && !st.guard && guarded && st.original == *guarded)
            continue;
        guardFailed = false;
        if (st.guard) {
            guarded = &st.original;
            engine_.run(st, false, [&](DatabaseEngine::StatementReport& report) {
                guardFailed = !report.errors.empty();
                if (guardFailed)
                    deliver(report);
            });
            schemaChanged = true;
            continue;
        }
        // What was read of the schema is forgotten after any definition,
        // whether or not it succeeded.
        const bool defines = st.kind == Kind::Ddl || st.kind == Kind::Other;
        schemaChanged = schemaChanged || defines;
        if (st.kind == Kind::Setting && rowLimit_.take(st))
            continue;
        if (st.kind == Kind::Setting && st.procedure == QLatin1String("XACT_ABORT")) {
            xactAbort_ = st.arguments.value(0) == QLatin1String("ON");
            continue;
        }
        bool failed = false;
        const Deliver limited = rowLimit_.limiting(deliver);
        const Deliver seen = [&](DatabaseEngine::StatementReport& report) {
            failed = failed || !report.errors.empty();
            limited(report);
        };
        const Deliver& told = xactAbort_ ? seen : limited;
        bool goOn = true;
        if (st.kind == Kind::Procedure)
            engine_.callProcedure(st, told);
        else
            goOn = engine_.run(st, streamLast && k + 1 == statements.size(), told);
        // Under SET XACT_ABORT ON a run-time error ends the batch and
        // undoes the whole transaction.
        if (failed && st.kind != Kind::Transaction) {
            ++batchesAborted_;
            if (engine_.inTransaction())
                abortTransaction();
            forget(); // definitions of the transaction are undone with it
            return;
        }
        if (!goOn)
            break;
        // The statements after a definition read their results' columns as
        // it left them (a table made again with other types, in one batch).
        if (defines && k + 1 < statements.size())
            engine_.forgetSchema();
    }
    if (schemaChanged)
        forget();
    else if (mayLearn)
        learned_.learn(*translation);
    if (stopsLater)
        refuse();
}

} // namespace ado::speaking
