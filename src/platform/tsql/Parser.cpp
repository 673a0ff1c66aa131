#include "platform/tsql/Parser.h"

#include "platform/tsql/Names.h"

#include <QSet>

namespace tsql {

using namespace ast;

bool isReservedWord(const QString& word)
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* k :
             {"ADD",        "ALL",     "ALTER",     "AND",         "ANY",      "AS",      "ASC",        "BEGIN",
              "BETWEEN",    "BY",      "CASE",      "CHECK",       "COLUMN",   "COMMIT",  "CONSTRAINT", "CREATE",
              "CROSS",      "CURRENT", "DECLARE",   "DEFAULT",     "DELETE",   "DESC",    "DISTINCT",   "DROP",
              "ELSE",       "END",     "ESCAPE",    "EXCEPT",      "EXEC",     "EXECUTE", "EXISTS",     "FOREIGN",
              "FROM",       "FULL",    "GROUP",     "HAVING",      "IDENTITY", "IF",      "IN",         "INDEX",
              "INNER",      "INSERT",  "INTERSECT", "INTO",        "IS",       "JOIN",    "KEY",        "LEFT",
              "LIKE",       "MERGE",   "NOT",       "NULL",        "OF",       "OFF",     "ON",         "OR",
              "ORDER",      "OUTER",   "OVER",      "PERCENT",     "PRIMARY",  "PRINT",   "PROC",       "PROCEDURE",
              "REFERENCES", "RETURN",  "RIGHT",     "ROLLBACK",    "SELECT",   "SET",     "TABLE",      "THEN",
              "TO",         "TOP",     "TRAN",      "TRANSACTION", "UNION",    "UNIQUE",  "UPDATE",     "USE",
              "VALUES",     "VIEW",    "WHEN",      "WHERE",       "WHILE",    "WITH"})
            w.insert(QString::fromLatin1(k));
        return w;
    }();
    return words.contains(word.toUpper());
}

namespace {

// Words that end an expression or a name list, and so are never aliases.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words
        = {QStringLiteral("SELECT"),     QStringLiteral("FROM"),    QStringLiteral("WHERE"),
           QStringLiteral("GROUP"),      QStringLiteral("ORDER"),   QStringLiteral("HAVING"),
           QStringLiteral("UNION"),      QStringLiteral("JOIN"),    QStringLiteral("INNER"),
           QStringLiteral("LEFT"),       QStringLiteral("RIGHT"),   QStringLiteral("FULL"),
           QStringLiteral("CROSS"),      QStringLiteral("OUTER"),   QStringLiteral("ON"),
           QStringLiteral("AND"),        QStringLiteral("OR"),      QStringLiteral("NOT"),
           QStringLiteral("AS"),         QStringLiteral("INTO"),    QStringLiteral("SET"),
           QStringLiteral("VALUES"),     QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),
           QStringLiteral("DELETE"),     QStringLiteral("CREATE"),  QStringLiteral("DROP"),
           QStringLiteral("ALTER"),      QStringLiteral("BEGIN"),   QStringLiteral("COMMIT"),
           QStringLiteral("ROLLBACK"),   QStringLiteral("IF"),      QStringLiteral("ELSE"),
           QStringLiteral("EXEC"),       QStringLiteral("EXECUTE"), QStringLiteral("GO"),
           QStringLiteral("BY"),         QStringLiteral("IS"),      QStringLiteral("IN"),
           QStringLiteral("LIKE"),       QStringLiteral("BETWEEN"), QStringLiteral("CASE"),
           QStringLiteral("WHEN"),       QStringLiteral("THEN"),    QStringLiteral("END"),
           QStringLiteral("NULL"),       QStringLiteral("EXISTS"),  QStringLiteral("DISTINCT"),
           QStringLiteral("TOP"),        QStringLiteral("ALL"),     QStringLiteral("DECLARE"),
           QStringLiteral("PRINT"),      QStringLiteral("RETURN"),  QStringLiteral("WHILE"),
           QStringLiteral("USE"),        QStringLiteral("GRANT"),   QStringLiteral("TRUNCATE"),
           QStringLiteral("OPTION"),     QStringLiteral("FOR"),     QStringLiteral("WITH"),
           QStringLiteral("ESCAPE"),     QStringLiteral("PRIMARY"), QStringLiteral("DEFAULT"),
           QStringLiteral("CONSTRAINT"), QStringLiteral("UNIQUE"),  QStringLiteral("CHECK"),
           QStringLiteral("REFERENCES"), QStringLiteral("FOREIGN"), QStringLiteral("ASC"),
           QStringLiteral("DESC"),       QStringLiteral("COLLATE"), QStringLiteral("WAITFOR"),
           QStringLiteral("COMPUTE")};
    return words;
}

bool isKnownType(const QString& name)
{
    static const QSet<QString> others
        = {QStringLiteral("sql_variant"), QStringLiteral("timestamp"), QStringLiteral("rowversion"),
           QStringLiteral("xml"),         QStringLiteral("time"),      QStringLiteral("datetimeoffset")};
    return typeClassOf(name) != TypeClass::Other || others.contains(name.toLower());
}

// How deep parentheses, subqueries, CASEs, calls and unary operators may
// nest before the statement is refused as too deep (191), as SQL Server
// refuses it, instead of exhausting the stack. Chains of operators
// (a + b + c ..., a OR b OR c ...) are flat and do not count.
constexpr int kMaxNesting = 500;

[[noreturn]] void nestedTooDeeply()
{
    throw SqlError{191,
                   QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break "
                                  "it up into smaller queries.")};
}

bool isReserved(const Token& t)
{
    return t.kind == Token::Kind::Ident && reservedWords().contains(t.text.toUpper());
}

class Parser {
public:
    Parser(const QString& text, std::vector<Token> tokens) : m_text(text), m_t(std::move(tokens)) { }

    std::vector<ParsedStatement> batch()
    {
        std::vector<ParsedStatement> out;
        bool first = true;
        while (true) {
            while (peek().isSymbol(";") || (peek().is("GO") && peek().lineStart))
                ++m_i;
            if (peek().kind == Token::Kind::End)
                break;
            const int startTok = int(m_i);
            ParsedStatement st = statement(first);
            st.original = originalText(startTok);
            out.push_back(std::move(st));
            first = false;
        }
        return out;
    }

private:
    const QString& m_text;
    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_depth = 0;

    // One level of nesting for as long as it lives.
    class Nest {
    public:
        explicit Nest(Parser& p) : m_p(p)
        {
            if (++m_p.m_depth > kMaxNesting)
                nestedTooDeeply();
        }
        ~Nest() { --m_p.m_depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& m_p;
    };

    const Token& peek(size_t ahead = 0) const
    {
        const size_t k = m_i + ahead;
        return k < m_t.size() ? m_t[k] : m_t.back();
    }
    const Token& next()
    {
        const Token& t = peek();
        if (m_i < m_t.size() - 1)
            ++m_i;
        return t;
    }
    bool accept(const char* w)
    {
        if (peek().is(w)) {
            ++m_i;
            return true;
        }
        return false;
    }
    bool acceptSymbol(const char* s)
    {
        if (peek().isSymbol(s)) {
            ++m_i;
            return true;
        }
        return false;
    }

    [[noreturn]] void fail() const { failAt(peek()); }
    [[noreturn]] void failAt(const Token& t) const
    {
        QString near = t.raw;
        if (t.kind == Token::Kind::End) {
            // At the end SQL Server names the last thing it read.
            near = m_i > 0 && m_t.size() > 1 ? m_t[std::min(m_i, m_t.size() - 1) - (m_i > 0 ? 1 : 0)].raw : QString();
        }
        if (t.kind == Token::Kind::Ident && isReservedWord(t.text))
            throw SqlError{156, QStringLiteral("Incorrect syntax near the keyword '%1'.").arg(near)};
        throw SqlError{102, QStringLiteral("Incorrect syntax near '%1'.").arg(near)};
    }
    void expect(const char* w)
    {
        if (!accept(w))
            fail();
    }
    void expectSymbol(const char* s)
    {
        if (!acceptSymbol(s))
            fail();
    }

    QString originalText(int startTok) const
    {
        const int from = m_t[size_t(startTok)].pos;
        const Token& last = m_t[m_i > 0 ? m_i - 1 : 0];
        const int to = last.pos + int(last.raw.size());
        return m_text.mid(from, to - from).trimmed();
    }

    bool isName(const Token& t) const
    {
        return t.kind == Token::Kind::QuotedIdent || (t.kind == Token::Kind::Ident && !isReserved(t));
    }

