#pragma once

#include "platform/tsql/Translator.h"

#include <QHash>
#include <QString>
#include <optional>

struct sqlite3;

namespace ado::sqlite {

// The translator's view of the open database: tables and views with their
// declared column types, read on demand and kept until the schema changes.
class SchemaCatalog : public tsql::Catalog {
public:
    explicit SchemaCatalog(sqlite3* db) : db_(db) { }
    const tsql::Table* findTable(const QString& name) const override;
    // All tables and views, in name order (for OpenSchema).
    std::vector<tsql::Table> allTables() const;
    // Primary-key columns of a table, in key order.
    QStringList primaryKey(const QString& table) const;
    void invalidate() { tables_.clear(); }

private:
    std::optional<tsql::Table> load(const QString& name) const;
    sqlite3* db_;
    mutable QHash<QString, std::optional<tsql::Table>> tables_;
};

} // namespace ado::sqlite
