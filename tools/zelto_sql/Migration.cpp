#include "Migration.h"

#include "DatabaseBatches.h"
#include "Output.h"
#include "ScriptBatches.h"
#include "ScriptRows.h"

#include "platform/ado/ConnectionInternal.h"
#include "platform/ado/Recordset.h"
#include "platform/engine/ConnectionLoss.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/variant/VbError.h"

#include <QFile>

#include <optional>

namespace zeltosql {

namespace {

// The rows a table holds now, 0 when there is no such table; nothing when
// they could not be counted because the server connection was lost.
std::optional<long> rowsIn(ado::Connection& connection, const QString& table)
{
    QString quoted = table;
    quoted.replace(QLatin1Char(']'), QLatin1String("]]"));
    try {
        const auto rs = connection.Execute(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(quoted));
        if (!rs || rs->EOF_())
            return 0;
        return static_cast<long>(rs->fields()[0].Value().intValue());
    } catch (const vb::VbError&) {
        for (const ado::Error& e : connection.errors())
            if (ado::isConnectionLossText(e.Description))
                return std::nullopt;
        return 0;
    }
}

// The rows each of the tables holds now, counted in one statement a hundred
// tables at a time; a table a statement could not count (one dropped, the
// connection lost) is counted alone, as rowsIn counts it.
std::vector<std::optional<long>> rowsInEach(ado::Connection& connection, const QStringList& tables)
{
    constexpr qsizetype kPerStatement = 100;
    std::vector<std::optional<long>> counts;
    counts.reserve(static_cast<std::size_t>(tables.size()));
    for (qsizetype from = 0; from < tables.size(); from += kPerStatement) {
        const QStringList some = tables.mid(from, kPerStatement);
        QStringList each;
        for (QString quoted : some)
            each << QStringLiteral("(SELECT COUNT(*) FROM [%1])")
                        .arg(quoted.replace(QLatin1Char(']'), QLatin1String("]]")));
        bool counted = false;
        if (some.size() > 1) {
            try {
                const auto rs = connection.Execute(QStringLiteral("SELECT ") + each.join(QStringLiteral(", ")));
                if (rs && !rs->EOF_() && rs->fields().Count() == some.size()) {
                    for (int i = 0; i < static_cast<int>(some.size()); ++i)
                        counts.push_back(static_cast<long>(rs->fields()[i].Value().intValue()));
                    counted = true;
                }
            } catch (const vb::VbError&) {
                counted = false;
            }
        }
        if (!counted)
            for (const QString& table : some)
                counts.push_back(rowsIn(connection, table));
    }
    return counts;
}

// Whether a batch was refused only for holding what the database does not
// run (a trigger, a cursor), as the batch flow says it.
bool beyondTheEngine(const std::vector<ado::Error>& errors)
{
    for (const ado::Error& e : errors)
        if (e.NativeError != 102 || !e.Description.contains(QLatin1String("are not run by this database")))
            return false;
    return !errors.empty();
}

struct TableTally {
    long before = 0;     // rows it held before the script's first insert into it
    QStringList reasons; // errors of the batches that inserted into it
};

class Run {
public:
    Run(ado::Connection& connection, QTextStream& out) : connection_(connection), out_(out) { }

