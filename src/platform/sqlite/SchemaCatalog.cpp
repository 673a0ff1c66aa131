#include "platform/sqlite/SchemaCatalog.h"

#include "platform/engine/DeclaredType.h"
#include "platform/sqlite/SqliteHandles.h"
#include "platform/tsql/Names.h"

#include <QRegularExpression>

#include <map>

namespace ado::sqlite {

namespace {

StmtHandle prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return StmtHandle(raw);
}

// A statement the catalogue asks again and again, kept prepared: SQLite
// compiles it again by itself when the schema changed. Left as it was after
// a step (reset, no values bound) by Reuse.
sqlite3_stmt* kept(sqlite3* db, StmtHandle& slot, const char* sql)
{
    if (!slot) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        slot = StmtHandle(raw);
    }
    return slot.get();
}

struct Reuse {
    sqlite3_stmt* s;
    ~Reuse()
    {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

QString columnText(sqlite3_stmt* s, int i)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, i)) : QString();
}

} // namespace

std::optional<tsql::Table> SchemaCatalog::load(const QString& name, QString* definition) const
{
    sqlite3_stmt* master = kept(db_, master_,
                                "SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name = ?1 COLLATE SSCI");
    if (!master)
        return std::nullopt;
    tsql::Table table;
    {
        const Reuse reuse{master};
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(master, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(master) != SQLITE_ROW)
            return std::nullopt;
        table.name = columnText(master, 0);
        table.isView = columnText(master, 1) == QLatin1String("view");
        *definition = columnText(master, 2);
    }

    sqlite3_stmt* info
        = kept(db_, columns_,
               "SELECT name, type, \"notnull\", pk, hidden, dflt_value FROM pragma_table_xinfo(?1) WHERE hidden <> 1");
    if (!info)
        return table;
    const Reuse reuse{info};
    const QByteArray exact = table.name.toUtf8();
    sqlite3_bind_text(info, 1, exact.constData(), static_cast<int>(exact.size()), SQLITE_TRANSIENT);
    int keyColumns = 0;
    int integerKey = -1;
    while (sqlite3_step(info) == SQLITE_ROW) {
        tsql::Column c;
        c.name = columnText(info, 0);
        c.declaredType = columnText(info, 1);
        const DeclaredType t = parseDeclaredType(c.declaredType);
        c.type = t.typeClass;
        c.size = t.textSize;
        c.notNull = sqlite3_column_int(info, 2) != 0;
        c.computed = sqlite3_column_int(info, 4) >= 2;    // generated, virtual or stored
        c.readChecked = sqlite3_column_int(info, 4) == 2; // virtual: its range checked when read
        c.defaultSql = columnText(info, 5);
        c.defaultKnown = true;
        if (sqlite3_column_int(info, 3) > 0) {
            ++keyColumns;
            if (c.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = static_cast<int>(table.columns.size());
        }
        table.columns.push_back(std::move(c));
    }
    // A view's columns made by expressions: their SQL Server types as the
    // view's definition keeps them.
    if (table.isView) {
        const QStringList types = tsql::viewTypesOf(*definition);
        for (std::size_t i = 0; i < table.columns.size() && i < std::size_t(types.size()); ++i) {
            const QString& kept = types[qsizetype(i)];
            if (kept.isEmpty())
                continue;
            tsql::Column& c = table.columns[i];
            const DeclaredType t = parseDeclaredType(kept);
            c.declaredType = kept;
            c.type = t.typeClass;
            c.size = t.textSize;
        }
    }
    // A lone INTEGER PRIMARY KEY is the row id, never NULL; as an identity
    // of another seed or increment than 1 it carries their mark.
    if (keyColumns == 1 && integerKey >= 0 && !table.isView) {
        tsql::Column& key = table.columns[static_cast<std::size_t>(integerKey)];
        key.notNull = true;
        static const QRegularExpression mark(QStringLiteral("/\\*ss_identity\\((-?\\d+),(-?\\d+)\\)\\*/"));
        const QRegularExpressionMatch m = mark.match(*definition);
        if (m.hasMatch()) {
            key.identitySeed = m.captured(1).toLongLong();
            key.identityIncrement = m.captured(2).toLongLong();
        }
    }
    return table;
}

bool SchemaCatalog::stillHolds(const QString& key, const Entry& entry) const
{
    if (entry.table && entry.table->isView)
        return false;
    sqlite3_stmt* s = kept(db_, check_,
                           "SELECT name, type, sql, (SELECT count(*) FROM temp.sqlite_master WHERE name = ?1 COLLATE "
                           "SSCI) FROM main.sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE SSCI");
    if (!s)
        return false;
    const QByteArray utf8 = key.toUtf8();
    sqlite3_bind_text(s, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(s);
    bool holds = false;
    if (step == SQLITE_DONE)
        holds = !entry.table; // missing then, missing now
    else if (step == SQLITE_ROW && entry.table)
        holds = columnText(s, 0) == entry.table->name && columnText(s, 1) == QLatin1String("table")
            && columnText(s, 2) == entry.definition && sqlite3_column_int(s, 3) == 0;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return holds;
}

const tsql::Table* SchemaCatalog::findTable(const QString& name) const
{
    QString key = name.toLower();
    if (key.startsWith(QLatin1String("dbo.")))
        key = key.mid(4);
    auto it = tables_.find(key);
    if (it == tables_.end() || (it->second.generation != generation_ && !stillHolds(key, it->second))) {
        Entry entry;
        entry.table = load(key, &entry.definition);
        entry.generation = generation_;
        if (it == tables_.end())
            it = tables_.emplace(key, std::move(entry)).first;
        else
            it->second = std::move(entry);
    }
    it->second.generation = generation_;
    return it->second.table ? &*it->second.table : nullptr;
}

std::vector<tsql::Table> SchemaCatalog::allTables() const
{
    std::vector<tsql::Table> out;
    StmtHandle master = prepare(db_,
                                "SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY name COLLATE NOCASE");
    if (!master)
        return out;
    QStringList names;
    while (sqlite3_step(master.get()) == SQLITE_ROW)
        names << columnText(master.get(), 0);
    for (const QString& n : names)
        if (const tsql::Table* t = findTable(n))
            out.push_back(*t);
    return out;
}

std::vector<std::pair<QString, bool>> SchemaCatalog::allNames() const
{
    std::vector<std::pair<QString, bool>> out;
    StmtHandle master = prepare(db_,
                                "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY name COLLATE NOCASE");
    if (!master)
        return out;
    while (sqlite3_step(master.get()) == SQLITE_ROW) {
        const QString name = columnText(master.get(), 0);
        if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) {
            // Found by the rest of its name, as allTables finds it.
            if (const tsql::Table* t = findTable(name))
                out.emplace_back(t->name, t->isView);
            continue;
        }
        out.emplace_back(name, columnText(master.get(), 1) == QLatin1String("view"));
    }
    return out;
}

QStringList SchemaCatalog::primaryKey(const QString& table) const
{
    StmtHandle info = prepare(db_, "SELECT name, pk FROM pragma_table_info(?1) WHERE pk > 0");
    if (!info)
        return {};
    const QByteArray utf8 = table.toUtf8();
    sqlite3_bind_text(info.get(), 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    std::map<int, QString> ordered;
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        ordered[sqlite3_column_int(info.get(), 1)] = columnText(info.get(), 0);
    QStringList out;
    for (const auto& [pos, col] : ordered)
        out << col;
    return out;
}

} // namespace ado::sqlite
