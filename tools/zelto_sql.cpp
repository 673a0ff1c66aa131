// zelto-sql: runs batches in the SQL Server dialect on a database file or a
// database server, through the program's own Connection and Recordset layer.
//
//   zelto-sql [--create] FILE < batches.sql
//   zelto-sql [--create] --server SERVER --database DB [--user U] [--password P] < batches.sql
//
// SERVER takes the program's forms: "pg:HOST[:PORT]" (PostgreSQL), a data
// source of the ODBC configuration, or HOST, HOST,PORT, HOST\INSTANCE (SQL
// Server). --create makes the file, or the database on the server, when it
// does not exist.
//
// Batches end at a line "GO". Each result set is printed as a header line and
// its rows, tab-separated, NULL written NULL; each error as a line
// "ERROR <native> <sqlstate>: <description>"; "(<n> rows affected)" follows
// each statement that changes rows. The exit status is 1 when anything failed.

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionInternal.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/VbError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

QString cellText(const vb::Variant& v)
{
    using vb::VarType;
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return QStringLiteral("NULL");
    case VarType::Boolean:
        return v.boolValue() ? QStringLiteral("1") : QStringLiteral("0");
    case VarType::Integer:
    case VarType::Long:
    case VarType::Decimal:
        return QString::number(v.intValue());
    case VarType::Single:
    case VarType::Double:
        return QString::number(v.doubleValue(), 'g', 15);
    case VarType::Currency: {
        const std::int64_t s = v.currencyValue().scaled;
        const std::uint64_t m = s < 0 ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
        return (s < 0 ? QStringLiteral("-") : QString()) + QString::number(m / 10000) + QLatin1Char('.') +
               QStringLiteral("%1").arg(m % 10000, 4, 10, QLatin1Char('0'));
    }
    case VarType::Date:
        return vb::fromOleDate(v.doubleValue()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case VarType::String:
        return v.stringValue();
    }
    return {};
}

void printErrors(QTextStream& out, const std::vector<ado::Error>& errors)
{
    for (const ado::Error& e : errors)
        out << "ERROR " << e.NativeError << ' ' << e.SQLState << ": " << e.Description << '\n';
}

void printRows(QTextStream& out, ado::Recordset& rs)
{
    const ado::Fields fields = rs.fields();
    QStringList header;
    for (int i = 0; i < fields.Count(); ++i)
        header << fields[i].Name();
    out << header.join(QLatin1Char('\t')) << '\n';
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < fields.Count(); ++i)
            cells << cellText(fields[i].Value());
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

// Runs one batch; false when any statement failed.
bool runBatch(QTextStream& out, ado::Connection& connection, const QString& batch)
{
    if (batch.trimmed().isEmpty())
        return true;
    return ado::executeEach(connection, batch, [&](ado::EachStatement& each) {
        try {
            if (each.rows && each.rows->State() == ado::adStateOpen)
                printRows(out, *each.rows);
        } catch (const vb::VbError&) {
            printErrors(out, {connection.errors().begin(), connection.errors().end()});
        }
        printErrors(out, each.errors);
        if (each.changesRows && each.errors.empty())
            out << '(' << each.changes << " rows affected)\n";
        out.flush();
    });
}

int usage()
{
    std::fputs("usage: zelto-sql [--create] FILE < batches.sql\n"
               "       zelto-sql [--create] --server SERVER --database DB [--user U] [--password P] < batches.sql\n",
               stderr);
    return 2;
}

// What the command line asks for.
struct Options {
    bool create = false;
    QString file;
    QString server;
    QString database;
    QString user;
    QString password;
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
        if (a == QLatin1String("--server"))
            value = &o.server;
        else if (a == QLatin1String("--database"))
            value = &o.database;
        else if (a == QLatin1String("--user"))
            value = &o.user;
        else if (a == QLatin1String("--password"))
            value = &o.password;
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
        return QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=") +
               quoted(QFileInfo(o.file).absoluteFilePath()) + QLatin1Char(';') + create;
    return QStringLiteral("Provider=SQLOLEDB;Server=") + quoted(o.server) + QStringLiteral(";Database=") +
           quoted(o.database) + QStringLiteral(";UID=") + quoted(o.user) + QStringLiteral(";PWD=") +
           quoted(o.password) + QLatin1Char(';') + create;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parseOptions(app.arguments().mid(1), options))
        return usage();

    QTextStream out(stdout);
    auto connection = ado::Connection::create();
    try {
        connection->Open(connectionString(options));
    } catch (const vb::VbError&) {
        printErrors(out, {connection->errors().begin(), connection->errors().end()});
        return 1;
    }

    QTextStream in(stdin);
    bool ok = true;
    QString batch;
    QString line;
    while (in.readLineInto(&line)) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            ok = runBatch(out, *connection, batch) && ok;
            batch.clear();
        } else {
            batch += line + QLatin1Char('\n');
        }
    }
    ok = runBatch(out, *connection, batch) && ok;
    return ok ? 0 : 1;
}
