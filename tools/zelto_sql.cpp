// zelto-sql: runs batches in the SQL Server dialect on a database file or a
// database server, through the program's own Connection and Recordset layer.
//
//   zelto-sql [--create] FILE < batches.sql
//   zelto-sql [--create] --server SERVER --database DB [--user U] [--password P] < batches.sql
//
// sqlcmd's :SETVAR and $(name), and "-v name=value", are read as sqlcmd
// reads them; its other commands are reported with their line, not run.
//
// The password is best kept off the command line (where ps shows it to every
// user): without --password it is taken from ZELTO_CONTRASENA, and
// "--password -" reads it from the first line of standard input.
//
// SERVER takes the program's forms: "pg:HOST[:PORT]" (PostgreSQL), a data
// source of the ODBC configuration, or HOST, HOST,PORT, HOST\INSTANCE (SQL
// Server). --create makes the file, or the database on the server, when it
// does not exist.
//
// Batches end at a line "GO". Each result set is printed as a header line and
// its rows, tab-separated, NULL written NULL, binary values as 0x..., and a
// backslash, tab or line break inside a value as \\, \t, \n or \r; the text of
// each PRINT (and RAISERROR of severity 10 or less) as a line; each error
// as a line "ERROR <native> <sqlstate>: <description>"; "(<n> rows affected)"
// follows each statement that changes rows unless SET NOCOUNT ON is in force.
// The exit status is 1 when anything failed.
//
//   zelto-sql [--create] FILE --migrar SCRIPT   (or the --server form)
//
// runs a script as SQL Server's tools write it, batch by batch, reporting
// each failed batch with its line and going on, and ends with the rows of
// each table: in the script, stored and refused with why (exit 0 only when
// every row arrived and every batch ran).
//
//   zelto-sql FILE --copia DESTINO     a consistent copy of the file (online backup)
//   zelto-sql FILE --verificar         the integrity and foreign-key checks
//
// On a server both name the server's own tools instead and end with status 1.

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionInternal.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Maintenance.h"
#include "platform/ado/Recordset.h"
#include "platform/files/InfoOptions.h"
#include "platform/variant/VbError.h"
#include "zelto_sql/Migration.h"
#include "zelto_sql/Output.h"
#include "zelto_sql/ScriptBatches.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// Runs one batch, whose first line not blank is line of the input; false
// when any statement failed. An error no statement reported (the connection
// went between statements or while one ran) is written after those that did,
// a statement whose fate is unknown as in doubt.
bool runBatch(QTextStream& out, ado::Connection& connection, const QString& batch, int line, bool& noCount)
{
    if (batch.trimmed().isEmpty())
        return true;
    const bool counts = zeltosql::countsRows(batch, noCount);
    noCount = zeltosql::noCountAfter(batch).value_or(noCount);
    std::vector<ado::Error> shown;
    int statements = 0;
    bool lastLost = false; // the last statement reported failed as the connection went
    const auto show = [&](const std::vector<ado::Error>& errors) {
        zeltosql::printErrors(out, errors, line, statements);
        shown.insert(shown.end(), errors.begin(), errors.end());
    };
    const bool ok = ado::executeEach(connection, batch, [&](ado::EachStatement& each) {
        if (!each.message.isNull()) {
            out << each.message << '\n';
            out.flush();
            return;
        }
        ++statements;
        try {
            if (each.rows && each.rows->State() == ado::adStateOpen)
                zeltosql::printRows(out, *each.rows);
        } catch (const vb::VbError&) {
            show({connection.errors().begin(), connection.errors().end()});
        }
        show(each.errors);
        lastLost = zeltosql::lostConnection(each.errors);
        if (counts && each.changesRows && each.errors.empty())
            out << '(' << each.changes << " rows affected)\n";
        out.flush();
    });
    if (!ok) {
        zeltosql::printUnreported(out,
                                  zeltosql::unreported({connection.errors().begin(), connection.errors().end()}, shown),
                                  line, lastLost ? statements : statements + 1);
        out.flush();
    }
    return ok;
}

const char* const kUsage
    = "Uso: zelto-sql [--create] ARCHIVO < lotes.sql\n"
      "     zelto-sql [--create] --server SERVIDOR --database BASE [--user U] [--password P] < lotes.sql\n"
      "     zelto-sql [--create] ARCHIVO --migrar SCRIPT   (o con --server ... --database ...)\n"
      "     (antes de --migrar o de los lotes, -v NOMBRE=VALOR define una variable de sqlcmd)\n"
      "     zelto-sql ARCHIVO --copia DESTINO\n"
      "     zelto-sql ARCHIVO --verificar\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

