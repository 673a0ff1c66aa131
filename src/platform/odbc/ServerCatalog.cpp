#include "platform/odbc/ServerCatalog.h"

#include "platform/odbc/CatalogRows.h"
#include "platform/odbc/Statement.h"
#include "platform/tsql/Names.h"

#include <QSet>

namespace ado::odbc {

namespace {

// Each table and view outside the server's own schemas, named
// "schema.name.kind", with the versions (xmin and place) of the rows its
// columns, defaults and comments are read from; and, named "", those of
// the domains its columns may be declared with. A row changed, added or
// removed changes its version, and going back (a rollback) brings the old
// one back: equal stamps mean what the catalogue read is still so. Each
// also gives its schema, name and kind, in the order of the driver's
// SQLTables (by schema, then name, as the server sorts names).
const char* const kStamps
    = "SELECT n.nspname || '.' || c.relname || '.' || c.relkind::text, c.oid::text "
      "|| '/' || coalesce((SELECT string_agg(a.xmin::text || a.ctid::text, ' ' ORDER BY a.attnum) "
      "FROM pg_attribute a WHERE a.attrelid = c.oid), '') "
      "|| '/' || coalesce((SELECT string_agg(d.xmin::text || d.ctid::text, ' ' ORDER BY d.adnum) "
      "FROM pg_attrdef d WHERE d.adrelid = c.oid), '') "
      "|| '/' || coalesce((SELECT string_agg(s.xmin::text || s.ctid::text, ' ' ORDER BY s.classoid, s.objsubid) "
      "FROM pg_description s WHERE s.objoid = c.oid), '') "
      ", n.nspname, c.relname, c.relkind::text "
      "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND n.nspname NOT IN ('pg_catalog', 'information_schema', "
      "'pg_toast') "
      "UNION ALL SELECT '', coalesce(string_agg(t.oid::text || t.xmin::text || t.ctid::text, ' ' ORDER BY t.oid), ''), "
      "NULL, NULL, NULL "
      "FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
      "WHERE t.typtype = 'd' AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
      "ORDER BY 3, 4";

// The lower-case name of a stamp's table ("schema.name.kind").
QString stampedName(const QString& key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    return key.mid(dot + 1, key.size() - dot - 3).toLower();
}

} // namespace

void ServerCatalog::invalidate()
{
    namesLoaded_ = false;
    names_.clear();
    longNames_.clear();
    tables_.clear();
    keys_.clear();
    declared_.clear();
    stampsTaken_ = false;
    wantStamps_ = false;
    suspect_ = false;
    stamps_.clear();
}

void ServerCatalog::changed()
{
    if (!stamped_ || !stampsTaken_) {
        // A connection that never defines anything never reads stamps; one
        // that does reads them when it next reads the catalogue.
        invalidate();
        wantStamps_ = stamped_;
        return;
    }
    suspect_ = true;
}

ServerCatalog::Stamps ServerCatalog::readStamps() const
{
    // The catalogue's own reading: its columns are not declared from it.
    declaring_ = true;
    Stamps stamps;
    listed_.emplace();
    try {
        // Prepared once for the connection: the server plans the query once
        // instead of at each reading.
        if (prepared_ != session_.opened()) {
            Statement(session_).execute(QStringLiteral("PREPARE zelto_catalog_stamps AS ")
                                        + QString::fromLatin1(kStamps));
            prepared_ = session_.opened();
        }
        Statement st(session_);
        st.execute(QStringLiteral("EXECUTE zelto_catalog_stamps"));
        for (const Row& r : st.rows(st.columns())) {
            if (r.size() != 5)
                continue;
            stamps.insert(catalogText(r[0]), catalogText(r[1]));
            if (r[2].isNull() || !listed_)
                continue;
            // The tables and views SQLTables lists (it leaves out the
            // schema pg_temp_1 and the server's own); a kind it may name
            // otherwise leaves the names to it.
            ServerTable t{catalogText(r[2]), catalogText(r[3]), QString()};
            if (t.schema == QLatin1String("pg_temp_1") || isSystemSchema(t.schema))
                continue;
            const QString kind = catalogText(r[4]);
            if (kind == QLatin1String("r"))
                t.type = QStringLiteral("TABLE");
            else if (kind == QLatin1String("v"))
                t.type = QStringLiteral("VIEW");
            else {
                listed_.reset();
                continue;
            }
            listed_->push_back(std::move(t));
        }
    } catch (...) {
        listed_.reset();
        declaring_ = false;
        throw;
    }
    declaring_ = false;
    return stamps;
}

void ServerCatalog::beginReading() const
{
    if (!stamped_ || declaring_)
        return;
    if (!stampsTaken_) {
        if (!wantStamps_)
            return;
        // Taken before anything is read: what is read after them is as they say.
        stamps_ = readStamps();
        stampsTaken_ = true;
        if (!namesLoaded_)
            namesFromStamps();
        return;
    }
    if (!suspect_)
        return;
    Stamps now = readStamps();
    suspect_ = false;
    if (now == stamps_)
        return;
    // Domains changed: any column may now be declared otherwise.
    if (now.value(QString()) != stamps_.value(QString())) {
        namesLoaded_ = false;
        names_.clear();
        tables_.clear();
        keys_.clear();
        declared_.clear();
        stamps_ = std::move(now);
        namesFromStamps();
        return;
    }
    QSet<QString> gone; // lower-case names of the tables read again
    bool namesChanged = false;
    for (auto it = stamps_.cbegin(); it != stamps_.cend(); ++it) {
        const auto found = now.constFind(it.key());
        if (found == now.cend())
            namesChanged = true;
        if (found == now.cend() || *found != *it)
            gone.insert(stampedName(it.key()));
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!stamps_.contains(it.key())) {
            namesChanged = true;
            gone.insert(stampedName(it.key()));
        }
    stamps_ = std::move(now);
    for (auto it = tables_.begin(); it != tables_.end();) {
        const QString& key = it.key();
        const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
        const bool drop
            = gone.contains(key) || (dot >= 0 && gone.contains(key.mid(dot + 1))) || (namesChanged && !it->has_value());
        if (drop)
            it = tables_.erase(it);
        else
            ++it;
    }
    if (namesChanged) {
        namesLoaded_ = false;
        names_.clear();
        namesFromStamps();
    }
    keys_.clear();
    declared_.clear();
}

void ServerCatalog::namesFromStamps() const
{
    // The names listed with the stamps are the server's as the stamps say
    // it is: SQLTables is not asked again.
    if (!listed_)
        return;
    setNames(std::move(*listed_));
    listed_.reset();
}

const QStringList& ServerCatalog::primaryKey(const QString& table) const
{
    beginReading();
    if (const auto it = keys_.constFind(table); it != keys_.constEnd())
        return *it;
    return *keys_.insert(table, serverPrimaryKey(session_, table));
}

void ServerCatalog::loadNames() const
{
    // Loaded once read: a catalogue the server did not give is read again.
    setNames(serverTables(session_));
}

void ServerCatalog::setNames(std::vector<ServerTable> tables) const
{
    names_.clear();
    longNames_.clear();
    for (const ServerTable& t : tables) {
        if (t.name != QLatin1String("zelto_long_names"))
            continue;
        Statement st(session_);
        st.execute(QStringLiteral("SELECT stored, name FROM zelto_long_names"));
        for (const Row& r : st.rows(st.columns()))
            longNames_.insert(catalogText(r[0]), catalogText(r[1]));
    }
    for (ServerTable& t : tables) {
        const QString key = longNames_.value(t.name, t.name).toLower();
        if (!names_.contains(key))
            names_.insert(key, std::move(t));
    }
    namesLoaded_ = true;
}

std::optional<tsql::Table> ServerCatalog::load(const ServerTable& known) const
{
    tsql::Table table;
    table.name = given(known.name);
    table.isView = known.type == QLatin1String("VIEW");
    for (const ServerColumn& sc : serverColumns(session_, known)) {
        const ColumnInfo& info = sc.info;
        tsql::Column c;
        c.name = given(info.name);
        c.type = info.typeClass;
        // A uniqueidentifier's 16 bytes are no size of a text.
        c.size = info.typeClass == tsql::TypeClass::Text && info.definedSize < 2147483647L && info.type != adGUID
            ? static_cast<int>(info.definedSize)
            : 0;
        c.declaredType = c.size > 0 && !sc.typeName.contains(QLatin1Char('('))
            ? QStringLiteral("%1(%2)").arg(sc.typeName).arg(c.size)
            : sc.typeName;
        const QString defaultText = sc.defaultValue.isNull() ? QString() : sc.defaultValue.stringValue();
        c.identity = sc.identity || sc.typeName.contains(QLatin1String("identity"), Qt::CaseInsensitive)
            || sc.typeName.contains(QLatin1String("serial"), Qt::CaseInsensitive)
            || defaultText.startsWith(QLatin1String("nextval("));
        c.notNull = !info.nullable;
        c.computed = sc.computed;
        table.columns.push_back(std::move(c));
    }
    return table;
}

QString ServerCatalog::given(const QString& stored) const
{
    if (!tsql::mayBeStoredLongName(stored))
        return stored;
    if (!namesLoaded_)
        loadNames();
    return longNames_.value(stored, stored);
}

const tsql::Table* ServerCatalog::findTable(const QString& name) const
{
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1String("dbo.")))
        key = key.mid(4);
    beginReading();
    if (const auto it = tables_.constFind(key); it != tables_.constEnd())
        return it->has_value() ? &**it : nullptr;
    if (!namesLoaded_)
        loadNames();
    const auto known = names_.constFind(key);
    std::optional<tsql::Table> table = known == names_.constEnd() ? std::nullopt : load(*known);
    const auto stored = tables_.insert(key, std::move(table));
    return stored->has_value() ? &**stored : nullptr;
}

} // namespace ado::odbc