    QString name()
    {
        const Token& t = peek();
        if (!isName(t))
            fail();
        ++m_i;
        return t.text;
    }

    // A seed or an increment of IDENTITY(seed, increment): a whole number,
    // a sign before it as written.
    qint64 identityNumber()
    {
        const bool negative = acceptSymbol("-");
        if (!negative)
            acceptSymbol("+");
        const Token& t = peek();
        bool ok = false;
        const qint64 n = t.kind == Token::Kind::Number ? t.text.toLongLong(&ok) : 0;
        if (!ok)
            fail();
        ++m_i;
        return negative ? -n : n;
    }

    // [server.][db.][owner.]object: the owner prefixes are dropped.
    QString objectName()
    {
        QString n = name();
        m_objectSchema.clear();
        while (peek().isSymbol(".")) {
            ++m_i;
            m_objectSchema = n;
            while (peek().isSymbol(".")) {
                ++m_i; // db..table
                m_objectSchema.clear();
            }
            n = name();
        }
        objectNameRead_ = n;
        return n;
    }
    QString m_objectSchema;  // what stood before the last name objectName() read
    QString objectNameRead_; // the last name objectName() read, without its schema

    // A table's or view's name: that of its schema joined to it unless dbo
    // (tsql::schemaTableName).
    QString tableName()
    {
        const QString n = objectName();
        return schemaTableName(m_objectSchema, n);
    }

    // ON DELETE / ON UPDATE { NO ACTION | CASCADE | SET NULL | SET DEFAULT }
    // after REFERENCES, and NOT FOR REPLICATION (which changes nothing here).
    QString referenceActions()
    {
        QString actions;
        while (peek().is("ON") && (peek(1).is("DELETE") || peek(1).is("UPDATE"))) {
            ++m_i;
            actions += QStringLiteral(" ON ") + next().text.toUpper();
            if (accept("NO")) {
                expect("ACTION");
                actions += QStringLiteral(" NO ACTION");
            } else if (accept("CASCADE")) {
                actions += QStringLiteral(" CASCADE");
            } else {
                expect("SET");
                if (accept("NULL"))
                    actions += QStringLiteral(" SET NULL");
                else {
                    expect("DEFAULT");
                    actions += QStringLiteral(" SET DEFAULT");
                }
            }
        }
        if (peek().is("NOT") && peek(1).is("FOR") && peek(2).is("REPLICATION"))
            m_i += 3;
        return actions;
    }

    // "name ON table ..." of a definition that makes nothing here: the rest
    // of the statement is passed over.
    void skipNamedOnTable(ParsedStatement& st)
    {
        name();
        expect("ON");
        tableName();
        while (!atStatementStart())
            ++m_i;
        st.kind = ParsedStatement::Kind::NoOp;
    }

    bool atStatementStart() const
    {
        const Token& t = peek();
        if (t.kind == Token::Kind::End || t.isSymbol(";"))
            return true;
        static const char* const starts[]
            = {"SELECT",   "INSERT", "UPDATE", "DELETE", "CREATE",  "DROP", "ALTER", "BEGIN", "COMMIT",
               "ROLLBACK", "IF",     "SET",    "EXEC",   "EXECUTE", "ELSE", "END",   "USE",   "CHECKPOINT"};
        for (const char* s : starts)
            if (t.is(s))
                return true;
        return t.is("GO") && t.lineStart;
    }

    // ---- statements -------------------------------------------------------

    ParsedStatement statement(bool firstInBatch)
    {
        ParsedStatement st;
        std::vector<CommonTable> with;
        if (peek().is("WITH"))
            with = commonTables();
        const Token& t = peek();
        if (!with.empty() && !(t.is("SELECT") || t.isSymbol("(") || t.is("INSERT") || t.is("UPDATE") || t.is("DELETE")))
            fail();
        if (t.is("SELECT") || t.isSymbol("(")) {
            st.kind = ParsedStatement::Kind::Select;
            st.select = selectStatement();
        } else if (t.is("INSERT")) {
            st.kind = ParsedStatement::Kind::Insert;
            st.insert = insertStatement();
        } else if (t.is("UPDATE") && !(peek(1).is("STATISTICS") && isName(peek(2)) && !peek(2).is("SET"))) {
            st.kind = ParsedStatement::Kind::Update;
            st.update = updateStatement();
        } else if (t.is("DELETE")) {
            st.kind = ParsedStatement::Kind::Delete;
            st.del = deleteStatement();
        } else if (t.is("CREATE")) {
            createStatement(st);
        } else if (t.is("DROP") && peek(1).is("STATISTICS")) {
            // DROP STATISTICS table.name [, ...]: CREATE STATISTICS keeps
            // none, the engines keep theirs themselves.
            m_i += 2;
            do
                objectName();
            while (acceptSymbol(","));
            st.kind = ParsedStatement::Kind::NoOp;
        } else if (t.is("DROP")) {
            st.kind = ParsedStatement::Kind::Drop;
            st.drop = dropStatement();
        } else if (t.is("ALTER")) {
            alterStatement(st);
        } else if (t.is("BEGIN")) {
            ++m_i;
            if (!(accept("TRAN") || accept("TRANSACTION")))
                fail();
            if (isName(peek()) && !atStatementStart())
                ++m_i;
            st.kind = ParsedStatement::Kind::Transaction;
            st.word = QStringLiteral("BEGIN");
        } else if (t.is("COMMIT") || t.is("ROLLBACK")) {
            st.kind = ParsedStatement::Kind::Transaction;
            st.word = t.text.toUpper();
            ++m_i;
            if (accept("TRAN") || accept("TRANSACTION") || accept("WORK")) {
                if (isName(peek()) && !atStatementStart())
                    ++m_i;
            }
        } else if (t.is("SET")) {
            setStatement(st);
        } else if (t.is("IF")) {
            ifStatement(st);
        } else if (t.is("USE")) {
            // The database is the one the connection opened.
            ++m_i;
            name();
            st.kind = ParsedStatement::Kind::NoOp;
        } else if (t.is("CHECKPOINT")) {
            ++m_i;
            if (peek().kind == Token::Kind::Number)
                ++m_i;
            st.kind = ParsedStatement::Kind::NoOp;
        } else if (t.is("UPDATE") && peek(1).is("STATISTICS") && isName(peek(2)) && !peek(2).is("SET")) {
            // The engines keep their statistics themselves.
            m_i += 2;
            objectName();
            while (!atStatementStart())
                ++m_i;
            st.kind = ParsedStatement::Kind::NoOp;
        } else if (t.is("EXEC") || t.is("EXECUTE")) {
            ++m_i;
            procedureCall(st);
        } else if (firstInBatch && isName(t)) {
            procedureCall(st);
        } else {
            fail();
        }
        if (st.kind == ParsedStatement::Kind::Select || st.kind == ParsedStatement::Kind::Insert
            || st.kind == ParsedStatement::Kind::Update || st.kind == ParsedStatement::Kind::Delete) {
            const int maxRecursion = queryOptions();
            if (st.kind == ParsedStatement::Kind::Select) {
                st.select->with = std::move(with);
                st.select->maxRecursion = maxRecursion;
            } else {
                st.with = std::move(with);
                st.maxRecursion = maxRecursion;
            }
        }
        if (peek().is("WITH"))
            throw SqlError{319,
                           QStringLiteral("Incorrect syntax near the keyword 'with'. If this statement is a common "
                                          "table expression, an xmlnamespaces clause or a change tracking context "
                                          "clause, the previous statement must be terminated with a semicolon.")};
        if (!atStatementStart())
            fail();
        return st;
    }

    // WITH name [(column, ...)] AS (query) [, ...]. WITH XMLNAMESPACES names
    // what XML methods and FOR XML read, which this database does not run.
    std::vector<CommonTable> commonTables()
    {
        expect("WITH");
        if (peek().is("XMLNAMESPACES"))
            throw SqlError{102,
                           QStringLiteral("Incorrect syntax near '%1': XML namespaces and the XML methods that read "
                                          "them are not run by this database.")
                               .arg(peek().raw)};
        std::vector<CommonTable> list;
        do {
            CommonTable c;
            c.name = name();
            if (acceptSymbol("(")) {
                do {
                    c.columns << name();
                } while (acceptSymbol(","));
                expectSymbol(")");
            }
            expect("AS");
            expectSymbol("(");
            c.query = selectStatement();
            expectSymbol(")");
            for (const CommonTable& other : list)
                if (other.name.compare(c.name, Qt::CaseInsensitive) == 0)
                    throw SqlError{252,
                                   QStringLiteral("The common table expression name '%1' was specified more than once.")
                                       .arg(c.name)};
            list.push_back(std::move(c));
        } while (acceptSymbol(","));
        return list;
    }

