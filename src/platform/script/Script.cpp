#include "platform/script/Script.h"

#include "platform/engine/ProviderFailure.h"
#include "platform/script/BatchFlow.h"
#include "platform/script/MergeStatement.h"
#include "platform/script/ProcedureGuard.h"
#include "platform/script/ProcedureStore.h"
#include "platform/script/ScriptValue.h"
#include "platform/tsql/Lexer.h"
#include "platform/tsql/Names.h"

#include <QHash>
#include <atomic>
#include <optional>

namespace script {

using ado::DatabaseEngine;

namespace {

// SQL Server's limit of nested procedure calls.
constexpr int kMaxNesting = 32;

// Table variables are temporary tables of the connection, named apart for
// each declaration so a procedure calling itself holds its own.
std::atomic<long> tableVariablesMade{0};

// The columns of a table variable's declaration read through a query that
// names and types them: "(SELECT CAST(id AS int) AS id, ... FROM [#t])".
// The temporary table of another statement is not in the catalogue the
// translator reads, so a query reading the table itself would give columns
// of no name and no type.
QString typedReading(const QString& columns, const QString& table)
{
    const std::vector<tsql::Token> t = tsql::tokenize(columns).tokens;
    QStringList items;
    int depth = 0;
    std::size_t start = 0;
    auto part = [&](std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        const tsql::Token& first = t[from];
        for (const char* w : {"PRIMARY", "UNIQUE", "CHECK", "CONSTRAINT", "INDEX", "FOREIGN"})
            if (first.kind == tsql::Token::Kind::Ident && first.is(w))
                return;
        const QString name
            = QLatin1Char('[') + QString(first.text).replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
        std::size_t k = from + 1;
        if (k < to && t[k].is("AS")) {
            items << name; // computed: its value as the engine gives it
            return;
        }
        std::size_t typeEnd = k;
        int inner = 0;
        for (; typeEnd < to; ++typeEnd) {
            if (t[typeEnd].isSymbol("("))
                ++inner;
            else if (t[typeEnd].isSymbol(")"))
                --inner;
            else if (inner == 0 && t[typeEnd].kind == tsql::Token::Kind::Ident) {
                bool stops = false;
                for (const char* w :
                     {"NOT", "NULL", "PRIMARY", "UNIQUE", "DEFAULT", "IDENTITY", "CHECK", "CONSTRAINT", "COLLATE",
                      "REFERENCES", "INDEX", "ROWGUIDCOL", "SPARSE", "CLUSTERED", "NONCLUSTERED"})
                    stops = stops || t[typeEnd].is(w);
                if (stops)
                    break;
            }
        }
        if (typeEnd == k) {
            items << name;
            return;
        }
        const QString type = columns.mid(t[k].pos, t[typeEnd - 1].pos + t[typeEnd - 1].raw.size() - t[k].pos);
        items << QStringLiteral("CAST(%1 AS %2) AS %1").arg(name, type);
    };
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].isSymbol("("))
            ++depth;
        else if (t[k].isSymbol(")"))
            --depth;
        else if ((depth == 0 && t[k].isSymbol(",")) || t[k].kind == tsql::Token::Kind::End) {
            part(start, k);
            start = k + 1;
        }
    }
    return QStringLiteral("(SELECT %1 FROM %2)").arg(items.join(QStringLiteral(", ")), table);
}

// Whether the token after a table's name is its alias.
bool aliasFollows(const tsql::Token& next)
{
    if (next.kind == tsql::Token::Kind::QuotedIdent)
        return true;
    if (next.kind != tsql::Token::Kind::Ident)
        return false;
    for (const char* w :
         {"WHERE",   "JOIN",   "INNER",   "LEFT",   "RIGHT",     "FULL",       "CROSS",  "OUTER",  "ON",
          "GROUP",   "ORDER",  "UNION",   "EXCEPT", "INTERSECT", "HAVING",     "OPTION", "WITH",   "FOR",
          "SET",     "OUTPUT", "WHEN",    "PIVOT",  "UNPIVOT",   "APPLY",      "SELECT", "INSERT", "UPDATE",
          "DELETE",  "IF",     "ELSE",    "BEGIN",  "END",       "DECLARE",    "PRINT",  "RETURN", "EXEC",
          "EXECUTE", "VALUES", "DEFAULT", "MERGE",  "USING",     "TABLESAMPLE"})
        if (next.is(w))
            return false;
    return true;
}

