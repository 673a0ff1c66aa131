// zelto-sql --migrar on the public SQL Server sample scripts (Northwind,
// pubs) against the same rows loaded bare. On the embedded file the bare
// side is plain SQLite: the tables and indexes a migration made, then the
// script's own INSERT statements (made SQLite's by a few text rules, not by
// the translator) through sqlite3_exec, all in one transaction. On
// PostgreSQL (ZELTO_TEST_SERVER, as server_bench) it is `psql -f` of
// pg_dump's definitions of the tables a migration made with the script's
// INSERT statements, made PostgreSQL's by the same rules, between its
// sections. Wall time is compared (the file's also by CPU time, steadier
// on a shared machine: both sides run in this process). Every side starts from a new database (on the server with what
// translated statements rely on, made before the clock runs); the rows of
// each table are counted on both sides before anything is measured.

#include "BareOdbc.h"
#include "BareSqlite.h"
#include "RatioReport.h"
#include "zelto_sql/Migration.h"

#include "platform/tsql/Translator.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

struct Script {
    const char* name;
    const char* file;
};
const Script kScripts[] = {{"Northwind", "instnwnd.sql"}, {"pubs", "instpubs.sql"}};

QString scriptPath(const Script& s)
{
    return QStringLiteral(ZELTO_SOURCE_DIR "/tests/db/data/public/") + QLatin1String(s.file);
}

