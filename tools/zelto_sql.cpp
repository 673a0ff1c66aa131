// zelto-sql: runs batches in the SQL Server dialect on a database file,
// through the program's own Connection and Recordset layer.
//
//   zelto-sql [--create] FILE < batches.sql
//
// Batches end at a line "GO". Each result set is printed as a header line and
// its rows, tab-separated, NULL written NULL; each error as a line
// "ERROR <native> <sqlstate>: <description>"; "(<n> rows affected)" follows
// each statement that changes rows. The exit status is 1 when anything failed.

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionInternal.h"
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
    std::fputs("usage: zelto-sql [--create] FILE < batches.sql\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool create = args.removeAll(QStringLiteral("--create")) > 0;
    if (args.size() != 1 || args.front().startsWith(QLatin1Char('-')))
        return usage();

    QTextStream out(stdout);
    const QString path = QFileInfo(args.front()).absoluteFilePath();
    auto connection = ado::Connection::create();
    try {
        connection->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=") + path +
                         (create ? QStringLiteral(";Create=yes") : QString()));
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