// Words after which a variable names a table: FROM @t, JOIN @t, INTO @t,
// UPDATE @t, DELETE @t, MERGE @t, USING @t.
bool tablePosition(const std::vector<tsql::Token>& tokens, std::size_t k)
{
    if (k == 0)
        return false;
    const tsql::Token& prev = tokens[k - 1];
    for (const char* w : {"FROM", "JOIN", "INTO", "UPDATE", "DELETE", "INSERT", "MERGE", "USING", "APPLY"})
        if (prev.is(w))
            return true;
    return false;
}

class Interpreter {
public:
    Interpreter(ado::speaking::Pipeline& pipeline, DatabaseEngine& engine,
                const DatabaseEngine::StatementObserver& observer, const MessageSink& messages)
        : pipeline_(pipeline), engine_(engine), observer_(observer), messages_(messages), store_(pipeline, engine)
    {
    }

    DatabaseEngine::BatchOutcome run(const std::vector<Batch>& batches)
    {
        for (const Batch& b : batches) {
            Scope scope;
            abortsBefore_ = pipeline_.batchesAborted();
            runNodes(b.statements, scope);
            dropTables(scope);
        }
        return std::move(out_);
    }

    void readsRowCount(bool reads) { readsRowCount_ = reads; }

    void fail(long nativeError, const QString& message)
    {
        DatabaseEngine::StatementReport report;
        report.errors.push_back(commandError(engine_, nativeError, message));
        deliver(report);
    }

private:
    struct Variable {
        QString name;
        QString type;
        QString literal;
        QString table;   // a table variable's temporary table; empty for a scalar
        QString reading; // the query reading it with its columns' names and types
    };
    using Scope = QHash<QString, Variable>; // by the name in lower case
    enum class Flow { Next, Return };

    void deliver(DatabaseEngine::StatementReport& report)
    {
        // What @@ROWCOUNT and @@ERROR read in the next statement.
        lastError_ = report.errors.empty() ? 0 : report.errors.front().NativeError;
        lastRowCount_ = report.errors.empty() ? report.changes : 0;
        // A query's @@ROWCOUNT is the rows it gave, counted only where a
        // statement reads it.
        if (report.errors.empty() && !report.changesRows && report.result && report.result->rows && readsRowCount_)
            lastRowCount_ = report.result->rows->count();
        out_.recordsAffected += report.changes;
        out_.errors.insert(out_.errors.end(), report.errors.begin(), report.errors.end());
        if (observer_)
            observer_(report);
        else if (report.result && !out_.lastQuery)
            out_.lastQuery = std::move(report.result);
    }

    void deliverErrors(std::vector<ado::Error> errors)
    {
        DatabaseEngine::StatementReport report;
        report.errors = std::move(errors);
        deliver(report);
    }

    void message(const QString& text)
    {
        if (messages_)
            messages_(text);
    }

    std::size_t abortsBefore_ = 0; // the pipeline's batches ended by an error before this one

    Flow runNodes(const std::vector<Node>& nodes, Scope& scope)
    {
        for (const Node& n : nodes)
            if (runNode(n, scope) == Flow::Return || pipeline_.batchesAborted() != abortsBefore_)
                return Flow::Return; // a run-time error under SET XACT_ABORT ON ends the whole batch
        return Flow::Next;
    }