    // OPTION (hint, ...) after a query or a change: MAXRECURSION n is kept
    // (-1 when not written); the plan hints change nothing here.
    int queryOptions()
    {
        if (!accept("OPTION"))
            return -1;
        expectSymbol("(");
        int maxRecursion = -1;
        do {
            if (accept("MAXRECURSION")) {
                const Token& n = next();
                bool whole = false;
                const qlonglong v = n.text.toLongLong(&whole);
                if (n.kind != Token::Kind::Number || !whole || v < 0)
                    failAt(n);
                if (v > 32767)
                    throw SqlError{310,
                                   QStringLiteral("The value %1 specified for the MAXRECURSION option exceeds the "
                                                  "allowed maximum of 32767.")
                                       .arg(v)};
                maxRecursion = int(v);
                continue;
            }
            // Any other hint: its words and parenthesised lists.
            if (peek().isSymbol(")") || peek().isSymbol(",") || peek().kind == Token::Kind::End)
                fail();
            int depth = 0;
            while (peek().kind != Token::Kind::End) {
                if (peek().isSymbol("("))
                    ++depth;
                else if (peek().isSymbol(")")) {
                    if (depth == 0)
                        break;
                    --depth;
                } else if (peek().isSymbol(",") && depth == 0)
                    break;
                ++m_i;
            }
        } while (acceptSymbol(","));
        expectSymbol(")");
        return maxRecursion;
    }

    void setStatement(ParsedStatement& st)
    {
        expect("SET");
        st.kind = ParsedStatement::Kind::NoOp;
        if (accept("TRANSACTION")) {
            // SET TRANSACTION ISOLATION LEVEL ...: accepted, SQLite serialises.
            while (!atStatementStart())
                ++m_i;
            return;
        }
        if (peek().is("NOCOUNT") || peek().is("ANSI_NULLS") || peek().is("QUOTED_IDENTIFIER")
            || peek().is("ANSI_WARNINGS") || peek().is("ANSI_PADDING") || peek().is("CONCAT_NULL_YIELDS_NULL")
            || peek().is("ARITHABORT") || peek().is("NUMERIC_ROUNDABORT") || peek().is("ANSI_NULL_DFLT_ON")) {
            ++m_i;
            if (!(accept("ON") || accept("OFF")))
                fail();
            return;
        }
        if (accept("XACT_ABORT")) {
            // SET XACT_ABORT ON | OFF: kept by the connection (whether a
            // run-time error ends the batch and undoes the transaction).
            st.kind = ParsedStatement::Kind::Setting;
            st.word = QStringLiteral("XACT_ABORT");
            if (accept("ON"))
                st.arguments = QStringList{QStringLiteral("ON")};
            else if (accept("OFF"))
                st.arguments = QStringList{QStringLiteral("OFF")};
            else
                fail();
            return;
        }
        if (peek().is("ROWCOUNT")) {
            // SET ROWCOUNT n: the rows later statements of the session read or
            // change, at most (0 lifts the limit).
            ++m_i;
            const Token& v = next();
            bool whole = false;
            const qlonglong n = v.text.toLongLong(&whole);
            if (v.kind != Token::Kind::Number || !whole || n < 0 || n > 2147483647)
                failAt(v);
            st.kind = ParsedStatement::Kind::Setting;
            st.word = QStringLiteral("ROWCOUNT");
            st.arguments = QStringList{QString::number(n)};
            return;
        }
        if (accept("IDENTITY_INSERT")) {
            // Explicit values for an identity column are always taken; OFF
            // moves the column's next value past the largest one stored.
            st.kind = ParsedStatement::Kind::IdentityInsert;
            st.word = tableName();
            if (accept("ON"))
                st.on = true;
            else if (!accept("OFF"))
                fail();
            return;
        }
        if (peek().is("DATEFORMAT") || peek().is("LANGUAGE")) {
            // Kept for the rest of the session; the value is checked when translated.
            st.kind = ParsedStatement::Kind::Setting;
            st.word = next().text.toUpper();
            const Token& v = next();
            if (v.kind != Token::Kind::Ident && v.kind != Token::Kind::QuotedIdent && v.kind != Token::Kind::String)
                failAt(v);
            st.arguments = QStringList{v.text};
            return;
        }
        if (peek().is("DATEFIRST")) {
            ++m_i;
            const Token& v = next();
            if (v.kind == Token::Kind::End)
                failAt(v);
            return;
        }
        fail();
    }

    void ifStatement(ParsedStatement& st)
    {
        expect("IF");
        st.kind = ParsedStatement::Kind::IfExists;
        st.conditionNegated = accept("NOT");
        expect("EXISTS");
        expectSymbol("(");
        st.select = selectStatement();
        expectSymbol(")");
        const bool block = accept("BEGIN");
        const int startTok = int(m_i);
        auto inner = std::make_unique<ParsedStatement>(statement(false));
        inner->original = originalText(startTok);
        if (inner->kind == ParsedStatement::Kind::IfExists || inner->kind == ParsedStatement::Kind::Procedure)
            failAt(m_t[size_t(startTok)]);
        while (acceptSymbol(";")) { }
        if (block)
            expect("END");
        if (peek().is("ELSE"))
            fail();
        st.inner = std::move(inner);
    }

    void procedureCall(ParsedStatement& st)
    {
        st.kind = ParsedStatement::Kind::Procedure;
        st.word = objectName();
        if (atStatementStart())
            return addTypeIfAsked(st, {});
        QStringList names; // @parameter = value: its name, empty for a value by position
        while (true) {
            QString argName;
            if (peek().kind == Token::Kind::Variable && peek(1).isSymbol("=")) {
                argName = next().text;
                ++m_i;
            }
            names << argName;
            const Token& a = peek();
            bool negative = false;
            if (a.isSymbol("-")) {
                negative = true;
                ++m_i;
            }
            const Token& v = next();
            if (v.kind == Token::Kind::String || v.kind == Token::Kind::Number || v.kind == Token::Kind::Ident
                || v.kind == Token::Kind::QuotedIdent || v.kind == Token::Kind::DateLiteral) {
                const bool isNull = v.is("NULL");
                st.arguments << (isNull ? QString() : (negative ? QStringLiteral("-") : QString()) + v.text);
                st.argumentIsNull.push_back(isNull);
            } else {
                failAt(v);
            }
            // A value taken back: these procedures give none.
            if (!accept("OUTPUT"))
                accept("OUT");
            if (!acceptSymbol(","))
                break;
        }
        addTypeIfAsked(st, names);
    }

    // EXEC sp_addtype name, 'base' [, 'NULL' | 'NOT NULL']: CREATE TYPE. Its
    // arguments may be named (@typename, @phystype, @nulltype) in any order.
    static void addTypeIfAsked(ParsedStatement& st, const QStringList& names)
    {
        if (st.word.compare(QLatin1String("sp_addtype"), Qt::CaseInsensitive) != 0)
            return;
        static const char* const parameters[] = {"@typename", "@phystype", "@nulltype"};
        if (!names.join(QString()).isEmpty()) {
            QStringList values(3);
            std::vector<bool> nulls(3, true);
            for (qsizetype i = 0; i < names.size(); ++i) {
                qsizetype at = i;
                if (!names[i].isEmpty()) {
                    at = -1;
                    for (qsizetype p = 0; p < 3; ++p)
                        if (names[i].compare(QLatin1String(parameters[p]), Qt::CaseInsensitive) == 0)
                            at = p;
                    if (at < 0)
                        throw SqlError{8145,
                                       QStringLiteral("%1 is not a parameter for procedure sp_addtype.").arg(names[i])};
                }
                if (at < 3) {
                    values[at] = st.arguments.value(i);
                    nulls[size_t(at)] = st.argumentIsNull[size_t(i)];
                }
            }
            st.arguments = values;
            st.argumentIsNull = nulls;
        }
        for (int i = 0; i < 2; ++i)
            if (st.arguments.size() <= i || st.arguments[i].isNull())
                throw SqlError{201,
                               QStringLiteral("Procedure or function 'sp_addtype' expects parameter '%1', which "
                                              "was not supplied.")
                                   .arg(QLatin1String(parameters[i]))};
        QString base = st.arguments[1];
        base.remove(QLatin1Char(' '));
        ColumnDef c;
        c.baseType = base.section(QLatin1Char('('), 0, 0).toLower();
        if (!isKnownType(c.baseType))
            throw SqlError{243, QStringLiteral("Type %1 is not a defined system type.").arg(st.arguments[1])};
        c.typeName = base;
        c.size = textSizeOf(base);
        const QString nulls = st.arguments.value(2).simplified().toUpper();
        c.nullable = !(nulls == QLatin1String("NOT NULL") || nulls == QLatin1String("NONULL"));
        const QString alias = st.arguments[0];
        st.kind = ParsedStatement::Kind::CreateTable;
        st.word.clear();
        st.arguments.clear();
        st.argumentIsNull.clear();
        st.createTable = aliasTypeTable(alias, std::move(c));
    }

