#include "platform/sqlite/ServerProcedures.h"

#include "platform/sqlite/Engine.h"
#include "platform/sqlite/SsDate.h"

#include <mutex>

namespace ado::sqlite {

namespace {

// An argument as the call wrote it. Values written "'x'" (a quoted text inside
// a double-quoted name, as the balances report passes its dates) arrive with
// their apostrophes; those are not part of the value.
QString argumentValue(const QString& written)
{
    const QString t = written.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return t;
}

// SQL Server's complaints about a call whose arguments do not fit the
// procedure's parameters.
void checkArguments(const QString& procedure, const QStringList& arguments, const QStringList& parameters)
{
    if (arguments.size() > parameters.size())
        throw ProviderFailure({providerError(
            hr::ErrorsInCommand, QStringLiteral("42000"), 8144,
            QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure))});
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        if (i >= arguments.size() || arguments[i].isNull())
            throw ProviderFailure({providerError(
                hr::ErrorsInCommand, QStringLiteral("42000"), 201,
                QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                    .arg(procedure, parameters[i]))});
    }
}

void checkDate(const QString& value)
{
    SsDate date;
    if (parseDate(value.toStdString(), DateOrder::DayMonthYear, date) != DateParse::Ok)
        throw ProviderFailure({providerError(
            hr::Unspecified, QStringLiteral("22007"), 241,
            QStringLiteral("Conversion failed when converting date and/or time from character string."))});
}

void checkCircuit(const QString& value)
{
    bool ok = false;
    value.toInt(&ok);
    if (!ok)
        throw ProviderFailure({providerError(
            hr::Unspecified, QStringLiteral("22018"), 245,
            QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.").arg(value))});
}

// VMInsertaRemitosSF @Desde, @Hasta, @Usuario, @Circuito. The balances report
// calls it before it reads the pending delivery notes of the period from the
// circuit's view and adds them to the user's rows itself. On this database
// those views read the delivery notes table directly, so the procedure has
// nothing to prepare: it checks its arguments and adds no row (adding the
// notes here would list each one twice).
long insertaRemitosSF(Engine&, const QStringList& arguments)
{
    const QString name = QStringLiteral("VMInsertaRemitosSF");
    checkArguments(
        name, arguments,
        {QStringLiteral("@Desde"), QStringLiteral("@Hasta"), QStringLiteral("@Usuario"), QStringLiteral("@Circuito")});
    checkDate(argumentValue(arguments[0]));
    checkDate(argumentValue(arguments[1]));
    checkCircuit(argumentValue(arguments[3]));
    return 0;
}

// VMInsertaDetalleArticulos @Usuario, @Circuito: the article lines of the
// user's documents. This database keeps no document lines, so there is no
// article detail to add.
long insertaDetalleArticulos(Engine&, const QStringList& arguments)
{
    checkArguments(QStringLiteral("VMInsertaDetalleArticulos"), arguments,
                   {QStringLiteral("@Usuario"), QStringLiteral("@Circuito")});
    checkCircuit(argumentValue(arguments[1]));
    return 0;
}

// VMInsertaDetalleCobranzas @Usuario: under each document line of the user
// (a debit), one detail row per collection applied to it: the collection's
// document and date, and the amount applied in the detail text. The rows carry
// no amount of their own, so the report's sums and balances stay as they were.
long insertaDetalleCobranzas(Engine& engine, const QStringList& arguments)
{
    checkArguments(QStringLiteral("VMInsertaDetalleCobranzas"), arguments, {QStringLiteral("@Usuario")});
    const QString user = argumentValue(arguments[0]);
    static const QString sql = QStringLiteral(
        "INSERT INTO AUX_MAYORES (USUARIO, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, SALDO_PARCIAL, DETALLE) "
        "SELECT ?1, A.CUENTA, (SELECT MIN(M.FECHA) FROM MV_ASIENTOS M WHERE M.CUENTA = A.CUENTA AND M.TC = A.TC "
        "AND M.SUCURSAL = A.SUCURSAL AND M.NUMERO = A.NUMERO AND M.LETRA = A.Letra), A.TC, A.SUCURSAL, A.NUMERO, "
        "A.Letra, 0, substr('Aplicado a ' || X.TC || ' ' || ifnull(X.SUCURSAL, '') || '-' || ifnull(X.NUMERO, '') "
        "|| ' ' || ifnull(X.LETRA, '') || ': ' || printf('%.2f', A.IMPORTE), 1, 100) "
        "FROM AUX_MAYORES X INNER JOIN MV_APLICACION A ON A.CUENTA = X.CUENTA AND A.TCO_ORIGEN = X.TC "
        "AND A.SUCURSAL_ORIGEN = X.SUCURSAL AND A.NUMERO_ORIGEN = X.NUMERO AND A.LETRA_ORIGEN = X.LETRA "
        "WHERE X.USUARIO = ?1 AND X.[IMPORTE-DEBE] > 0 ORDER BY X.ID, A.ID");
    const StatementContext context = engine.context(QStringLiteral("INSERT"));
    StatementLease lease = engine.prepare(sql, context);
    const QByteArray utf8 = user.toUtf8();
    sqlite3_bind_text(lease.get(), 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    engine.run(lease.get(), context);
    return sqlite3_changes(engine.db());
}

} // namespace

void registerServerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::registerProcedure(QStringLiteral("VMInsertaRemitosSF"), insertaRemitosSF);
        Engine::registerProcedure(QStringLiteral("VMInsertaDetalleArticulos"), insertaDetalleArticulos);
        Engine::registerProcedure(QStringLiteral("VMInsertaDetalleCobranzas"), insertaDetalleCobranzas);
    });
}

} // namespace ado::sqlite
