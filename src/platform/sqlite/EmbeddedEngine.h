#pragma once

#include "platform/engine/DatabaseEngine.h"
#include "platform/sqlite/Engine.h"
#include "platform/sqlite/ErrorMapping.h"

namespace ado::sqlite {

// The embedded SQLite engine seen through the engine interface: it speaks
// SQLite's dialect; each GO batch of a script is translated whole.
class EmbeddedEngine : public DatabaseEngine {
public:
    explicit EmbeddedEngine(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) { }

    Engine& sqlite() const { return *engine_; }

    Speech speech() const override { return {true, tsql::Target::Sqlite, false}; }
    const tsql::Catalog& schema() override { return engine_->catalog(); }
    bool schemaChangedElsewhere() override { return engine_->refreshSchemaVersion(); }
    void forgetSchema() override { engine_->catalog().invalidate(); }
    std::vector<Error> compile(const std::vector<tsql::Statement>& statements) override
    {
        return engine_->compile(statements);
    }
    bool run(const tsql::Statement& statement, bool lastMayStream, const Deliver& deliver) override
    {
        return engine_->run(statement, lastMayStream, deliver);
    }
    void callProcedure(const tsql::Statement& call, const Deliver& deliver) override
    {
        engine_->callProcedure(call, deliver);
    }
    std::unique_ptr<LearnedChange> learnChange(tsql::ShapeTemplate tpl) override;
    SchemaRows tables(const std::vector<vb::Variant>& restrictions) override;
    SchemaRows columns(const std::vector<vb::Variant>& restrictions) override;
    bool inTransaction() const override { return engine_->transactionOpen(); }
    int beginTransaction() override { return engine_->beginTransaction(); }
    void commitTransaction() override { engine_->commitTransaction(); }
    void rollbackTransaction() override { engine_->rollbackTransaction(); }
    void setCommandTimeout(int seconds) override { engine_->setBusyTimeout(seconds * 1000); }
    void setCatalogName(const QString& name) override { engine_->setCatalogName(name); }
    std::unique_ptr<TableWriter> tableWriter(const QString& table, const std::vector<ColumnInfo>& columns) override;
    QString providerName() const override { return sqlite::kProviderSource; }
    QString kindName() const override { return QStringLiteral("SQLite (archivo)"); }
    QString databaseFile() const override { return engine_->path(); }
    QString copyFile(const QString& destination) override;
    QStringList checkFile() override;

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace ado::sqlite