QString readScript(const Script& s)
{
    QFile f(scriptPath(s));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("script not found");
    QTextStream in(&f);
    in.setAutoDetectUnicode(true);
    return in.readAll();
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString freshFile(const QString& name)
{
    const QString path = folder().filePath(name);
    for (const char* tail : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(tail));
    return path;
}

// A value of the script as the bare target writes it: no N before a text,
// a date written m/d/y as ISO, a binary 0x... as the target's, money
// without its $.
QString bareValue(const QString& literal, bool postgres)
{
    if (literal.startsWith(QLatin1Char('$')))
        return literal.mid(1);
    if (literal.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return postgres ? QStringLiteral("'\\x%1'").arg(literal.mid(2)) : QStringLiteral("X'%1'").arg(literal.mid(2));
    const QString text = literal.startsWith(QLatin1Char('\'')) ? literal : literal.mid(1);
    static const QRegularExpression date(QStringLiteral("^'(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})'$"));
    const QRegularExpressionMatch m = date.match(text);
    if (!m.hasMatch())
        return text;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    return QStringLiteral("'%1-%2-%3 00:00:00'")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'));
}

// The tables a migration made, by their name in lower case: as the bare
// side names them (PostgreSQL keeps the case of a name quoted when it was
// made), and, for a table with an identity, its other columns, which an
// INSERT without a column list names.
struct BareTables {
    std::map<QString, QString> names;
    std::map<QString, QString> otherColumns;
};

QString withTable(const QString& insert, const BareTables& tables)
{
    static const QRegularExpression head(
        QStringLiteral("^INSERT INTO\\s+(\"[^\"]+\"|\\[[^\\]]+\\]|[\\w.]+)(\\s*values)?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(insert);
    if (!m.hasMatch())
        return insert;
    QString key = m.captured(1).toLower();
    key.remove(QLatin1Char('"')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (key.startsWith(QLatin1String("dbo.")))
        key = key.mid(4);
    const auto name = tables.names.find(key);
    if (name == tables.names.end())
        return insert;
    QString out = QStringLiteral("INSERT INTO \"%1\"").arg(name->second);
    if (const auto others = tables.otherColumns.find(key); others != tables.otherColumns.end() && m.hasCaptured(2))
        out += QStringLiteral(" (") + others->second + QLatin1Char(')');
    return out + insert.mid(m.capturedEnd(1));
}

// The INSERT statements of the script, each made the bare target's: a
// statement starts on a line starting with INSERT and runs until the next
// statement or GO.
QStringList bareInserts(const QString& script, bool postgres, const BareTables& tables)
{
    static const QRegularExpression insert(QStringLiteral("^\\s*insert\\s+(into\\s+)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression other(
        QStringLiteral("^\\s*(go|set|alter|raiserror|print|if|create|exec|execute|update|delete|select|declare|"
                       "drop|grant|use|begin|end)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression value(QStringLiteral("[Nn]?'(?:[^']|'')*'|\\b0x[0-9A-Fa-f]+|\\$[0-9.]+"));
    QStringList out;
    QString current;
    auto finish = [&] {
        if (current.isEmpty())
            return;
        QString converted;
        qsizetype copied = 0;
        for (auto it = value.globalMatch(current); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            converted += QStringView(current).mid(copied, m.capturedStart() - copied);
            converted += bareValue(m.captured(), postgres);
            copied = m.capturedEnd();
        }
        converted += QStringView(current).mid(copied);
        out << withTable(converted, tables);
        current.clear();
    };
    bool inText = false; // a line inside a text that spans lines
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (!inText) {
            if (const QRegularExpressionMatch m = insert.match(line); m.hasMatch()) {
                finish();
                current = QStringLiteral("INSERT INTO ") + line.mid(m.capturedEnd());
                inText = line.count(QLatin1Char('\'')) % 2 == 1;
                continue;
            }
            if (other.match(line).hasMatch()) {
                finish();
                continue;
            }
        }
        if (!current.isEmpty()) {
            current += QLatin1Char('\n') + line;
            if (line.count(QLatin1Char('\'')) % 2 == 1)
                inText = !inText;
        }
    }
    finish();
    return out;
}

// zelto-sql --migrar into an open connection. Its exit code is not read:
// pubs holds batches about the server itself that fail as on any database
// but its own; whether every row arrived is told by the counts of rows.
void migrateInto(ado::Connection& c, const Script& s)
{
    QString report;
    QTextStream out(&report);
    zeltosql::migrate(c, scriptPath(s), out);
}

// --- The embedded file ---

struct FileSide {
    QStringList schema;  // the tables, indexes, views and triggers a migration made
    QStringList inserts; // the script's rows, SQLite's
};
std::map<std::string, FileSide> g_file;

QStringList tablesOf(sqlite3* db)
{
    QStringList names;
    bench::Sentencia st
        = bench::Preparar(db,
                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "AND name NOT LIKE 'zelto_%' ORDER BY name");
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    return names;
}

QString countsOf(sqlite3* db)
{
    QStringList out;
    for (const QString& t : tablesOf(db)) {
        bench::Sentencia st = bench::Preparar(db, ("SELECT COUNT(*) FROM \"" + t + "\"").toUtf8().constData());
        sqlite3_step(st.get());
        out << t + QLatin1Char('=') + QString::number(sqlite3_column_int64(st.get(), 0));
    }
    return out.join(QLatin1Char(' '));
}

void migrateFile(const Script& s, const QString& path)
{
    auto c = ado::Connection::create();
    c->Open(QStringLiteral("Server=sqlite;Database=%1;Create=yes").arg(path));
    migrateInto(*c, s);
    c->Close();
}

// Returns the statements that failed. (The program's own tables, such as
// the procedures it keeps, are made bare too but not compared.)
int loadBareFile(const FileSide& side, const QString& path)
{
    bench::Sqlite db = bench::AbrirArchivo(path);
    int failed = 0;
    bench::Ejecutar(db.get(), "BEGIN");
    for (const QStringList* list : {&side.schema, &side.inserts})
        for (const QString& sql : *list)
            if (sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                ++failed;
    bench::Ejecutar(db.get(), "COMMIT");
    return failed;
}

void prepareFile(const Script& s)
{
    const QString path = freshFile(QStringLiteral("ref.db"));
    migrateFile(s, path);
    FileSide side;
    bench::Sqlite ref = bench::AbrirArchivo(path);
    bench::Sentencia st = bench::Preparar(
        ref.get(),
        "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
        "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END, rowid");
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        side.schema << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    BareTables tables;
    for (const QString& t : tablesOf(ref.get())) {
        tables.names[t.toLower()] = t;
        bench::Sentencia info = bench::Preparar(ref.get(), ("PRAGMA table_info(\"" + t + "\")").toUtf8().constData());
        QStringList columns;
        bool identity = false;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2)));
            if (type == QLatin1String("INTEGER") && sqlite3_column_int(info.get(), 5) == 1)
                identity = true;
            else
                columns << QLatin1Char('"')
                        + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)))
                        + QLatin1Char('"');
        }
        if (identity)
            tables.otherColumns[t.toLower()] = columns.join(QStringLiteral(", "));
    }
    side.inserts = bareInserts(readScript(s), false, tables);
    const QString bare = freshFile(QStringLiteral("bare-check.db"));
    const int failed = loadBareFile(side, bare);
    const QString a = countsOf(ref.get()), b = countsOf(bench::AbrirArchivo(bare).get());
    std::printf("%s: %lld INSERT statements; bare SQLite: %d failed\n  migrated: %s\n  bare:     %s\n", s.name,
                static_cast<long long>(side.inserts.size()), failed, qPrintable(a), qPrintable(b));
    std::fflush(stdout);
    if (a != b)
        throw std::runtime_error(std::string(s.name) + ": the bare rows are not the migrated ones");
    g_file[s.name] = std::move(side);
}