    Flow runNode(const Node& n, Scope& scope)
    {
        using Kind = Node::Kind;
        switch (n.kind) {
        case Kind::Plain: runPlain(n.text, scope); break;
        case Kind::Block: return runNodes(n.children, scope);
        case Kind::If: {
            std::optional<vb::Variant> holds;
            if (const std::optional<bool> known
                = procedureCondition(n.text, [this](const QString& name) { return procedureKnown(name); }))
                holds = vb::Variant(*known ? 1 : 0);
            else
                holds = scalar(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END"), n.text, scope);
            if (!holds)
                break;
            if (holds->intValue() == 1)
                return runNode(n.children.front(), scope);
            if (n.children.size() > 1)
                return runNode(n.children[1], scope);
            break;
        }
        case Kind::Declare: declare(n, scope); break;
        case Kind::Assign: assign(n, scope); break;
        case Kind::Print: {
            const std::optional<vb::Variant> text
                = scalar(QStringLiteral("SELECT CONVERT(nvarchar(4000), %1)"), n.text, scope);
            if (text)
                message(textOf(*text));
            break;
        }
        case Kind::Raiserror: raiserror(n, scope); break;
        case Kind::Return:
            if (!n.text.isEmpty()) {
                const std::optional<vb::Variant> v = scalar(QStringLiteral("SELECT CAST((%1) AS int)"), n.text, scope);
                if (v)
                    returnValue_ = v->isNull() ? 0 : v->intValue();
            }
            return Flow::Return;
        case Kind::Exec: exec(n, scope); break;
        case Kind::ExecText: {
            const std::optional<vb::Variant> text
                = scalar(QStringLiteral("SELECT CAST((%1) AS nvarchar(max))"), n.text, scope);
            if (text && !text->isNull())
                runText(text->stringValue());
            break;
        }
        case Kind::CreateProcedure: createProcedure(n); break;
        case Kind::DropProcedure: dropProcedure(n); break;
        case Kind::Merge: merge(n, scope); break;
        }
        return Flow::Next;
    }

    // The text with each variable replaced by its value's literal; nothing
    // when a variable was not declared (reported).
    std::optional<QString> substituted(const QString& text, const Scope& scope)
    {
        const tsql::LexResult lexed = tsql::tokenize(text);
        // In a query (and an INSERT's SELECT) a table variable is read through
        // a query naming its columns; a change writes the table itself.
        const tsql::Token& head = lexed.tokens.front();
        const bool readsOnly = head.is("SELECT") || head.is("INSERT") || head.is("WITH") || head.is("IF")
            || head.isSymbol("(") || head.is("CASE") || head.is("EXISTS") || head.is("NOT");
        QString out;
        int copied = 0;
        for (std::size_t k = 0; k < lexed.tokens.size(); ++k) {
            const tsql::Token& t = lexed.tokens[k];
            if (t.kind != tsql::Token::Kind::Variable)
                continue;
            if (t.text.startsWith(QLatin1String("@@"))) {
                // The rows and the error of the statement before, as numbers.
                const bool rowCount = t.text.compare(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive) == 0;
                if (!rowCount && t.text.compare(QLatin1String("@@ERROR"), Qt::CaseInsensitive) != 0)
                    continue;
                out += QStringView(text).mid(copied, t.pos - copied);
                out += QString::number(rowCount ? lastRowCount_ : lastError_);
                copied = t.pos + static_cast<int>(t.raw.size());
                continue;
            }
            const auto it = scope.constFind(t.text.toLower());
            // A table variable may also follow a comma in FROM's list of tables.
            const bool asTable = tablePosition(lexed.tokens, k)
                || (k > 0 && lexed.tokens[k - 1].isSymbol(",") && it != scope.constEnd() && !it->table.isEmpty());
            if (it == scope.constEnd() || asTable != !it->table.isEmpty()) {
                if (asTable)
                    fail(1087, QStringLiteral("Must declare the table variable \"%1\".").arg(t.text));
                else
                    fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(t.text));
                return std::nullopt;
            }
            out += QStringView(text).mid(copied, t.pos - copied);
            if (it->table.isEmpty())
                out += it->literal;
            else if (readsOnly && !lexed.tokens[k - 1].is("INTO") && !lexed.tokens[k - 1].is("INSERT"))
                out += aliasFollows(lexed.tokens[k + 1]) || lexed.tokens[k + 1].is("AS")
                    ? it->reading
                    : it->reading + QStringLiteral(" AS ") + it->table;
            else
                out += it->table;
            copied = t.pos + static_cast<int>(t.raw.size());
        }
        out += QStringView(text).mid(copied);
        return out;
    }

    void runPlain(const QString& text, const Scope& scope)
    {
        if (const std::optional<QString> sql = substituted(text, scope))
            runOnEngine(*sql);
    }

    void runOnEngine(const QString& sql)
    {
        // Every report, errors included, reaches deliver through the observer.
        pipeline_.execute(sql, [this](DatabaseEngine::StatementReport& report) { deliver(report); });
    }

