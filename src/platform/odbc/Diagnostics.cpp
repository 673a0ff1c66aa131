#include "platform/odbc/Diagnostics.h"

#include "platform/engine/ConnectionLoss.h"
#include "platform/engine/ProviderFailure.h"

#include <QHash>
#include <QRegularExpression>

namespace ado::odbc {

namespace {

// SQL Server's number and SQL state for the PostgreSQL states the program
// reads, and the provider's HRESULT for them.
struct SqlServerError {
    long native;
    const char* sqlState;
    long hresult;
};

const QHash<QString, SqlServerError>& postgresStates()
{
    using namespace hresult;
    static const QHash<QString, SqlServerError> table{
        {QStringLiteral("23505"), {2627, "23000", IntegrityViolation}}, // unique violation
        {QStringLiteral("23502"), {515, "23000", IntegrityViolation}},  // NULL into NOT NULL
        {QStringLiteral("23503"), {547, "23000", IntegrityViolation}},  // foreign key
        {QStringLiteral("23514"), {547, "23000", IntegrityViolation}},  // check constraint
        {QStringLiteral("2BP01"), {3726, "42000", ErrorsInCommand}},    // a table others depend on
        {QStringLiteral("42P07"), {2714, "42000", ErrorsInCommand}},    // a table or index name taken
        {QStringLiteral("42710"), {2714, "42000", ErrorsInCommand}},    // a constraint name taken
        {QStringLiteral("22001"), {8152, "22001", DataOverflow}},       // text too long
        {QStringLiteral("22003"), {8115, "22003", DataOverflow}},       // numeric overflow
        {QStringLiteral("ZS220"), {220, "22003", DataOverflow}},        // tinyint or smallint out of range
        {QStringLiteral("22P02"), {245, "22018", CantConvertValue}},    // invalid text for a type
        {QStringLiteral("22007"), {241, "22007", CantConvertValue}},    // date format
        {QStringLiteral("ZS242"), {242, "22007", CantConvertValue}},    // a date out of range
        {QStringLiteral("ZS781"), {1781, "42000", ErrorsInCommand}},    // a second default for a column
        {QStringLiteral("ZS728"), {3728, "42000", ErrorsInCommand}},    // DROP CONSTRAINT of no constraint
        {QStringLiteral("ZS714"), {2714, "42000", ErrorsInCommand}},    // a constraint's name another object has
        {QStringLiteral("ZS913"), {1913, "42S11", ErrorsInCommand}},    // an index name the table already has
        {QStringLiteral("ZS812"), {9812, "22007", CantConvertValue}},   // an offset beyond +-14:00
        {QStringLiteral("ZS169"), {8169, "22018", CantConvertValue}},   // a text that is no uniqueidentifier
        {QStringLiteral("ZS281"), {281, "42000", ErrorsInCommand}},     // no such style for a date text
        {QStringLiteral("ZS530"), {530, "42000", ErrorsInCommand}},     // beyond a recursive query's MAXRECURSION
        {QStringLiteral("ZS289"), {289, "22007", CantConvertValue}},    // DATEFROMPARTS of no date
        {QStringLiteral("ZS114"), {8114, "22018", CantConvertValue}},   // a text that is no binary value
        {QStringLiteral("ZS517"), {517, "22008", DataOverflow}},        // DATEADD beyond its type's range
        {QStringLiteral("ZS535"), {535, "22003", DataOverflow}},        // DATEDIFF_BIG beyond a bigint
        {QStringLiteral("ZS547"), {547, "23000", IntegrityViolation}},  // WITH CHECK CHECK CONSTRAINT, told in full
        {QStringLiteral("22008"), {241, "22007", CantConvertValue}},    // date out of range
        {QStringLiteral("22012"), {8134, "22012", ErrorsInCommand}},    // division by zero
        {QStringLiteral("42703"), {207, "42S22", ErrorsInCommand}},     // unknown column
        {QStringLiteral("42P01"), {208, "42S02", NoTable}},             // unknown table
        {QStringLiteral("42601"), {102, "42000", ErrorsInCommand}},     // syntax error
        {QStringLiteral("42883"), {195, "42000", ErrorsInCommand}},     // unknown function
        {QStringLiteral("40P01"), {1205, "40001", ErrorsInCommand}},    // deadlock
        {QStringLiteral("55P03"), {1222, "HYT00", Timeout}},            // lock not available
        {QStringLiteral("57014"), {0, "HYT00", Timeout}},               // cancelled by the time-out
        {QStringLiteral("3D000"), {4060, "42000", Unspecified}},        // database does not exist
        {QStringLiteral("28000"), {18456, "28000", Unspecified}},       // login failed
        {QStringLiteral("28P01"), {18456, "28000", Unspecified}},       // wrong password
    };
    return table;
}

long hresultForState(const QString& state)
{
    using namespace hresult;
    if (state.startsWith(QLatin1String("23")))
        return IntegrityViolation;
    if (state == QLatin1String("42S02"))
        return NoTable;
    if (state.startsWith(QLatin1String("42")) || state == QLatin1String("37000"))
        return ErrorsInCommand;
    if (state == QLatin1String("22001"))
        return DataOverflow;
    if (state.startsWith(QLatin1String("22")))
        return CantConvertValue;
    if (state == QLatin1String("HYT00") || state == QLatin1String("HYT01"))
        return Timeout;
    return Unspecified;
}

// "[FreeTDS][SQL Server]Invalid object name 'X'." -> "Invalid object name 'X'.";
// psqlODBC's "ERROR: text;\nError while executing the query" -> "text".
QString plainMessage(QString message)
{
    static const QRegularExpression prefixes(QStringLiteral("^(\\[[^\\]]*\\])+"));
    message.remove(prefixes);
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    message.remove(severity);
    const qsizetype tail = message.indexOf(QLatin1String(";\nError while "));
    if (tail >= 0)
        message.truncate(tail);
    return message.trimmed();
}

} // namespace

std::vector<DiagRecord> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<DiagRecord> records;
    if (handle == SQL_NULL_HANDLE)
        return records;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        std::vector<SQLWCHAR> text(1024);
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, text.data(),
                                      static_cast<SQLSMALLINT>(text.size()), &length);
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) { // a longer text
            text.resize(static_cast<std::size_t>(length) + 1);
            rc = SQLGetDiagRecW(handleType, handle, i, state, &native, text.data(),
                                static_cast<SQLSMALLINT>(text.size()), &length);
        }
        if (!succeeded(rc))
            break;
        DiagRecord r;
        r.sqlState = fromWide(state, 5);
        r.native = native;
        r.message = fromWide(text.data(), std::min<qsizetype>(length, static_cast<qsizetype>(text.size()) - 1));
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<Error> adoErrors(const std::vector<DiagRecord>& records, Dialect dialect, const MessageContext& context)
{
    std::vector<Error> errors;
    errors.reserve(records.size());
    for (const DiagRecord& r : records) {
        Error e;
        e.Source = kOdbcSource;
        e.Description = plainMessage(r.message);
        e.SQLState = r.sqlState;
        e.NativeError = r.native;
        e.Number = hresultForState(r.sqlState);
        if (dialect == Dialect::PostgreSql) {
            const auto it = postgresStates().constFind(r.sqlState);
            if (it != postgresStates().constEnd()) {
                e.NativeError = sqlServerNumber(it->native, e.Description);
                e.SQLState = e.NativeError == 8114 ? QStringLiteral("22018") : QString::fromLatin1(it->sqlState);
                e.Number = it->hresult;
                e.Description = sqlServerDescription(e.NativeError, e.Description, context);
                // A statement cancelled at the command timeout, in the provider's words;
                // one an administrator cancelled is no time-out and says so.
                if (r.sqlState == QLatin1String("57014")) {
                    if (r.message.contains(QLatin1String("user request"), Qt::CaseInsensitive))
                        e = cancelledByServerError();
                    else
                        e.Description = QStringLiteral("Query timeout expired");
                }
            }
        }
        // Every connection the server allows is taken (PostgreSQL's
        // max_connections, or the limit of the login or the database);
        // at login the driver gives the server's text under its own state.
        if (r.sqlState == QLatin1String("53300")
            || r.message.contains(QLatin1String("too many clients"), Qt::CaseInsensitive)
            || r.message.contains(QLatin1String("too many connections"), Qt::CaseInsensitive)) {
            e.Description = QStringLiteral(
                "El servidor de base de datos no admite más conexiones: todas las que permite están en uso. "
                "Reintente cuando se cierre alguna sesión, o pida al administrador del servidor que amplíe el "
                "máximo de conexiones.");
        }
        // SQL Server ends a statement stopped by a constraint or a size with a second record.
        const bool terminated = dialect == Dialect::PostgreSql
            && (e.NativeError == 2627 || e.NativeError == 2601 || e.NativeError == 515 || e.NativeError == 547
                || e.NativeError == 8152);
        const long number = e.Number;
        const bool notAConstraint = dialect == Dialect::PostgreSql && e.NativeError == 3728;
        const bool constraintNameTaken = dialect == Dialect::PostgreSql && r.sqlState == QLatin1String("ZS714");
        errors.push_back(std::move(e));
        if (terminated)
            errors.push_back(statementTerminated(kOdbcSource, number));
        // DROP CONSTRAINT of a name that is none: SQL Server's second record.
        if (notAConstraint)
            errors.push_back(providerError(kOdbcSource, number, QStringLiteral("42000"), 3727,
                                           QStringLiteral("Could not drop constraint. See previous errors.")));
        // A constraint's name taken: SQL Server's second record.
        if (constraintNameTaken)
            errors.push_back(
                providerError(kOdbcSource, number, QStringLiteral("42000"), 1750,
                              QStringLiteral("Could not create constraint or index. See previous errors.")));
    }
    return errors;
}

void fail(SQLSMALLINT handleType, SQLHANDLE handle, Dialect dialect)
{
    std::vector<Error> errors = adoErrors(diagnostics(handleType, handle), dialect);
    if (errors.empty())
        errors.push_back(providerError(kOdbcSource, hresult::Unspecified, QStringLiteral("HY000"), 0,
                                       QStringLiteral("Unspecified error")));
    throw EngineFailure(std::move(errors));
}

} // namespace ado::odbc