QString helpText()
{
    return QString::fromUtf8(kUsage)
        + QStringLiteral(
               "\n"
               "Ejecuta lotes de SQL en el dialecto de SQL Server (cada lote termina en una línea \"GO\") sobre un\n"
               "archivo de base de datos o sobre un servidor, y muestra lo que responde el motor.\n"
               "\n"
               "  --create             crea el archivo, o la base de datos del servidor, si no existe\n"
               "  --server SERVIDOR    pg:HOST[:PUERTO] (PostgreSQL), un origen de datos ODBC o HOST[,PUERTO] (SQL "
               "Server)\n"
               "  --database BASE      la base de datos del servidor\n"
               "  --user U, --password P   el usuario y la contraseña del servidor; la contraseña\n"
               "                       escrita aquí queda a la vista de otros usuarios (ps): mejor\n"
               "                       déjela en la variable de entorno ZELTO_CONTRASENA, o use\n"
               "                       \"--password -\" para leerla de la primera línea de la entrada\n"
               "                       estándar (los lotes siguen en las líneas de después)\n"
               "  --migrar SCRIPT      ejecuta un script de SQL Server (esquema y datos) lote por lote: informa cada "
               "lote\n"
               "                       que falla con su línea y sigue; al final, por tabla, las filas del script, las\n"
               "                       guardadas y las rechazadas con su motivo (estado 0 solo si llegaron todas);\n"
               "                       en un archivo, todo el script es una transacción que se guarda al final: si\n"
               "                       se interrumpe, el archivo queda como estaba antes\n"
               "  -v NOMBRE=VALOR      define la variable de sqlcmd NOMBRE: como en sqlcmd, cada $(NOMBRE) de los\n"
               "                       lotes se cambia por VALOR, y :SETVAR NOMBRE VALOR la define en el script;\n"
               "                       una variable sin definir detiene el script; los demás comandos de sqlcmd\n"
               "                       (:CONNECT, :ON ERROR, :r...) no se ejecutan: se informan con su línea\n"
               "  --copia DESTINO      hace una copia coherente del archivo abierto en DESTINO (un archivo nuevo)\n"
               "  --verificar          comprueba la integridad y las claves foráneas del archivo\n"
               "  --version            muestra la versión\n"
               "  --help               muestra esta ayuda\n"
               "\n"
               "En un servidor, --copia y --verificar indican sus herramientas propias (pg_dump).\n"
               "Estado de salida: 0 si todo salió bien, 1 si algo falló, 2 si los argumentos no son válidos.\n");
}

// What the command line asks for.
struct Options {
    bool create = false;
    QString file;
    QString server;
    QString database;
    QString user;
    QString password;
    bool passwordGiven = false;
    QString copyTo;        // --copia DESTINO
    QString migrate;       // --migrar SCRIPT
    bool check = false;    // --verificar
    QStringList variables; // -v name=value: sqlcmd's scripting variables
};

// False when the arguments are not one of the two forms.
bool parseOptions(const QStringList& args, Options& o)
{
    bool anyServerOption = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString* value = nullptr;
        if (a == QLatin1String("--create")) {
            o.create = true;
            continue;
        }
        if (a == QLatin1String("--verificar")) {
            o.check = true;
            continue;
        }
        if (a == QLatin1String("-v")) {
            if (i + 1 >= args.size())
                return false;
            o.variables << args[++i];
            continue;
        }
        if (a == QLatin1String("--copia") || a == QLatin1String("--migrar")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return false;
            (a == QLatin1String("--copia") ? o.copyTo : o.migrate) = args[++i];
            continue;
        }
        if (a == QLatin1String("--server"))
            value = &o.server;
        else if (a == QLatin1String("--database"))
            value = &o.database;
        else if (a == QLatin1String("--user"))
            value = &o.user;
        else if (a == QLatin1String("--password")) {
            value = &o.password;
            o.passwordGiven = true;
        }
        if (value) {
            if (i + 1 >= args.size())
                return false;
            *value = args[++i];
            anyServerOption = true;
            continue;
        }
        if (a.startsWith(QLatin1Char('-')) || !o.file.isEmpty())
            return false;
        o.file = a;
    }
    if (int(o.check) + int(!o.copyTo.isEmpty()) + int(!o.migrate.isEmpty()) > 1)
        return false;
    if (anyServerOption)
        return o.file.isEmpty() && !o.server.trimmed().isEmpty() && !o.database.trimmed().isEmpty();
    return !o.file.isEmpty();
}