    void batch(const ScriptBatches::Batch& b)
    {
        if (b.text.trimmed().isEmpty())
            return;
        ++batches_;
        if (const QString about = databaseStatement(b.text); !about.isEmpty()) {
            ++notRun_;
            out_ << "Lote de la línea " << b.line << ": no se ejecuta (" << about
                 << "): el script se carga en la base de datos abierta.\n";
            return;
        }
        ScriptRows rows;
        countInsertedRows(b.text, rows);
        for (auto it = rows.names.cbegin(); it != rows.names.cend(); ++it) {
            if (!tallies_.contains(it.key()))
                tallies_[it.key()].before = rowsIn(connection_, it.value()).value_or(0);
        }
        std::vector<ado::Error> errors;
        int statements = 0;
        bool lastLost = false; // the last statement reported failed as the connection went
        const bool ok = ado::executeEach(connection_, b.text, [&](ado::EachStatement& each) {
            if (!each.message.isNull()) { // a PRINT, shown as the script's tools show it
                out_ << each.message << '\n';
                return;
            }
            ++statements;
            lastLost = lostConnection(each.errors);
            errors.insert(errors.end(), each.errors.begin(), each.errors.end());
        });
        mergeRows(rows);
        // What no statement reported: the connection went between statements
        // or while one ran (then its fate is unknown).
        const std::vector<ado::Error> late = ok
            ? std::vector<ado::Error>{}
            : unreported({connection_.errors().begin(), connection_.errors().end()}, errors);
        if (errors.empty() && late.empty())
            return;
        if (beyondTheEngine(errors)) {
            // A trigger or a cursor the database does not run: said with its
            // line, and no row of the script is lost by it.
            ++beyond_;
            out_ << "Lote de la línea " << b.line << ": no se ejecuta en esta base de datos:\n";
            printErrors(out_, errors);
            out_.flush();
            return;
        }
        ++failed_;
        out_ << "Lote de la línea " << b.line << ":\n";
        printErrors(out_, errors, b.line);
        printUnreported(out_, late, b.line, lastLost ? statements : statements + 1);
        errors.insert(errors.end(), late.begin(), late.end());
        for (auto it = rows.names.cbegin(); it != rows.names.cend(); ++it) {
            QStringList& reasons = tallies_[it.key()].reasons;
            for (const ado::Error& e : errors) {
                // "The statement has been terminated." and other notes are no reason.
                if (e.SQLState.startsWith(QLatin1String("01")))
                    continue;
                // On one line, as the summary's row is (a driver's text may hold line breaks).
                const QString reason = QStringLiteral("línea %1: %2").arg(b.line).arg(toolText(e).simplified());
                if (!reasons.contains(reason))
                    reasons << reason;
            }
        }
        out_.flush();
    }

    int summary()
    {
        bool everyRow = true;
        out_ << "Resumen por tabla: en el script, guardadas, rechazadas\n";
        const std::vector<std::optional<long>> counts = rowsInEach(connection_, script_.names.values());
        std::size_t counted = 0;
        for (auto it = script_.names.cbegin(); it != script_.names.cend(); ++it) {
            const TableTally& tally = tallies_[it.key()];
            const long inScript = script_.rows.value(it.key());
            const std::optional<long> now = counts[counted++];
            const bool fromQueries = script_.fromQueries.value(it.key());
            if (!now) {
                // Not counted (the server went away): nothing is said of its rows.
                everyRow = false;
                out_ << it.value() << '\t' << inScript << (fromQueries ? QStringLiteral(" y consultas") : QString())
                     << "\t?\t?\tno se pudieron contar las filas guardadas\n";
                continue;
            }
            const long stored = *now - tally.before;
            const long refused = inScript > stored ? inScript - stored : 0;
            // Rows that came from INSERT ... SELECT have no count in the text:
            // only the errors of their batches tell of a loss.
            if (refused > 0 || (fromQueries && !tally.reasons.isEmpty()))
                everyRow = false;
            out_ << it.value() << '\t' << inScript << (fromQueries ? QStringLiteral(" y consultas") : QString()) << '\t'
                 << stored << '\t' << refused;
            // A reason only where rows are missing, or may be: a batch that
            // failed on another table's insert says nothing of this one.
            if (refused > 0 || (fromQueries && !tally.reasons.isEmpty()))
                out_ << '\t'
                     << (tally.reasons.isEmpty() ? QStringLiteral("sin error informado")
                                                 : tally.reasons.join(QStringLiteral("; ")));
            out_ << '\n';
        }
        out_ << "Lotes: " << batches_ << ", con errores: " << failed_ << '\n';
        if (notRun_ > 0)
            out_ << "Lotes sobre bases de datos, no ejecutados: " << notRun_ << '\n';
        if (beyond_ > 0)
            out_ << "Lotes que esta base de datos no ejecuta (disparadores, cursores): " << beyond_ << '\n';
        if (commandsNotRun_ > 0)
            out_ << "Comandos de sqlcmd no ejecutados: " << commandsNotRun_ << '\n';
        out_.flush();
        return everyRow && failed_ == 0 && commandsNotRun_ == 0 && !stopped_ ? 0 : 1;
    }