    static std::unique_ptr<CreateTable> aliasTypeTable(const QString& alias, ColumnDef c)
    {
        auto ct = std::make_unique<CreateTable>();
        ct->name = aliasTypeTableName(alias);
        ct->aliasType = alias;
        c.name = QStringLiteral("TIPO");
        ct->columns.push_back(std::move(c));
        return ct;
    }

    SelectPtr selectStatement()
    {
        const Nest nest(*this);
        SelectPtr s = selectCore();
        if (peek().is("UNION") && (s->top || !s->orderBy.empty() || !s->unions.empty())) {
            // (SELECT TOP 1 ... ORDER BY ...) UNION ...: the parenthesised
            // query keeps its own TOP and ORDER BY as a derived table.
            auto outer = std::make_unique<Select>();
            auto star = std::make_unique<Expr>();
            star->kind = Expr::Kind::Star;
            outer->items.push_back(SelectItem{std::move(star), {}});
            auto derived = std::make_unique<TableRef>();
            derived->kind = TableRef::Kind::Derived;
            derived->alias = QStringLiteral("zt_first");
            derived->query = std::move(s);
            outer->from.push_back(std::move(derived));
            s = std::move(outer);
        }
        while (peek().is("UNION")) {
            ++m_i;
            const bool all = accept("ALL");
            s->unions.emplace_back(all, selectCore());
        }
        if (accept("ORDER")) {
            expect("BY");
            do {
                OrderItem item;
                item.expr = expression();
                if (accept("DESC"))
                    item.descending = true;
                else
                    accept("ASC");
                s->orderBy.push_back(std::move(item));
            } while (acceptSymbol(","));
            offsetFetch(*s);
        }
        if (peek().is("OFFSET") || (peek().is("FETCH") && (peek(1).is("NEXT") || peek(1).is("FIRST"))))
            failAt(peek()); // only after an ORDER BY
        return s;
    }

    // ORDER BY ... OFFSET n { ROW | ROWS } [FETCH { FIRST | NEXT } m { ROW | ROWS } ONLY]
    void offsetFetch(Select& s)
    {
        if (peek().is("FETCH") && (peek(1).is("NEXT") || peek(1).is("FIRST")))
            throw SqlError{
                153,
                QStringLiteral("Invalid usage of the option %1 in the FETCH statement.").arg(peek(1).text.toUpper())};
        if (!peek().is("OFFSET"))
            return;
        if (s.top)
            throw SqlError{10741, QStringLiteral("A TOP can not be used in the same query or sub-query as a OFFSET.")};
        ++m_i;
        s.offset = expression();
        if (!accept("ROWS"))
            expect("ROW");
        if (!accept("FETCH"))
            return;
        if (!accept("NEXT"))
            expect("FIRST");
        s.fetch = expression();
        if (!accept("ROWS"))
            expect("ROW");
        expect("ONLY");
    }

    SelectPtr selectCore()
    {
        if (acceptSymbol("(")) {
            SelectPtr inner = selectStatement();
            expectSymbol(")");
            return inner;
        }
        expect("SELECT");
        auto s = std::make_unique<Select>();
        if (accept("DISTINCT"))
            s->distinct = true;
        else
            accept("ALL");
        if (accept("TOP")) {
            if (acceptSymbol("(")) {
                s->top = expression();
                expectSymbol(")");
            } else {
                const Token& n = next();
                if (n.kind != Token::Kind::Number)
                    failAt(n);
                auto e = std::make_unique<Expr>();
                e->kind = Expr::Kind::Number;
                e->text = n.text;
                s->top = std::move(e);
            }
            s->topPercent = accept("PERCENT");
            if (peek().is("WITH") && peek(1).is("TIES")) {
                m_i += 2;
                s->withTies = true;
            }
        }
        do {
            s->items.push_back(selectItem());
        } while (acceptSymbol(","));
        if (accept("INTO"))
            s->into = tableName();
        if (accept("FROM"))
            s->from = tableList();
        if (accept("WHERE"))
            s->where = expression();
        if (accept("GROUP")) {
            expect("BY");
            // GROUP BY ROLLUP (a, b) is GROUP BY a, b WITH ROLLUP.
            const bool rollupList = peek().is("ROLLUP") && peek(1).isSymbol("(");
            if (rollupList) {
                m_i += 2;
                s->rollup = true;
            }
            do {
                s->groupBy.push_back(expression());
            } while (acceptSymbol(","));
            if (rollupList)
                expectSymbol(")");
            else if (peek().is("WITH") && peek(1).is("ROLLUP")) {
                m_i += 2;
                s->rollup = true;
            }
        }
        if (accept("HAVING"))
            s->having = expression();
        return s;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        // alias = expression, SQL Server's own form
        if ((isName(peek()) || peek().kind == Token::Kind::String) && peek(1).isSymbol("=")) {
            item.alias = next().text;
            ++m_i;
            item.expr = expression();
            return item;
        }
        if (peek().isSymbol("*")) {
            ++m_i;
            item.expr = std::make_unique<Expr>();
            item.expr->kind = Expr::Kind::Star;
            return item;
        }
        item.expr = expression();
        if (accept("AS")) {
            const Token& a = next();
            if (a.kind == Token::Kind::String || isName(a))
                item.alias = a.text;
            else
                failAt(a);
        } else if (isName(peek()) || peek().kind == Token::Kind::String) {
            item.alias = next().text;
        }
        return item;
    }

    std::vector<TableRefPtr> tableList()
    {
        std::vector<TableRefPtr> list;
        do {
            list.push_back(joinedTable());
        } while (acceptSymbol(","));
        return list;
    }

    TableRefPtr joinedTable()
    {
        TableRefPtr left = tablePrimary();
        QString type;
        while (joinKeyword(type))
            left = joinWith(std::move(left), type);
        return left;
    }

    // Reads the join words, if any: INNER, LEFT/RIGHT/FULL [OUTER], CROSS.
    bool joinKeyword(QString& type)
    {
        if (accept("JOIN"))
            type = QStringLiteral("INNER");
        else if (peek().is("INNER") && peek(1).is("JOIN")) {
            m_i += 2;
            type = QStringLiteral("INNER");
        } else if ((peek().is("LEFT") || peek().is("RIGHT") || peek().is("FULL"))
                   && (peek(1).is("JOIN") || (peek(1).is("OUTER") && peek(2).is("JOIN")))) {
            type = next().text.toUpper();
            accept("OUTER");
            expect("JOIN");
        } else if (peek().is("CROSS") && peek(1).is("JOIN")) {
            m_i += 2;
            type = QStringLiteral("CROSS");
        } else
            return false;
        return true;
    }

    // The right side of a join may itself be a join whose ON comes first:
    // a RIGHT JOIN b INNER JOIN c ON b.x = c.x ON a.y = b.y
    TableRefPtr joinWith(TableRefPtr left, const QString& type)
    {
        const Nest nest(*this);
        auto j = std::make_unique<TableRef>();
        j->kind = TableRef::Kind::Join;
        j->joinType = type;
        j->left = std::move(left);
        TableRefPtr right = tablePrimary();
        QString innerType;
        while (type != QLatin1String("CROSS") && !peek().is("ON") && joinKeyword(innerType))
            right = joinWith(std::move(right), innerType);
        j->right = std::move(right);
        if (type != QLatin1String("CROSS")) {
            expect("ON");
            j->on = expression();
        }
        return j;
    }

