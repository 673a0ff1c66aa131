#include "platform/sqlite/EmbeddedEngine.h"

#include "platform/sqlite/Backup.h"
#include "platform/sqlite/RowWriter.h"
#include "platform/sqlite/SchemaRowsets.h"

namespace ado::sqlite {

namespace {

DatabaseEngine::SchemaRows handOver(SchemaRowset rowset)
{
    return {std::move(rowset.columns), std::move(rowset.rows)};
}

class EmbeddedTableWriter : public TableWriter {
public:
    EmbeddedTableWriter(Engine& engine, const QString& table, const std::vector<ColumnInfo>& columns)
        : engine_(engine), writer_(engine, table, columns)
    {
    }
    void insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw) override
    {
        writing([&] { writer_.insert(values, changed, stored, storedRaw); });
    }
    void update(const Row&, const RawRow& original, const Row& values, const std::vector<bool>& changed, Row& stored,
                RawRow& storedRaw) override
    {
        writing([&] { writer_.update(original, values, changed, stored, storedRaw); });
    }
    void remove(const Row&, const RawRow& original) override
    {
        writing([&] { writer_.remove(original); });
    }

private:
    // A row is written on the engine's terms: a transaction begun by BEGIN
    // TRAN takes its write lock first, and a write refused on a busy file
    // while this connection's cursors held an older snapshot runs again once
    // they have given it back (nothing was written when the lock was refused).
    template <class Write>
    void writing(Write&& write)
    {
        try {
            engine_.readyToWrite();
            write();
        } catch (const ProviderFailure&) {
            if (!engine_.readersLetGoAfterBusy())
                throw;
            engine_.readyToWrite();
            write();
        }
    }

    Engine& engine_;
    RowWriter writer_;
};

// A single change learned from its shape: its statement prepared once,
// each change's values bound to it.
class PreparedChange : public DatabaseEngine::LearnedChange {
public:
    PreparedChange(Engine& engine, tsql::ShapeTemplate tpl, StmtHandle stmt)
        : engine_(engine), tpl_(std::move(tpl)), stmt_(std::move(stmt))
    {
    }
    void run(const tsql::Shape& shape, const DatabaseEngine::Deliver& deliver) override
    {
        engine_.runLearned(stmt_.get(), tpl_, shape, deliver);
    }

private:
    Engine& engine_;
    tsql::ShapeTemplate tpl_;
    StmtHandle stmt_;
};

} // namespace

std::unique_ptr<DatabaseEngine::LearnedChange> EmbeddedEngine::learnChange(tsql::ShapeTemplate tpl)
{
    StmtHandle stmt = engine_->prepareLearned(tpl);
    if (!stmt)
        return nullptr;
    return std::make_unique<PreparedChange>(*engine_, std::move(tpl), std::move(stmt));
}

DatabaseEngine::SchemaRows EmbeddedEngine::tables(const std::vector<vb::Variant>& restrictions)
{
    return handOver(schemaTables(*engine_, restrictions));
}

DatabaseEngine::SchemaRows EmbeddedEngine::columns(const std::vector<vb::Variant>& restrictions)
{
    return handOver(schemaColumns(*engine_, restrictions));
}

std::unique_ptr<TableWriter> EmbeddedEngine::tableWriter(const QString& table, const std::vector<ColumnInfo>& columns)
{
    return std::make_unique<EmbeddedTableWriter>(*engine_, table, columns);
}

QString EmbeddedEngine::copyFile(const QString& destination)
{
    return backupTo(*engine_, destination);
}

QStringList EmbeddedEngine::checkFile()
{
    return checkIntegrity(*engine_);
}

} // namespace ado::sqlite