    // The rows of a query made from pattern with the expression text in it.
    std::optional<std::vector<ado::Row>> rows(const QString& pattern, const QString& expression, const Scope& scope)
    {
        const std::optional<QString> sql = substituted(expression, scope);
        if (!sql)
            return std::nullopt;
        DatabaseEngine::BatchOutcome outcome = pipeline_.execute(pattern.arg(*sql));
        if (!outcome.errors.empty()) {
            deliverErrors(std::move(outcome.errors));
            return std::nullopt;
        }
        std::vector<ado::Row> all;
        if (outcome.lastQuery) {
            ado::Row row;
            while (outcome.lastQuery->rows->next(row, nullptr))
                all.push_back(row);
        }
        return all;
    }

    std::optional<vb::Variant> scalar(const QString& pattern, const QString& expression, const Scope& scope)
    {
        std::optional<std::vector<ado::Row>> found = rows(pattern, expression, scope);
        if (!found)
            return std::nullopt;
        if (found->empty() || found->front().empty())
            return vb::Variant::null();
        return found->front().front();
    }

    // The expression's value as the type, its literal; nothing when it failed.
    std::optional<QString> converted(const QString& expression, const QString& type, const Scope& scope)
    {
        const std::optional<vb::Variant> v
            = scalar(QStringLiteral("SELECT CAST((%1) AS ") + type + QLatin1Char(')'), expression, scope);
        if (!v)
            return std::nullopt;
        return literalOf(*v, type);
    }

    // Whether a type no system type names is one of the database's alias
    // types; 2715 when it is none (the variable is then not declared).
    bool knownType(const QString& type, int position)
    {
        if (tsql::typeClassOf(type) != tsql::TypeClass::Other)
            return true;
        DatabaseEngine::BatchOutcome outcome = pipeline_.execute(QStringLiteral("SELECT CAST(NULL AS %1)").arg(type));
        if (outcome.errors.empty())
            return true;
        if (outcome.errors.front().NativeError == 243)
            fail(2715,
                 QStringLiteral("Column, parameter, or variable #%1: Cannot find data type %2.")
                     .arg(position)
                     .arg(type));
        else
            deliverErrors(std::move(outcome.errors));
        return false;
    }

    void declare(const Node& n, Scope& scope)
    {
        int position = 0;
        for (const Declared& d : n.declared) {
            ++position;
            if (d.columns.isEmpty() && !knownType(d.type, position))
                continue;
            const QString key = d.name.toLower();
            if (scope.contains(key)) {
                fail(134,
                     QStringLiteral("The variable name '%1' has already been declared. Variable names must be "
                                    "unique within a query batch or stored procedure.")
                         .arg(d.name));
                continue;
            }
            if (!d.columns.isEmpty()) {
                declareTable(d, scope);
                continue;
            }
            const QString type = declaredVariableType(d.type);
            Variable v{d.name, type, literalOf(vb::Variant::null(), type), QString(), QString()};
            scope.insert(key, v);
            if (!d.init.isEmpty())
                if (const std::optional<QString> literal = converted(d.init, type, scope))
                    scope[key].literal = *literal;
        }
    }

    // The table variable as a temporary table of the connection, made with
    // the columns and constraints declared; it is dropped when its batch or
    // procedure call ends (dropTables).
    void declareTable(const Declared& d, Scope& scope)
    {
        const QString table = QStringLiteral("#zelto_tv%1_%2").arg(++tableVariablesMade).arg(d.name.mid(1));
        const QString definition = QStringLiteral("CREATE TABLE [%1] (%2)").arg(table, d.columns);
        DatabaseEngine::BatchOutcome made = pipeline_.execute(definition);
        if (!made.errors.empty()) {
            deliverErrors(std::move(made.errors));
            return;
        }
        // The statements using it are translated apart from its definition:
        // its columns' types convert what they take as a table's do.
        pipeline_.describeTable(definition);
        const QString quoted = QLatin1Char('[') + table + QLatin1Char(']');
        scope.insert(d.name.toLower(), Variable{d.name, d.type, QString(), quoted, typedReading(d.columns, quoted)});
    }