    TableRefPtr tablePrimary()
    {
        auto r = std::make_unique<TableRef>();
        r->pos = peek().pos;
        if (peek().isSymbol("(")) {
            if (peek(1).is("SELECT") || peek(1).isSymbol("(")) {
                // a derived table, or a parenthesised join starting with one
                size_t save = m_i;
                ++m_i;
                if (peek().is("SELECT")) {
                    r->kind = TableRef::Kind::Derived;
                    r->query = selectStatement();
                    expectSymbol(")");
                    alias(*r);
                    if (r->alias.isEmpty())
                        fail();
                    return r;
                }
                m_i = save;
            }
            ++m_i;
            const Nest nest(*this);
            TableRefPtr inner = joinedTable();
            expectSymbol(")");
            return inner;
        }
        r->kind = TableRef::Kind::Named;
        r->name = tableName();
        r->schema = m_objectSchema;
        alias(*r);
        // [Sales].[Orders] is read as Orders, as SQL Server reads it.
        if (r->alias.isEmpty() && r->name != objectNameRead_)
            r->alias = objectNameRead_;
        if (accept("WITH")) { // table hints such as WITH (NOLOCK)
            expectSymbol("(");
            while (!peek().isSymbol(")") && peek().kind != Token::Kind::End)
                ++m_i;
            expectSymbol(")");
        } else if (peek().isSymbol("(") && peek(1).is("NOLOCK")) {
            m_i += 2;
            expectSymbol(")");
        }
        return r;
    }

    void alias(TableRef& r)
    {
        if (accept("AS"))
            r.alias = name();
        else if (isName(peek()))
            r.alias = next().text;
    }