namespace ado::odbc {

void ServerCatalog::declare(std::vector<ColumnInfo>& columns) const
{
    if (declaring_) // the catalogue's own reading
        return;
    // What was read is checked only when a column comes from a table.
    for (const ColumnInfo& c : columns)
        if (!c.baseTable.isEmpty() && !c.baseColumn.isEmpty()) {
            beginReading();
            break;
        }
    declaring_ = true;
    try {
        for (ColumnInfo& c : columns) {
            // Names longer than the server keeps, as given.
            c.name = given(c.name);
            c.baseTable = given(c.baseTable);
            c.baseColumn = given(c.baseColumn);
            if (c.baseTable.isEmpty() || c.baseColumn.isEmpty()) {
                // A value the statement left unnamed.
                if (c.name == QLatin1String("?column?"))
                    c.name.clear();
                // A computed text is PostgreSQL's unbounded text; SQL Server
                // makes it a varchar (8000 at most).
                if (c.type == adLongVarChar || c.type == adLongVarWChar) {
                    c.type = adVarChar;
                    c.definedSize = 8000;
                }
                continue;
            }
            const QString tableKey = c.baseTable.toLower();
            auto types = declared_.constFind(tableKey);
            if (types == declared_.constEnd()) {
                QHash<QString, DeclaredType> byColumn;
                if (const tsql::Table* table = findTable(c.baseTable))
                    for (const tsql::Column& column : table->columns)
                        byColumn.insert(column.name.toLower(), parseDeclaredType(column.declaredType));
                types = declared_.insert(tableKey, std::move(byColumn));
            }
            if (const auto t = types->constFind(c.baseColumn.toLower()); t != types->constEnd())
                c = withDeclaredType(c, *t);
        }
    } catch (...) {
        declaring_ = false;
        throw;
    }
    declaring_ = false;
}

} // namespace ado::odbc