    void dropTables(const Scope& scope)
    {
        for (const Variable& v : scope)
            if (!v.table.isEmpty()) {
                pipeline_.execute(QStringLiteral("DROP TABLE ") + v.table);
                pipeline_.forgetTable(v.table.mid(1, v.table.size() - 2));
            }
    }

    // MERGE as the changes it stands for, one statement to the caller: its
    // rows in @@ROWCOUNT, all of it undone when a part fails (a transaction
    // of its own when none is open, a level of the open one otherwise: the
    // caller's transaction goes on without it).
    void merge(const Node& n, const Scope& scope)
    {
        const std::optional<QString> text = substituted(n.text, scope);
        if (!text)
            return;
        MergePlan plan;
        try {
            plan = planMerge(parseMerge(*text), QStringLiteral("[#zelto_merge%1]").arg(++tableVariablesMade));
        } catch (const ScriptError& e) {
            fail(e.nativeError, e.message);
            return;
        }
        if (!plan.repeatedMatches.isEmpty()) {
            const std::optional<vb::Variant> repeated = scalar(QStringLiteral("%1"), plan.repeatedMatches, Scope());
            if (!repeated)
                return;
            if (!repeated->isNull() && repeated->intValue() > 0) {
                fail(8672,
                     QStringLiteral("The MERGE statement attempted to UPDATE or DELETE the same row more than once. "
                                    "This happens when a target row matches more than one source row. A MERGE "
                                    "statement cannot UPDATE/DELETE the same row of the target table multiple times. "
                                    "Refine the ON clause to ensure a target row matches at most one source row, or "
                                    "use the GROUP BY clause to group the source rows."));
                return;
            }
        }
        const bool own = !engine_.inTransaction();
        DatabaseEngine::StatementReport total;
        total.changesRows = true;
        auto step = [&](const QString& sql, bool counts) {
            if (sql.isEmpty() || !total.errors.empty())
                return;
            DatabaseEngine::BatchOutcome outcome = pipeline_.execute(sql);
            if (!outcome.errors.empty())
                total.errors = std::move(outcome.errors);
            else if (counts)
                total.changes += outcome.recordsAffected;
        };
        bool level = false; // a savepoint in the open transaction
        if (own) {
            step(QStringLiteral("BEGIN TRANSACTION"), false);
        } else {
            try {
                engine_.beginTransaction();
                level = true;
            } catch (const ado::EngineFailure& f) {
                total.errors = f.errors();
            }
        }
        step(plan.keepInserts, false);
        for (const QString& change : plan.changes)
            step(change, true);
        step(plan.insert, true);
        if (!plan.dropSnapshot.isEmpty())
            pipeline_.execute(plan.dropSnapshot);
        if (own)
            pipeline_.execute(total.errors.empty() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        if (level) {
            try {
                if (total.errors.empty())
                    engine_.commitTransaction();
                else
                    engine_.rollbackTransaction();
            } catch (const ado::EngineFailure& f) {
                total.errors.insert(total.errors.end(), f.errors().begin(), f.errors().end());
            }
        }
        if (!total.errors.empty())
            total.changes = 0;
        deliver(total);
    }

    void assign(const Node& n, Scope& scope)
    {
        QStringList items;
        for (const Assigned& a : n.assigned) {
            const auto it = scope.constFind(a.name.toLower());
            if (it == scope.constEnd() || !it->table.isEmpty()) {
                fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(a.name));
                return;
            }
            items << QStringLiteral("CAST((%1) AS %2)").arg(a.expression, it->type);
        }
        QString query = QStringLiteral("SELECT ") + items.join(QStringLiteral(", "));
        if (!n.text.isEmpty())
            query += QLatin1Char(' ') + n.text;
        const std::optional<std::vector<ado::Row>> found = rows(QStringLiteral("%1"), query, scope);
        lastError_ = 0;
        lastRowCount_ = found ? static_cast<qint64>(found->size()) : 0;
        if (!found || found->empty())
            return; // no row leaves the variables as they were
        const ado::Row& last = found->back();
        for (std::size_t i = 0; i < n.assigned.size() && i < last.size(); ++i) {
            Variable& v = scope[n.assigned[i].name.toLower()];
            v.literal = literalOf(last[i], v.type);
        }
    }