    // A transaction the script began and never ended is undone, as SQL
    // Server undoes it when the script's connection closes; the summary
    // then counts what stays.
    void endOpenTransaction()
    {
        try {
            const auto rs = connection_.Execute(QStringLiteral("SELECT @@TRANCOUNT"));
            if (!rs || rs->EOF_() || rs->fields()[0].Value().intValue() <= 0)
                return;
            connection_.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
            out_ << "El script dejó una transacción abierta: se deshace, como SQL Server al cerrarse la conexión.\n";
            ++failed_;
        } catch (const vb::VbError&) {
            printErrors(out_, {connection_.errors().begin(), connection_.errors().end()});
            ++failed_;
        }
        out_.flush();
    }

    // A line sqlcmd reads itself: reported, the script going on or (stop) not.
    void sqlcmdLine(const QString& text, bool stop)
    {
        out_ << text << '\n';
        ++commandsNotRun_;
        stopped_ = stopped_ || stop;
    }

private:
    void mergeRows(const ScriptRows& rows)
    {
        for (auto it = rows.rows.cbegin(); it != rows.rows.cend(); ++it) {
            script_.rows[it.key()] += it.value();
            if (!script_.names.contains(it.key()))
                script_.names.insert(it.key(), rows.names.value(it.key()));
        }
        for (auto it = rows.fromQueries.cbegin(); it != rows.fromQueries.cend(); ++it)
            script_.fromQueries[it.key()] = true;
    }

    ado::Connection& connection_;
    QTextStream& out_;
    ScriptRows script_;
    QMap<QString, TableTally> tallies_;
    int batches_ = 0;
    int failed_ = 0;
    int notRun_ = 0; // batches about whole databases
    int beyond_ = 0; // batches refused as beyond what the engines run
    int commandsNotRun_ = 0;
    bool stopped_ = false; // by a variable never defined
};

// The script's lines, as QTextStream::readLine cuts them (at "\n", the "\r"
// of a "\r\n" left out), read from the decoded text a large piece at a time
// instead of one line at a time.
class ScriptLines {
public:
    explicit ScriptLines(QTextStream& in) : in_(in) { }
    bool next(QStringView& line)
    {
        for (;;) {
            if (const qsizetype end = text_.indexOf(QLatin1Char('\n'), from_); end >= 0) {
                line = QStringView(text_).mid(from_, end - from_);
                if (line.endsWith(u'\r'))
                    line.chop(1);
                from_ = end + 1;
                return true;
            }
            if (in_.atEnd()) {
                if (from_ >= text_.size())
                    return false;
                line = QStringView(text_).mid(from_); // a last line with no line end
                from_ = text_.size();
                return true;
            }
            text_ = text_.mid(from_) + in_.read(1 << 16);
            from_ = 0;
        }
    }

private:
    QTextStream& in_;
    QString text_;
    qsizetype from_ = 0;
};

} // namespace

int migrate(ado::Connection& connection, const QString& scriptPath, QTextStream& out, SqlcmdLines sqlcmd)
{
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "No se puede leer el script " << scriptPath << '\n';
        return 1;
    }
    // SQL Server's tools write UTF-16 or UTF-8 with a byte-order mark; the
    // stream reads either.
    QTextStream in(&file);
    in.setAutoDetectUnicode(true);
    // On an embedded file the whole run is one transaction: one synced
    // commit instead of one per batch, and a run cut short leaves the file
    // as it was. Batches still run as outside a transaction (a failed
    // statement keeps what the others wrote), so each reports as before.
    ado::DatabaseEngine* engine = connection.databaseEngine();
    bool held = false;
    try {
        held = engine && engine->holdWrites();
    } catch (const ado::EngineFailure&) {
        held = false; // the file is busy now: each batch waits for it on its own
    }
    Run run(connection, out);
    ScriptBatches batches(std::move(sqlcmd));
    ScriptLines lines(in);
    QStringView line;
    bool stopped = false;
    while (!stopped && lines.next(line)) {
        const ScriptBatches::Step step = batches.add(line);
        if (step == ScriptBatches::Step::Ended)
            run.batch(batches.take());
        stopped = step == ScriptBatches::Step::Stopped;
        if (step == ScriptBatches::Step::Said || stopped)
            run.sqlcmdLine(batches.said(), stopped);
    }
    if (!stopped)
        run.batch(batches.take());
    run.endOpenTransaction();
    if (held) {
        if (const QString why = engine->releaseWrites(true); !why.isEmpty()) {
            out << "No se guardó la carga en el archivo: " << why << '\n';
            run.summary();
            return 1;
        }
    }
    return run.summary();
}

} // namespace zeltosql