void BM_MigrarArchivo(benchmark::State& state, const Script& s)
{
    for (auto _ : state)
        migrateFile(s, freshFile(QStringLiteral("layer.db")));
}

void BM_DesnudoArchivo(benchmark::State& state, const Script& s)
{
    const FileSide& side = g_file.at(s.name);
    for (auto _ : state)
        loadBareFile(side, freshFile(QStringLiteral("bare.db")));
}

// --- PostgreSQL ---

QString g_server;
const QString kPgBin = QStringLiteral("/usr/lib/postgresql/15/bin/");
std::map<std::string, QString> g_psqlFile; // the converted copy, by script

QString host()
{
    return g_server.section(QLatin1Char(':'), 1, 1);
}
QString port()
{
    return g_server.section(QLatin1Char(':'), 2, 2);
}

QString runTool(const QString& tool, QStringList args)
{
    args = QStringList{QStringLiteral("-h"),   host(), QStringLiteral("-p"), port(), QStringLiteral("-U"),
                       QStringLiteral("zelto")}
        + args;
    QProcess p;
    p.start(kPgBin + tool, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            (tool + QLatin1String(": ") + QString::fromUtf8(p.readAllStandardError())).toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A new database with what translated statements rely on.
void newDatabase(const QString& name)
{
    auto admin = bench::SesionDesnuda(g_server, QStringLiteral("postgres"));
    bench::EjecutarDesnudo(*admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    bench::EjecutarDesnudo(*admin, QStringLiteral("CREATE DATABASE %1").arg(name));
    auto s = bench::SesionDesnuda(g_server, name);
    bench::EjecutarDesnudo(*s, tsql::postgresPreamble());
}

void dropDatabase(const QString& name)
{
    auto admin = bench::SesionDesnuda(g_server, QStringLiteral("postgres"));
    bench::EjecutarDesnudo(*admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

QString layerString(const QString& name)
{
    return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UID=zelto;PWD=;").arg(g_server, name);
}

QString serverCounts(const QString& database)
{
    return runTool(QStringLiteral("psql"),
                   {QStringLiteral("-d"), database, QStringLiteral("-Atq"), QStringLiteral("-c"),
                    QStringLiteral("SELECT string_agg(format('%s=%s', c.relname, (xpath('/row/n/text()', "
                                   "query_to_xml(format('SELECT count(*) AS n FROM %I', c.relname), false, true, "
                                   "'')))[1]), ' ' ORDER BY c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid "
                                   "= c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'r' AND c.relname NOT "
                                   "LIKE 'zelto_%'")})
        .trimmed();
}

QString g_database;

void prepareServer(const Script& s)
{
    const QString ref = g_database + QStringLiteral("_ref");
    newDatabase(ref);
    {
        auto c = ado::Connection::create();
        c->Open(layerString(ref));
        migrateInto(*c, s);
        c->Close();
    }
    QStringList tableArguments;
    BareTables tables;
    for (const QString& t : runTool(QStringLiteral("psql"),
                                    {QStringLiteral("-d"), ref, QStringLiteral("-Atq"), QStringLiteral("-c"),
                                     QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        tableArguments << QStringLiteral("-t") << QStringLiteral("public.\"%1\"").arg(t);
        tables.names[t.toLower()] = t;
    }
    auto dump = [&](const char* section) {
        return runTool(QStringLiteral("pg_dump"),
                       QStringList{QStringLiteral("-d"), ref, QStringLiteral("--schema-only"),
                                   QStringLiteral("--section=") + QLatin1String(section)}
                           + tableArguments);
    };
    const QString file = folder().filePath(QStringLiteral("%1.psql").arg(QLatin1String(s.name)));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the psql file");
    QTextStream out(&f);
    out << dump("pre-data");
    out << "SELECT pg_catalog.set_config('search_path', 'public', false);\n"; // the dump empties it
    // The values as the script writes them, as bare SQLite keeps them: pubs
    // has a bit written 3, which SQL Server and the program store as 1.
    out << "ALTER DOMAIN ss_bit DROP CONSTRAINT IF EXISTS ss_bit_check;\n";
    for (const QString& line :
         runTool(QStringLiteral("psql"),
                 {QStringLiteral("-d"), ref, QStringLiteral("-Atq"), QStringLiteral("-F"), QStringLiteral("\t"),
                  QStringLiteral("-c"),
                  QStringLiteral("SELECT lower(table_name), string_agg(quote_ident(column_name), ', ' ORDER BY "
                                 "ordinal_position) FILTER (WHERE NOT (is_identity = 'YES' OR coalesce(column_default, "
                                 "'') LIKE 'nextval%')) FROM information_schema.columns WHERE table_schema = 'public' "
                                 "GROUP BY table_name HAVING bool_or(is_identity = 'YES' OR coalesce(column_default, "
                                 "'') LIKE 'nextval%')")})
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        tables.otherColumns[line.section(QLatin1Char('\t'), 0, 0)] = line.section(QLatin1Char('\t'), 1);
    for (const QString& insert : bareInserts(readScript(s), true, tables))
        out << insert << ";\n";
    out << dump("post-data");
    out.flush();
    f.close();
    g_psqlFile[s.name] = file;
    const QString bare = g_database + QStringLiteral("_bare");
    newDatabase(bare);
    runTool(QStringLiteral("psql"), {QStringLiteral("-d"), bare, QStringLiteral("-q"), QStringLiteral("-f"), file});
    const QString a = serverCounts(ref), b = serverCounts(bare);
    std::printf("%s on PostgreSQL\n  migrated: %s\n  psql -f:  %s\n", s.name, qPrintable(a), qPrintable(b));
    dropDatabase(ref);
    dropDatabase(bare);
    std::fflush(stdout);
    if (a != b)
        throw std::runtime_error(std::string(s.name) + ": the psql rows are not the migrated ones");
}

void BM_MigrarServidor(benchmark::State& state, const Script& s)
{
    const QString name = g_database + QStringLiteral("_layer");
    for (auto _ : state) {
        state.PauseTiming();
        newDatabase(name);
        state.ResumeTiming();
        auto c = ado::Connection::create();
        c->Open(layerString(name));
        migrateInto(*c, s);
        c->Close();
    }
    dropDatabase(name);
}

void BM_PsqlServidor(benchmark::State& state, const Script& s)
{
    const QString name = g_database + QStringLiteral("_psql");
    for (auto _ : state) {
        state.PauseTiming();
        newDatabase(name);
        state.ResumeTiming();
        runTool(QStringLiteral("psql"),
                {QStringLiteral("-d"), name, QStringLiteral("-q"), QStringLiteral("-f"), g_psqlFile.at(s.name)});
    }
    dropDatabase(name);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_server = bench::ServidorPrueba().value_or(QString());
    g_database = QStringLiteral("zelto_migrar_%1").arg(QCoreApplication::applicationPid());
    for (const Script& s : kScripts) {
        prepareFile(s);
        benchmark::RegisterBenchmark((std::string("BM_DesnudoArchivo/") + s.name).c_str(), BM_DesnudoArchivo, s)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("BM_MigrarArchivo/") + s.name).c_str(), BM_MigrarArchivo, s)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
        if (g_server.isEmpty())
            continue;
        prepareServer(s);
        benchmark::RegisterBenchmark((std::string("BM_PsqlServidor/") + s.name).c_str(), BM_PsqlServidor, s)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("BM_MigrarServidor/") + s.name).c_str(), BM_MigrarServidor, s)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    if (g_server.isEmpty())
        std::printf("migrar_bench: ZELTO_TEST_SERVER is not set; PostgreSQL not measured\n");
    bench::Reporte reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    std::printf("\nzelto-sql --migrar / bare (time, median):\n");
    for (const Script& s : kScripts) {
        const std::string n = s.name;
        const std::string file = "/" + n + "/repeats:9", server = "/" + n + "/iterations:1/repeats:3";
        bench::Razon(reporte, (n + " on the file / bare SQLite, one transaction").c_str(), "BM_MigrarArchivo" + file,
                     "BM_DesnudoArchivo" + file);
        bench::Razon(reporte, (n + " on the file, CPU time").c_str(), "BM_MigrarArchivo" + file,
                     "BM_DesnudoArchivo" + file, true);
        bench::Razon(reporte, (n + " on PostgreSQL / psql -f").c_str(), "BM_MigrarServidor" + server,
                     "BM_PsqlServidor" + server);
    }
    return 0;
}