    void raiserror(const Node& n, const Scope& scope)
    {
        QStringList values;
        for (const Argument& a : n.arguments)
            values << a.value;
        const std::optional<std::vector<ado::Row>> found
            = rows(QStringLiteral("SELECT %1"), values.join(QStringLiteral(", ")), scope);
        if (!found)
            return;
        if (found->empty() || found->front().size() < 3) {
            fail(102, QStringLiteral("Incorrect syntax near 'RAISERROR'."));
            return;
        }
        const ado::Row& row = found->front();
        const std::vector<vb::Variant> arguments(row.begin() + 3, row.end());
        const QString text = formatMessage(textOf(row[0]), arguments);
        const long severity = row[1].isNull() ? 0 : static_cast<long>(row[1].intValue());
        if (severity > 18) {
            fail(2754,
                 QStringLiteral("Error severity levels greater than 18 can only be specified by members of "
                                "the sysadmin role, using the WITH LOG option."));
            return;
        }
        if (severity <= 10) {
            message(text);
            return;
        }
        fail(50000, text);
    }

    void runText(const QString& text)
    {
        std::vector<Batch> batches;
        try {
            batches = parseBatches(text);
        } catch (const ScriptError& e) {
            fail(e.nativeError, e.message);
            return;
        }
        for (const Batch& b : batches) {
            Scope scope;
            ++depth_;
            runNodes(b.statements, scope);
            dropTables(scope);
            --depth_;
        }
    }

