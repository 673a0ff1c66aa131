#pragma once

#include "platform/engine/DatabaseEngine.h"
#include "platform/speaking/LearnedChanges.h"
#include "platform/speaking/RowLimit.h"
#include "platform/tsql/TranslationCache.h"

#include <QHash>
#include <QString>
#include <memory>

namespace ado::speaking {

// The SQL Server dialect the program speaks, put into an engine's own: one
// per open connection, above its engine. Translations are kept by text, and
// changes that differ only in their values by shape (see LearnedChanges);
// both are forgotten when a script changes the schema, or
// when the engine finds it changed by another connection. A batch the
// translator refuses runs nothing and reports SQL Server's error, in the
// name of the engine's provider.
class Pipeline {
public:
    explicit Pipeline(DatabaseEngine& engine);
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Runs a statement or batch written in SQL Server's dialect. With an
    // observer, each statement is reported as it ends and lastQuery stays empty.
    DatabaseEngine::BatchOutcome execute(const QString& text, const DatabaseEngine::StatementObserver& observer = {});

    // SET ROWCOUNT of the session (0: no limit), and putting one back.
    long rowLimit() const { return rowLimit_.limit(); }
    void setRowLimit(long limit) { rowLimit_.set(limit); }

    // SET XACT_ABORT of the session: a run-time error ends the batch and
    // undoes the whole transaction when one is open.
    bool xactAbort() const { return xactAbort_; }
    // How many batches such an error ended (a caller running a batch in
    // pieces stops when it grows).
    std::size_t batchesAborted() const { return batchesAborted_; }

    // A temporary table this connection made apart from the statements that
    // use it (a script's table variable), described by its CREATE TABLE text:
    // the catalogue the translator reads finds it, typed as a table's
    // columns are, until forgetTable.
    void describeTable(const QString& createTable);
    void forgetTable(const QString& name);

    // How many shapes of changes this connection has learned.
    std::size_t learnedShapes() const { return learned_.size(); }
    // How many batches ran from learned shapes, with no new translation.
    std::size_t batchesFromShapes() const { return learned_.batchesRun(); }

private:
    using Deliver = DatabaseEngine::Deliver;
    void runBatch(const QString& batch, bool streamLast, const Deliver& deliver);
    std::shared_ptr<const tsql::Translation> translate(const QString& batch, const Deliver& deliver);
    void forget();
    // Undoes the transaction after a run-time error under SET XACT_ABORT ON.
    void abortTransaction();

    // The engine's catalogue with the tables described here over it.
    class DescribedTables : public tsql::Catalog {
    public:
        const tsql::Catalog* below = nullptr;
        QHash<QString, tsql::Table> tables; // by lower-case name
        const tsql::Table* findTable(const QString& name) const override
        {
            if (!tables.isEmpty())
                if (auto it = tables.constFind(name.toLower()); it != tables.constEnd())
                    return &*it;
            return below->findTable(name);
        }
    };

    DatabaseEngine& engine_;
    DatabaseEngine::Speech speech_;
    mutable DescribedTables described_;
    RowLimit rowLimit_; // SET ROWCOUNT of the session
    bool xactAbort_ = false;
    std::size_t batchesAborted_ = 0;
    tsql::TranslationCache translations_;
    LearnedChanges learned_;
};

} // namespace ado::speaking