// The connection string of the program's own forms (Create asks for the database).
QString connectionString(const Options& o)
{
    const auto quoted = &ado::ConnectionString::literal;
    const QString create = o.create ? QStringLiteral("Create=yes;") : QString();
    if (o.server.isEmpty())
        return QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=")
            + quoted(QFileInfo(o.file).absoluteFilePath()) + QLatin1Char(';') + create;
    return QStringLiteral("Provider=SQLOLEDB;Server=") + quoted(o.server) + QStringLiteral(";Database=")
        + quoted(o.database) + QStringLiteral(";UID=") + quoted(o.user) + QStringLiteral(";PWD=") + quoted(o.password)
        + QLatin1Char(';') + create;
}

// --copia and --verificar: what was done goes to standard output, what
// failed or was found to standard error.
int maintain(ado::Connection& connection, const Options& o)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const ado::MaintenanceOutcome outcome
        = o.check ? ado::checkDatabase(connection) : ado::copyDatabase(connection, o.copyTo);
    for (const QString& line : outcome.lines)
        err << line << '\n';
    if (outcome.done)
        out << (o.check ? QStringLiteral("La base de datos está íntegra: %1\n").arg(ado::databaseFile(connection))
                        : QStringLiteral("Copia hecha: %1\n").arg(QFileInfo(o.copyTo).absoluteFilePath()));
    return outcome.done ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (files::answerInfoOption(argc, argv, QStringLiteral("zelto-sql"), helpText()))
        return 0;
    QCoreApplication app(argc, argv);
    Options options;
    if (!parseOptions(app.arguments().mid(1), options))
        return usage();
    const bool maintenance = options.check || !options.copyTo.isEmpty();
    if (maintenance && !options.server.isEmpty()) {
        std::fprintf(stderr, "%s\n", ado::serverToolsAdvice().toLocal8Bit().constData());
        return 1;
    }
    if (maintenance && !QFileInfo(options.file).isFile()) {
        std::fprintf(stderr, "No existe el archivo %s\n", options.file.toLocal8Bit().constData());
        return 1;
    }

    QTextStream in(stdin);
    int firstLine = 1; // of the batches on standard input
    if (!options.server.isEmpty()) {
        const QString fromEnvironment = qEnvironmentVariable("ZELTO_CONTRASENA");
        qunsetenv("ZELTO_CONTRASENA");
        if (options.passwordGiven && options.password == QLatin1String("-")) {
            options.password.clear();
            in.readLineInto(&options.password);
            firstLine = 2;
        } else if (!options.passwordGiven) {
            options.password = fromEnvironment;
        }
    }

    QTextStream out(stdout);
    auto connection = ado::Connection::create();
    try {
        connection->Open(connectionString(options));
    } catch (const vb::VbError&) {
        zeltosql::printErrors(out, {connection->errors().begin(), connection->errors().end()});
        return 1;
    }
    if (maintenance)
        return maintain(*connection, options);
    zeltosql::SqlcmdLines sqlcmd;
    for (const QString& v : options.variables)
        if (!sqlcmd.define(v))
            return usage();
    if (!options.migrate.isEmpty())
        return zeltosql::migrate(*connection, options.migrate, out, sqlcmd);

    bool ok = true;
    bool noCount = false;
    zeltosql::ScriptBatches batches(std::move(sqlcmd), firstLine);
    QString line;
    while (in.readLineInto(&line)) {
        const zeltosql::ScriptBatches::Step step = batches.add(line);
        if (step == zeltosql::ScriptBatches::Step::Ended) {
            const zeltosql::ScriptBatches::Batch batch = batches.take();
            ok = runBatch(out, *connection, batch.text, batch.line, noCount) && ok;
        } else if (step != zeltosql::ScriptBatches::Step::Read) {
            out << batches.said() << '\n';
            out.flush();
            if (step == zeltosql::ScriptBatches::Step::Stopped)
                return 1; // sqlcmd stops there, the batch read so far not run
            ok = false;
        }
    }
    const zeltosql::ScriptBatches::Batch last = batches.take();
    ok = runBatch(out, *connection, last.text, last.line, noCount) && ok;
    return ok ? 0 : 1;
}