    // The argument values bound to the parameters (their literals), in the
    // caller's scope; nothing when the call does not fit (reported).
    std::optional<Scope> bind(const QString& procedure, const std::vector<Parameter>& parameters,
                              const std::vector<Argument>& arguments, const Scope& caller)
    {
        std::vector<std::optional<QString>> given(parameters.size());
        bool named = false;
        std::size_t position = 0;
        for (const Argument& a : arguments) {
            std::size_t slot = 0;
            if (a.name.isEmpty()) {
                if (named) {
                    fail(119,
                         QStringLiteral("Must pass parameter number %1 and subsequent parameters as '@name = "
                                        "value'. After the form '@name = value' has been used, all subsequent "
                                        "parameters must be passed in the form '@name = value'.")
                             .arg(position + 1));
                    return std::nullopt;
                }
                if (position >= parameters.size()) {
                    fail(8144,
                         QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure));
                    return std::nullopt;
                }
                slot = position++;
            } else {
                named = true;
                slot = parameters.size();
                for (std::size_t k = 0; k < parameters.size(); ++k)
                    if (parameters[k].name.compare(a.name, Qt::CaseInsensitive) == 0)
                        slot = k;
                if (slot == parameters.size()) {
                    fail(8145, QStringLiteral("%1 is not a parameter for procedure %2.").arg(a.name, procedure));
                    return std::nullopt;
                }
            }
            if (!a.value.isEmpty())
                given[slot] = a.value;
        }
        Scope scope;
        const Scope none;
        for (std::size_t k = 0; k < parameters.size(); ++k) {
            const Parameter& p = parameters[k];
            if (!given[k] && !p.hasDefault) {
                fail(201,
                     QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                         .arg(procedure, p.name));
                return std::nullopt;
            }
            const QString type = declaredVariableType(p.type);
            const std::optional<QString> literal
                = given[k] ? converted(*given[k], type, caller) : converted(p.defaultValue, type, none);
            if (!literal)
                return std::nullopt;
            scope.insert(p.name.toLower(), Variable{p.name, type, *literal, QString(), QString()});
        }
        return scope;
    }

    void exec(const Node& n, Scope& scope)
    {
        if (n.name.compare(QLatin1String("sp_executesql"), Qt::CaseInsensitive) == 0) {
            if (n.arguments.size() != 1) {
                fail(102,
                     QStringLiteral("Incorrect syntax near 'sp_executesql': statements with parameters are not "
                                    "run by this database."));
                return;
            }
            const std::optional<vb::Variant> text
                = scalar(QStringLiteral("SELECT CAST((%1) AS nvarchar(max))"), n.arguments.front().value, scope);
            if (text && !text->isNull())
                runText(text->stringValue());
            return;
        }
        std::optional<ProcedureStore::Definition> definition;
        if (!isEngineProcedure(n.name)) {
            try {
                definition = store_.find(n.name);
            } catch (const ado::EngineFailure& f) {
                deliverErrors(f.errors());
                return;
            }
        }
        if (!definition) {
            // The engine's own procedures, or none of that name (2812).
            QStringList arguments;
            for (const Argument& a : n.arguments) {
                QString value = a.value.isEmpty() ? QStringLiteral("DEFAULT") : a.value;
                if (holdsVariable(value)) {
                    const std::optional<vb::Variant> v = scalar(QStringLiteral("SELECT %1"), value, scope);
                    if (!v)
                        return;
                    value = constantOf(*v);
                }
                arguments << (a.name.isEmpty() ? QString() : a.name + QStringLiteral(" = ")) + value;
            }
            runOnEngine(QStringLiteral("EXEC ") + n.name + QLatin1Char(' ') + arguments.join(QStringLiteral(", ")));
            if (!n.returnTo.isEmpty())
                setInteger(n.returnTo, 0, scope);
            return;
        }
        if (depth_ >= kMaxNesting) {
            fail(217,
                 QStringLiteral("Maximum stored procedure, function, trigger, or view nesting level exceeded "
                                "(limit 32)."));
            return;
        }
        std::vector<Parameter> parameters;
        std::vector<Node> body;
        try {
            parameters = parseParameters(definition->parameters);
            body = parseBody(definition->body);
        } catch (const ScriptError& e) {
            fail(e.nativeError, e.message);
            return;
        }
        readsRowCount_ = readsRowCount_ || definition->body.contains(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive);
        std::optional<Scope> bound = bind(definition->name, parameters, n.arguments, scope);
        if (!bound || !outputsDeclared(parameters, n.arguments))
            return;
        returnValue_ = 0;
        ++depth_;
        // SET ROWCOUNT inside a procedure is the procedure's own: the
        // caller's limit is back when it returns, as on SQL Server.
        const long callersRowLimit = pipeline_.rowLimit();
        runNodes(body, *bound);
        dropTables(*bound);
        pipeline_.setRowLimit(callersRowLimit);
        --depth_;
        giveBack(parameters, n.arguments, *bound, scope);
        if (!n.returnTo.isEmpty())
            setInteger(n.returnTo, returnValue_, scope);
        returnValue_ = 0;
    }

    // The parameter each argument binds to (bind() has checked the call).
    static std::vector<std::size_t> slotsOf(const std::vector<Parameter>& parameters,
                                            const std::vector<Argument>& arguments)
    {
        std::vector<std::size_t> targets;
        std::size_t position = 0;
        for (const Argument& a : arguments) {
            std::size_t slot = a.name.isEmpty() ? position++ : parameters.size();
            if (!a.name.isEmpty())
                for (std::size_t k = 0; k < parameters.size(); ++k)
                    if (parameters[k].name.compare(a.name, Qt::CaseInsensitive) == 0)
                        slot = k;
            targets.push_back(slot);
        }
        return targets;
    }

    // An argument asking for output of a parameter not declared OUTPUT is
    // refused before the procedure runs (8162), as on SQL Server.
    bool outputsDeclared(const std::vector<Parameter>& parameters, const std::vector<Argument>& arguments)
    {
        const std::vector<std::size_t> targets = slotsOf(parameters, arguments);
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i].output && targets[i] < parameters.size() && !parameters[targets[i]].output) {
                fail(8162,
                     QStringLiteral("The formal parameter \"%1\" was not declared as an OUTPUT parameter, but the "
                                    "actual parameter passed in requested output.")
                         .arg(parameters[targets[i]].name));
                return false;
            }
        }
        return true;
    }

    // The values of OUTPUT parameters into the caller's variables named
    // OUTPUT in the call.
    void giveBack(const std::vector<Parameter>& parameters, const std::vector<Argument>& arguments, const Scope& inner,
                  Scope& caller)
    {
        const std::vector<std::size_t> targets = slotsOf(parameters, arguments);
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const Argument& a = arguments[i];
            if (!a.output || targets[i] >= parameters.size())
                continue;
            const Parameter& p = parameters[targets[i]];
            const auto target = caller.find(a.value.trimmed().toLower());
            const auto value = inner.constFind(p.name.toLower());
            if (target == caller.end() || value == inner.constEnd() || !target->table.isEmpty())
                continue;
            if (const std::optional<QString> literal = converted(value->literal, target->type, Scope()))
                caller[a.value.trimmed().toLower()].literal = *literal;
        }
    }

    bool procedureKnown(const QString& name)
    {
        if (isEngineProcedure(name))
            return !name.startsWith(QLatin1String("sp_"), Qt::CaseInsensitive);
        try {
            return store_.find(name).has_value();
        } catch (const ado::EngineFailure&) {
            return false;
        }
    }

    void setInteger(const QString& name, qint64 value, Scope& scope)
    {
        const auto it = scope.find(name.toLower());
        if (it == scope.end() || !it->table.isEmpty()) {
            fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(name));
            return;
        }
        if (const std::optional<QString> literal = converted(QString::number(value), it->type, scope))
            scope[name.toLower()].literal = *literal;
    }

    void createProcedure(const Node& n)
    {
        if (isEngineProcedure(n.name)) {
            fail(2714, QStringLiteral("There is already an object named '%1' in the database.").arg(n.name));
            return;
        }
        try {
            parseParameters(n.text);
            parseBody(n.body);
            // What a statement left behind is not kept from one statement to the next.
            static const QStringList unkept = {QStringLiteral("@@FETCH_STATUS")};
            for (const tsql::Token& t : tsql::tokenize(n.body).tokens)
                if (t.kind == tsql::Token::Kind::Variable && unkept.contains(t.text, Qt::CaseInsensitive))
                    throw ScriptError{true, 102,
                                      QStringLiteral("Incorrect syntax near '%1': %2 is not kept by this database.")
                                          .arg(t.raw, t.text.toUpper())};
        } catch (const ScriptError& e) {
            fail(e.nativeError, e.message);
            return;
        }
        const ProcedureStore::Mode mode = n.word == QLatin1String("CREATE") ? ProcedureStore::Mode::Create
            : n.word == QLatin1String("ALTER")                              ? ProcedureStore::Mode::Alter
                                                                            : ProcedureStore::Mode::CreateOrAlter;
        try {
            store_.save({n.name, n.text, n.body}, mode);
        } catch (const ado::EngineFailure& f) {
            deliverErrors(f.errors());
        }
    }

    void dropProcedure(const Node& n)
    {
        for (const QString& name : n.names) {
            try {
                if (!store_.drop(name) && !n.ifExists)
                    fail(3701,
                         QStringLiteral("Cannot drop the procedure '%1', because it does not exist or you do "
                                        "not have permission.")
                             .arg(name));
            } catch (const ado::EngineFailure& f) {
                deliverErrors(f.errors());
            }
        }
    }

    ado::speaking::Pipeline& pipeline_;
    DatabaseEngine& engine_;
    const DatabaseEngine::StatementObserver& observer_;
    const MessageSink& messages_;
    ProcedureStore store_;
    DatabaseEngine::BatchOutcome out_;
    int depth_ = 0;
    qint64 returnValue_ = 0;
    qint64 lastRowCount_ = 0;    // @@ROWCOUNT
    bool readsRowCount_ = false; // whether a statement run reads @@ROWCOUNT
    long lastError_ = 0;         // @@ERROR
};

} // namespace

DatabaseEngine::BatchOutcome execute(ado::speaking::Pipeline& pipeline, DatabaseEngine& engine, const QString& text,
                                     const DatabaseEngine::StatementObserver& observer, const MessageSink& messages)
{
    if (!mayHoldFlow(text))
        return pipeline.execute(text, observer);
    std::vector<Batch> batches;
    try {
        batches = parseBatches(text);
    } catch (const ScriptError& e) {
        if (!e.definite)
            return pipeline.execute(text, observer); // the engine words what it cannot take
        Interpreter refused(pipeline, engine, observer, messages);
        refused.fail(e.nativeError, e.message);
        return refused.run({});
    }
    bool flow = false;
    for (const Batch& b : batches)
        flow = flow || b.flow;
    if (!flow)
        return pipeline.execute(text, observer);
    Interpreter interpreter(pipeline, engine, observer, messages);
    interpreter.readsRowCount(text.contains(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive));
    return interpreter.run(batches);
}

} // namespace script