    std::unique_ptr<Insert> insertStatement()
    {
        expect("INSERT");
        accept("INTO");
        auto ins = std::make_unique<Insert>();
        ins->table = tableName();
        if (peek().isSymbol("(") && !peek(1).is("SELECT")) {
            ++m_i;
            do {
                ins->columns << name();
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (accept("VALUES")) {
            do {
                expectSymbol("(");
                std::vector<ExprPtr> row;
                do {
                    if (accept("DEFAULT"))
                        row.push_back(nullptr); // the column's default
                    else
                        row.push_back(expression());
                } while (acceptSymbol(","));
                expectSymbol(")");
                ins->rows.push_back(std::move(row));
            } while (acceptSymbol(","));
        } else if (peek().is("SELECT") || peek().isSymbol("(")) {
            ins->select = selectStatement();
        } else if (accept("DEFAULT")) {
            expect("VALUES");
            ins->defaultValues = true;
        } else {
            fail();
        }
        return ins;
    }

    std::unique_ptr<Update> updateStatement()
    {
        expect("UPDATE");
        auto up = std::make_unique<Update>();
        up->target = tableName();
        if (accept("WITH")) {
            expectSymbol("(");
            while (!peek().isSymbol(")") && peek().kind != Token::Kind::End)
                ++m_i;
            expectSymbol(")");
        }
        expect("SET");
        do {
            Assignment a;
            a.column = name();
            while (acceptSymbol("."))
                a.column = name(); // t.col = ...
            expectSymbol("=");
            a.value = expression();
            up->sets.push_back(std::move(a));
        } while (acceptSymbol(","));
        if (accept("FROM"))
            up->from = tableList();
        if (accept("WHERE"))
            up->where = expression();
        return up;
    }

    std::unique_ptr<Delete> deleteStatement()
    {
        expect("DELETE");
        auto d = std::make_unique<Delete>();
        accept("FROM");
        d->target = tableName();
        if (accept("FROM"))
            d->from = tableList();
        if (accept("WHERE"))
            d->where = expression();
        return d;
    }

    // ---- DDL --------------------------------------------------------------

    // [CREATE [OR ALTER] | ALTER] VIEW name AS [WITH ...] query, the words
    // before VIEW already read.
    void viewDefinition(ParsedStatement& st, bool replace, bool mustExist)
    {
        st.kind = ParsedStatement::Kind::CreateView;
        auto v = std::make_unique<CreateView>();
        v->name = tableName();
        v->replace = replace;
        v->mustExist = mustExist;
        expect("AS");
        std::vector<CommonTable> with;
        if (peek().is("WITH"))
            with = commonTables();
        v->select = selectStatement();
        v->select->with = std::move(with);
        st.createView = std::move(v);
    }

    void createStatement(ParsedStatement& st)
    {
        expect("CREATE");
        const bool orAlter = peek().is("OR") && peek(1).is("ALTER") && peek(2).is("VIEW");
        if (orAlter)
            m_i += 2;
        if (accept("TABLE")) {
            st.kind = ParsedStatement::Kind::CreateTable;
            st.createTable = createTable();
        } else if (accept("TYPE")) {
            // CREATE TYPE name FROM base [NULL | NOT NULL]
            const QString alias = objectName();
            expect("FROM");
            ColumnDef c;
            c.typeName = typeName(&c.baseType, &c.size, false);
            if (accept("NOT")) {
                expect("NULL");
                c.nullable = false;
            } else {
                accept("NULL");
                c.nullable = true;
            }
            st.kind = ParsedStatement::Kind::CreateTable;
            st.createTable = aliasTypeTable(alias, std::move(c));
        } else if (accept("SCHEMA")) {
            // CREATE SCHEMA name [AUTHORIZATION owner]: a schema's tables are
            // held under their own names, beside dbo's, so it makes nothing.
            name();
            if (accept("AUTHORIZATION"))
                name();
            st.kind = ParsedStatement::Kind::NoOp;
        } else if (accept("VIEW")) {
            viewDefinition(st, orAlter, false);
        } else if (accept("STATISTICS")) {
            // CREATE STATISTICS name ON table (columns) [WITH ...]: the
            // engines keep their statistics themselves.
            skipNamedOnTable(st);
        } else {
            st.kind = ParsedStatement::Kind::CreateIndex;
            auto ix = std::make_unique<CreateIndex>();
            ix->unique = accept("UNIQUE");
            const bool clustered = accept("CLUSTERED");
            if (!clustered)
                accept("NONCLUSTERED");
            if (peek().is("XML") || (peek().is("PRIMARY") && peek(1).is("XML"))) {
                // The engines keep an xml column as text, with nothing an
                // XML index could be made of.
                while (!atStatementStart())
                    ++m_i;
                throw SqlError{40517,
                               QStringLiteral("Keyword or statement option 'XML INDEX' is not supported in "
                                              "this version of SQL Server.")};
            }
            if (accept("COLUMNSTORE")) {
                ix->columnstore = clustered ? 2 : 1;
                if (clustered) {
                    // CLUSTERED COLUMNSTORE changes how the rows are stored,
                    // not what any query answers: the table stays as it is,
                    // the index is kept for the catalogue by its name only.
                    expect("INDEX");
                    ix->name = name();
                    expect("ON");
                    ix->table = tableName();
                    while (!atStatementStart())
                        ++m_i;
                    st.createIndex = std::move(ix);
                    return;
                }
                // A nonclustered one answers every query as an ordinary
                // index on its columns does.
            }
            expect("INDEX");
            ix->name = name();
            expect("ON");
            ix->table = tableName();
            expectSymbol("(");
            do {
                ix->columns << name();
                bool desc = accept("DESC");
                if (!desc)
                    accept("ASC");
                ix->descending.push_back(desc);
            } while (acceptSymbol(","));
            expectSymbol(")");
            if (accept("INCLUDE")) // columns carried in the index: nothing to the engines
                nameList();
            if (accept("WHERE"))
                ix->filter = expression();
            skipStorageOptions();
            st.createIndex = std::move(ix);
        }
    }

    void skipStorageOptions()
    {
        if (accept("WITH")) {
            if (acceptSymbol("(")) {
                while (!peek().isSymbol(")") && peek().kind != Token::Kind::End)
                    ++m_i;
                expectSymbol(")");
            } else {
                while (isName(peek()) || peek().isSymbol(",") || peek().isSymbol("=")
                       || peek().kind == Token::Kind::Number)
                    ++m_i;
            }
        }
        if (accept("ON"))
            name();
    }

    // ALTER DATABASE name | CURRENT SET option, ...: the database's settings
    // of the server (recovery, compatibility, automatic statistics ...) are
    // no concern of this database; a setting a user would see is refused.
    void alterDatabase(ParsedStatement& st)
    {
        if (!accept("CURRENT"))
            name();
        if (!peek().is("SET"))
            fail();
        ++m_i;
        while (!atStatementStart()) {
            const Token& t = peek();
            if (t.is("READ_ONLY") || t.is("OFFLINE") || t.is("EMERGENCY") || t.is("SINGLE_USER")
                || t.is("RESTRICTED_USER"))
                throw SqlError{102,
                               QStringLiteral("Incorrect syntax near '%1': the setting %2 of ALTER DATABASE is "
                                              "not run by this database.")
                                   .arg(t.raw, t.text.toUpper())};
            ++m_i;
        }
        st.kind = ParsedStatement::Kind::NoOp;
    }

    std::unique_ptr<CreateTable> createTable()
    {
        auto ct = std::make_unique<CreateTable>();
        ct->name = tableName();
        expectSymbol("(");
        do {
            if (peek().is("CONSTRAINT") || peek().is("PRIMARY") || peek().is("UNIQUE") || peek().is("CHECK")
                || peek().is("FOREIGN"))
                ct->constraints.push_back(tableConstraint());
            else
                ct->columns.push_back(columnDef());
        } while (acceptSymbol(",") || tableKeyAhead());
        expectSymbol(")");
        if (accept("ON"))
            name();
        if (accept("TEXTIMAGE_ON"))
            name();
        tableOptions();
        return ct;
    }

    // WITH (table_option, ...) of CREATE TABLE: a compression changes
    // nothing a user sees; a system-versioned table is not held.
    void tableOptions()
    {
        if (!peek().is("WITH") || !peek(1).isSymbol("("))
            return;
        m_i += 2;
        do {
            const Token& option = next();
            if (option.is("DATA_COMPRESSION") || option.is("XML_COMPRESSION")) {
                expectSymbol("=");
                if (!(accept("NONE") || accept("ROW") || accept("PAGE") || accept("ON") || accept("OFF")))
                    fail();
                if (accept("ON")) { // ON PARTITIONS (1, 2 TO 4)
                    expect("PARTITIONS");
                    expectSymbol("(");
                    while (!peek().isSymbol(")") && peek().kind != Token::Kind::End)
                        ++m_i;
                    expectSymbol(")");
                }
            } else if (option.is("SYSTEM_VERSIONING")) {
                expectSymbol("=");
                if (accept("OFF"))
                    continue;
                expect("ON");
                throw SqlError{13510,
                               QStringLiteral("Cannot set SYSTEM_VERSIONING to ON when SYSTEM_TIME period is "
                                              "not defined.")};
            } else {
                failAt(option);
            }
        } while (acceptSymbol(","));
        expectSymbol(")");
    }

    // A type name; `column` tells a column definition (2715) from a CAST (243).
    QString typeName(QString* base, int* size, bool column = true, QString* alias = nullptr)
    {
        const Token& at = peek();
        QString b = name();
        if (b.compare(QLatin1String("dec"), Qt::CaseInsensitive) == 0)
            b = QStringLiteral("decimal"); // SQL Server's other name for it
        if (!isKnownType(b) && alias && !peek().isSymbol("(")) {
            // Perhaps an alias type of the database ([dbo].[Name]): the generator looks it up.
            QString last = b;
            *alias = at.raw;
            while (acceptSymbol(".")) {
                *alias += QLatin1Char('.') + peek().raw;
                last = name();
            }
            if (base)
                *base = last;
            return last;
        }
        if (!isKnownType(b)) {
            if (column)
                throw SqlError{
                    2715, QStringLiteral("Column, parameter, or variable #1: Cannot find data type %1.").arg(at.raw)};
            throw SqlError{243, QStringLiteral("Type %1 is not a defined system type.").arg(at.raw)};
        }
        QString full = b;
        if (acceptSymbol("(")) {
            QStringList parts;
            do {
                const Token& n = next();
                if (n.kind == Token::Kind::Number || n.is("MAX"))
                    parts << n.text;
                else
                    failAt(n);
            } while (acceptSymbol(","));
            expectSymbol(")");
            full += QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
            if (size && parts.size() == 1)
                *size = parts[0].toInt();
        }
        if (base)
            *base = b.toLower();
        return full;
    }

    // A key of the table's own columns written right after the last column
    // without a comma, as "Generate Scripts" writes it:
    // "[Year] smallint NOT NULL CONSTRAINT [PK_T] PRIMARY KEY CLUSTERED ([Key] ASC)".
    bool tableKeyAhead() const
    {
        std::size_t k = 0;
        if (peek().is("CONSTRAINT"))
            k = 2;
        if (peek(k).is("FOREIGN"))
            return true;
        if (peek(k).is("PRIMARY") && peek(k + 1).is("KEY"))
            k += 2;
        else if (peek(k).is("UNIQUE"))
            k += 1;
        else
            return false;
        if (peek(k).is("CLUSTERED") || peek(k).is("NONCLUSTERED"))
            ++k;
        return peek(k).isSymbol("(");
    }

    ColumnDef columnDef()
    {
        ColumnDef c;
        c.name = name();
        if (accept("AS")) {
            // A computed column: its value, then what may follow it.
            c.computed = expression();
            if (accept("PERSISTED")) {
                c.persisted = true;
                if (accept("NOT")) {
                    expect("NULL");
                    c.nullable = false;
                }
            }
            return c;
        }
        c.typeName = typeName(&c.baseType, &c.size, true, &c.aliasType);
        if (accept("COLLATE"))
            name();
        QString pendingName;
        while (true) {
            if (accept("IDENTITY")) {
                c.identity = true;
                if (acceptSymbol("(")) {
                    c.identitySeed = identityNumber();
                    expectSymbol(",");
                    c.identityIncrement = identityNumber();
                    expectSymbol(")");
                }
            } else if (accept("NOT")) {
                expect("NULL");
                c.nullable = false;
            } else if (accept("NULL")) {
                c.nullable = true;
            } else if (tableKeyAhead()) {
                break;
            } else if (accept("CONSTRAINT")) {
                pendingName = name();
                continue;
            } else if (accept("DEFAULT")) {
                c.defaultValue = expression();
                c.defaultName = pendingName;
            } else if (accept("PRIMARY")) {
                expect("KEY");
                if (!accept("CLUSTERED"))
                    accept("NONCLUSTERED");
                c.primaryKey = true;
                c.keyName = pendingName;
            } else if (accept("UNIQUE")) {
                if (!accept("CLUSTERED"))
                    accept("NONCLUSTERED");
                c.unique = true;
                c.keyName = pendingName;
            } else if (accept("CHECK")) {
                expectSymbol("(");
                c.check = expression();
                expectSymbol(")");
                c.checkName = pendingName;
            } else if (accept("REFERENCES")) {
                c.references = tableName();
                c.referenceName = pendingName;
                if (acceptSymbol("(")) {
                    do {
                        c.referenceColumns << name();
                    } while (acceptSymbol(","));
                    expectSymbol(")");
                }
                c.referenceActions = referenceActions();
            } else if (accept("ROWGUIDCOL")) {
            } else {
                break;
            }
            pendingName.clear();
        }
        return c;
    }

    QStringList nameList()
    {
        QStringList names;
        expectSymbol("(");
        do {
            names << name();
            if (!accept("ASC"))
                accept("DESC");
        } while (acceptSymbol(","));
        expectSymbol(")");
        return names;
    }

    TableConstraint tableConstraint()
    {
        TableConstraint k;
        if (accept("CONSTRAINT"))
            k.name = name();
        if (accept("PRIMARY")) {
            expect("KEY");
            if (!accept("CLUSTERED"))
                accept("NONCLUSTERED");
            k.kind = TableConstraint::Kind::PrimaryKey;
            k.columns = nameList();
        } else if (accept("UNIQUE")) {
            if (!accept("CLUSTERED"))
                accept("NONCLUSTERED");
            k.kind = TableConstraint::Kind::Unique;
            k.columns = nameList();
        } else if (accept("CHECK")) {
            k.kind = TableConstraint::Kind::Check;
            expectSymbol("(");
            k.check = expression();
            expectSymbol(")");
        } else if (accept("FOREIGN")) {
            expect("KEY");
            k.kind = TableConstraint::Kind::ForeignKey;
            k.columns = nameList();
            expect("REFERENCES");
            k.references = tableName();
            if (peek().isSymbol("("))
                k.referenceColumns = nameList();
            k.referenceActions = referenceActions();
        } else if (accept("DEFAULT")) {
            k.kind = TableConstraint::Kind::Default;
            k.check = expression();
            expect("FOR");
            k.columns << name();
        } else {
            fail();
        }
        if (k.kind == TableConstraint::Kind::PrimaryKey || k.kind == TableConstraint::Kind::Unique)
            skipStorageOptions();
        return k;
    }

    std::unique_ptr<Drop> dropStatement()
    {
        expect("DROP");
        auto d = std::make_unique<Drop>();
        if (accept("TABLE"))
            d->what = QStringLiteral("TABLE");
        else if (accept("VIEW"))
            d->what = QStringLiteral("VIEW");
        else if (accept("INDEX"))
            d->what = QStringLiteral("INDEX");
        else if (accept("FUNCTION"))
            d->what = QStringLiteral("FUNCTION"); // none is ever kept here
        else if (accept("TYPE")) {
            d->what = QStringLiteral("TABLE");
            d->types = true;
        } else
            fail();
        if (peek().is("IF") && peek(1).is("EXISTS")) {
            m_i += 2;
            d->ifExists = true;
        }
        do {
            QStringList parts{name()};
            while (acceptSymbol("."))
                parts << name(); // owner.table, or [owner.]table.index
            const QString owner = parts.size() > 1 ? parts[parts.size() - 2] : QString();
            d->names << (d->types                                ? aliasTypeTableName(parts.last())
                             : d->what == QLatin1String("INDEX") ? parts.last()
                                                                 : schemaTableName(owner, parts.last()));
            d->tables << (parts.size() > 1 ? parts[parts.size() - 2] : QString());
            if (d->what == QLatin1String("INDEX") && accept("ON"))
                d->tables.last() = objectName();
        } while (acceptSymbol(","));
        return d;
    }

    void alterStatement(ParsedStatement& st)
    {
        expect("ALTER");
        if (accept("DATABASE")) {
            alterDatabase(st);
            return;
        }
        if (accept("VIEW")) {
            viewDefinition(st, true, true);
            return;
        }
        expect("TABLE");
        const QString table = tableName();
        // WITH CHECK / WITH NOCHECK: whether the rows already there are checked.
        bool nocheck = false;
        bool withCheck = false;
        if (accept("WITH")) {
            if (accept("NOCHECK"))
                nocheck = true;
            else {
                expect("CHECK");
                withCheck = true;
            }
        }
        if (peek().is("CHECK") || peek().is("NOCHECK")) {
            // [NO]CHECK CONSTRAINT ALL | name, ...: constraints switched off and on.
            auto s = std::make_unique<ConstraintSwitch>();
            s->table = table;
            s->enable = next().is("CHECK");
            s->validate = s->enable && withCheck;
            expect("CONSTRAINT");
            if (!accept("ALL")) {
                do {
                    s->names << name();
                } while (acceptSymbol(","));
            }
            st.kind = ParsedStatement::Kind::SwitchConstraints;
            st.constraintSwitch = std::move(s);
            return;
        }
        if (accept("ADD")) {
            st.kind = ParsedStatement::Kind::AlterAdd;
            auto a = std::make_unique<AlterAdd>();
            a->table = table;
            do {
                accept("COLUMN");
                if (peek().is("CONSTRAINT") || peek().is("PRIMARY") || peek().is("UNIQUE") || peek().is("CHECK")
                    || peek().is("FOREIGN") || peek().is("DEFAULT"))
                    a->constraints.push_back(tableConstraint());
                else
                    a->columns.push_back(columnDef());
            } while (acceptSymbol(","));
            a->nocheck = nocheck;
            st.alterAdd = std::move(a);
        } else if (accept("DROP")) {
            st.kind = ParsedStatement::Kind::AlterDrop;
            auto a = std::make_unique<AlterDrop>();
            a->table = table;
            do {
                if (accept("CONSTRAINT"))
                    a->constraints << name();
                else {
                    accept("COLUMN");
                    a->columns << name();
                }
            } while (acceptSymbol(","));
            st.alterDrop = std::move(a);
        } else {
            fail();
        }
    }

    // ---- expressions ------------------------------------------------------

    ExprPtr make(Expr::Kind k, QString text = {})
    {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->text = std::move(text);
        e->pos = peek().pos;
        return e;
    }

    ExprPtr binary(Expr::Kind k, QString op, ExprPtr a, ExprPtr b)
    {
        auto e = make(k, std::move(op));
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    ExprPtr expression()
    {
        const Nest nest(*this);
        return orExpr();
    }

    ExprPtr orExpr()
    {
        ExprPtr left = andExpr();
        while (accept("OR"))
            left = binary(Expr::Kind::Or, QStringLiteral("OR"), std::move(left), andExpr());
        return left;
    }

    ExprPtr andExpr()
    {
        ExprPtr left = notExpr();
        while (accept("AND"))
            left = binary(Expr::Kind::And, QStringLiteral("AND"), std::move(left), notExpr());
        return left;
    }

    ExprPtr notExpr()
    {
        if (accept("NOT")) {
            const Nest nest(*this);
            auto e = make(Expr::Kind::Not);
            e->args.push_back(notExpr());
            return e;
        }
        return predicate();
    }

    ExprPtr predicate()
    {
        if (accept("EXISTS")) {
            auto e = make(Expr::Kind::Exists);
            expectSymbol("(");
            e->query = selectStatement();
            expectSymbol(")");
            return e;
        }
        ExprPtr left = additive();
        // A predicate of a predicate (a = b IS NULL) nests its left side.
        struct Restore {
            int& depth;
            const int value;
            ~Restore() { depth = value; }
        } const restoreDepth{m_depth, m_depth};
        for (bool first = true;; first = false) {
            if (!first && ++m_depth > kMaxNesting)
                nestedTooDeeply();
            const Token& t = peek();
            static const char* const cmp[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
            bool isCmp = false;
            for (const char* c : cmp)
                if (t.isSymbol(c))
                    isCmp = true;
            if (isCmp) {
                QString op = next().text;
                if (op == QLatin1String("!="))
                    op = QStringLiteral("<>");
                else if (op == QLatin1String("!<"))
                    op = QStringLiteral(">=");
                else if (op == QLatin1String("!>"))
                    op = QStringLiteral("<=");
                if (peek().is("ALL") || peek().is("ANY") || peek().is("SOME"))
                    fail();
                left = binary(Expr::Kind::Compare, op, std::move(left), additive());
                continue;
            }
            const bool negated = t.is("NOT") && (peek(1).is("IN") || peek(1).is("LIKE") || peek(1).is("BETWEEN"));
            if (negated)
                ++m_i;
            if (accept("IN")) {
                auto e = make(Expr::Kind::In);
                e->negated = negated;
                e->args.push_back(std::move(left));
                expectSymbol("(");
                if (peek().is("SELECT")) {
                    e->query = selectStatement();
                } else {
                    do {
                        e->args.push_back(expression());
                    } while (acceptSymbol(","));
                }
                expectSymbol(")");
                left = std::move(e);
            } else if (accept("LIKE")) {
                auto e = make(Expr::Kind::Like);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->args.push_back(additive());
                if (accept("ESCAPE"))
                    e->args.push_back(additive());
                left = std::move(e);
            } else if (accept("BETWEEN")) {
                auto e = make(Expr::Kind::Between);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->args.push_back(additive());
                expect("AND");
                e->args.push_back(additive());
                left = std::move(e);
            } else if (negated) {
                fail();
            } else if (accept("IS")) {
                auto e = make(Expr::Kind::IsNull);
                e->negated = accept("NOT");
                expect("NULL");
                e->args.push_back(std::move(left));
                left = std::move(e);
            } else {
                break;
            }
        }
        return left;
    }

    ExprPtr additive()
    {
        ExprPtr left = multiplicative();
        while (peek().isSymbol("+") || peek().isSymbol("-") || peek().isSymbol("&") || peek().isSymbol("|")
               || peek().isSymbol("^") || peek().isSymbol("||")) {
            const QString op = next().text;
            left = binary(Expr::Kind::Binary, op, std::move(left), multiplicative());
        }
        return left;
    }

    ExprPtr multiplicative()
    {
        ExprPtr left = unary();
        while (peek().isSymbol("*") || peek().isSymbol("/") || peek().isSymbol("%")) {
            const QString op = next().text;
            left = binary(Expr::Kind::Binary, op, std::move(left), unary());
        }
        return left;
    }

    ExprPtr unary()
    {
        if (peek().isSymbol("-") || peek().isSymbol("+") || peek().isSymbol("~")) {
            const Nest nest(*this);
            return signedTerm();
        }
        return primary();
    }

    ExprPtr signedTerm()
    {
        if (acceptSymbol("-")) {
            auto e = make(Expr::Kind::Negate);
            e->args.push_back(unary());
            return e;
        }
        if (acceptSymbol("+"))
            return unary();
        if (acceptSymbol("~")) {
            auto e = make(Expr::Kind::BitNot);
            e->args.push_back(unary());
            return e;
        }
        return primary();
    }

    ExprPtr primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case Token::Kind::Number: {
            ++m_i;
            return make(Expr::Kind::Number, t.text);
        }
        case Token::Kind::String: {
            ++m_i;
            ExprPtr s = make(Expr::Kind::String, t.text);
            s->national = t.raw.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
            return s;
        }
        case Token::Kind::DateLiteral: {
            ++m_i;
            return make(Expr::Kind::Date, t.text);
        }
        case Token::Kind::Variable: {
            ++m_i;
            return make(Expr::Kind::Variable, t.text);
        }
        case Token::Kind::Symbol:
            if (t.isSymbol("(")) {
                ++m_i;
                if (peek().is("SELECT")) {
                    auto e = make(Expr::Kind::Subquery);
                    e->query = selectStatement();
                    expectSymbol(")");
                    return e;
                }
                ExprPtr inner = expression();
                expectSymbol(")");
                return inner;
            }
            fail();
        case Token::Kind::End: fail();
        case Token::Kind::Ident:
        case Token::Kind::QuotedIdent: break;
        }
        if (t.kind == Token::Kind::Ident) {
            if (t.is("NULL")) {
                ++m_i;
                return make(Expr::Kind::Null);
            }
            if (t.is("CASE"))
                return caseExpr();
            if ((t.is("CAST") || t.is("TRY_CAST")) && peek(1).isSymbol("(")) {
                m_i += 2;
                auto e = make(Expr::Kind::Cast);
                e->trial = t.is("TRY_CAST");
                e->args.push_back(expression());
                expect("AS");
                e->typeName = normaliseTypeName(typeName(nullptr, nullptr, false, &e->aliasType));
                expectSymbol(")");
                return e;
            }
            if ((t.is("CONVERT") || t.is("TRY_CONVERT")) && peek(1).isSymbol("(")) {
                m_i += 2;
                auto e = make(Expr::Kind::Convert);
                e->trial = t.is("TRY_CONVERT");
                e->typeName = normaliseTypeName(typeName(nullptr, nullptr, false, &e->aliasType));
                expectSymbol(",");
                e->args.push_back(expression());
                if (acceptSymbol(","))
                    e->args.push_back(expression());
                expectSymbol(")");
                return e;
            }
            if (t.is("CURRENT_TIMESTAMP")) {
                ++m_i;
                return make(Expr::Kind::Function, QStringLiteral("GETDATE"));
            }
            if (isReserved(t) && !(t.is("LEFT") || t.is("RIGHT")))
                fail();
        }
        // name, qualified name, function call or qualifier.*
        QString first = next().text;
        if (peek().isSymbol("(") && t.kind == Token::Kind::Ident)
            return functionCall(first);
        QStringList parts{first};
        while (peek().isSymbol(".")) {
            ++m_i;
            if (peek().isSymbol("*")) {
                ++m_i;
                auto e = make(Expr::Kind::Star);
                e->qualifier = parts.last();
                return e;
            }
            parts << name();
        }
        if (peek().isSymbol("(") && parts.size() > 1)
            return functionCall(parts.last());
        auto e = make(Expr::Kind::Column, parts.last());
        if (parts.size() > 1)
            e->qualifier = parts[parts.size() - 2];
        return e;
    }

    ExprPtr functionCall(const QString& fname)
    {
        expectSymbol("(");
        auto e = make(Expr::Kind::Function, fname.toUpper());
        if (acceptSymbol(")")) {
            if (peek().is("OVER") && peek(1).isSymbol("("))
                windowOf(*e);
            return e;
        }
        if (accept("DISTINCT"))
            e->distinct = true;
        else
            accept("ALL");
        if (peek().isSymbol("*") && peek(1).isSymbol(")")) {
            ++m_i;
            e->args.push_back(make(Expr::Kind::Star));
        } else {
            do {
                e->args.push_back(expression());
            } while (acceptSymbol(","));
        }
        expectSymbol(")");
        if ((e->text == QLatin1String("IIF") || e->text == QLatin1String("CHOOSE")) && !peek().is("OVER"))
            return choiceAsCase(std::move(e));
        if (peek().is("WITHIN") && peek(1).is("GROUP") && peek(2).isSymbol("(")) {
            // WITHIN GROUP (ORDER BY e [ASC | DESC], ...)
            m_i += 3;
            e->withinGroup = true;
            expect("ORDER");
            expect("BY");
            do {
                e->windowOrder.push_back(expression());
                const bool descending = accept("DESC");
                if (!descending)
                    accept("ASC");
                e->windowDescending.push_back(descending);
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (peek().is("OVER") && peek(1).isSymbol("("))
            windowOf(*e);
        return e;
    }

    // OVER ([PARTITION BY e, ...] [ORDER BY e [ASC | DESC], ...] [frame]) after a call.
    void windowOf(Expr& e)
    {
        m_i += 2;
        e.over = true;
        if (accept("PARTITION")) {
            expect("BY");
            do {
                e.partitionBy.push_back(expression());
            } while (acceptSymbol(","));
        }
        if (accept("ORDER")) {
            expect("BY");
            do {
                e.windowOrder.push_back(expression());
                const bool descending = accept("DESC");
                if (!descending)
                    accept("ASC");
                e.windowDescending.push_back(descending);
            } while (acceptSymbol(","));
        }
        if (peek().is("ROWS") || peek().is("RANGE")) {
            // Only the frame's own words and whole numbers are written back.
            QStringList words;
            while (!peek().isSymbol(")") && peek().kind != Token::Kind::End) {
                const Token& w = next();
                static const char* const frameWords[]
                    = {"ROWS", "RANGE", "BETWEEN", "AND", "UNBOUNDED", "PRECEDING", "FOLLOWING", "CURRENT", "ROW"};
                bool known = false;
                for (const char* f : frameWords)
                    known = known || w.is(f);
                bool whole = false;
                w.text.toLongLong(&whole);
                if (!known && !(w.kind == Token::Kind::Number && whole))
                    failAt(w);
                words << (known ? w.text.toUpper() : w.text);
            }
            e.frame = words.join(QLatin1Char(' '));
        }
        expectSymbol(")");
    }

    // IIF(c, a, b) is CASE WHEN c THEN a ELSE b END; CHOOSE(i, a, b, ...) is
    // CASE i WHEN 1 THEN a WHEN 2 THEN b ... END (NULL for any other i).
    ExprPtr choiceAsCase(ExprPtr call)
    {
        const bool iif = call->text == QLatin1String("IIF");
        const std::size_t n = call->args.size();
        if (iif ? n != 3 : n < 2)
            throw SqlError{174,
                           QStringLiteral("The %1 function requires %2 argument(s).")
                               .arg(call->text.toLower(), iif ? QStringLiteral("3") : QStringLiteral("2"))};
        auto e = make(Expr::Kind::Case);
        e->pos = call->pos;
        if (iif) {
            e->hasElse = true;
            e->args = std::move(call->args);
            return e;
        }
        e->hasOperand = true;
        auto index = make(Expr::Kind::Cast); // an index of another numeric type is an int
        index->pos = call->pos;
        index->typeName = QStringLiteral("int");
        index->args.push_back(std::move(call->args[0]));
        e->args.push_back(std::move(index));
        for (std::size_t i = 1; i < n; ++i) {
            auto position = make(Expr::Kind::Number, QString::number(i));
            position->pos = call->pos;
            e->args.push_back(std::move(position));
            e->args.push_back(std::move(call->args[i]));
        }
        return e;
    }

    ExprPtr caseExpr()
    {
        expect("CASE");
        auto e = make(Expr::Kind::Case);
        if (!peek().is("WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expression());
        }
        if (!peek().is("WHEN"))
            fail();
        while (accept("WHEN")) {
            e->args.push_back(expression());
            expect("THEN");
            e->args.push_back(expression());
        }
        if (accept("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expression());
        }
        expect("END");
        return e;
    }
};

} // namespace

QString normaliseTypeName(const QString& typeName)
{
    QString out;
    out.reserve(typeName.size());
    for (QChar c : typeName)
        if (!c.isSpace())
            out += c.toLower();
    return out;
}

std::vector<ParsedStatement> parseBatch(const QString& batch)
{
    LexResult lex = tokenize(batch);
    if (!lex.ok)
        throw SqlError{105,
                       QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(lex.unclosed)};
    Parser p(batch, std::move(lex.tokens));
    return p.batch();
}

} // namespace tsql
