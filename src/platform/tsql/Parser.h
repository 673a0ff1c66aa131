#pragma once

#include "platform/tsql/Ast.h"
#include "platform/tsql/Lexer.h"

#include <QString>
#include <memory>
#include <vector>

// Recursive-descent parser of a T-SQL batch into statement trees.
namespace tsql {

struct ParsedStatement {
    enum class Kind {
        Select,
        Insert,
        Update,
        Delete,
        CreateTable,
        CreateView,
        CreateIndex,
        Drop,
        AlterAdd,
        AlterDrop,
        SwitchConstraints,
        Transaction,
        NoOp,
        Procedure,
        IfExists,
        IdentityInsert,
        Setting
    };
    Kind kind = Kind::NoOp;
    QString original;
    QString word;          // Transaction: BEGIN, COMMIT or ROLLBACK; Procedure: name;
                           // IdentityInsert: the table; Setting: DATEFORMAT or LANGUAGE
    bool on = false;       // IdentityInsert: ON
    QStringList arguments; // Procedure: values as given; Setting: the value
    std::vector<bool> argumentIsNull;
    ast::SelectPtr select;
    std::unique_ptr<ast::Insert> insert;
    std::unique_ptr<ast::Update> update;
    std::unique_ptr<ast::Delete> del;
    std::unique_ptr<ast::CreateTable> createTable;
    std::unique_ptr<ast::CreateView> createView;
    std::unique_ptr<ast::CreateIndex> createIndex;
    std::unique_ptr<ast::Drop> drop;
    std::unique_ptr<ast::AlterAdd> alterAdd;
    std::unique_ptr<ast::AlterDrop> alterDrop;
    std::unique_ptr<ast::ConstraintSwitch> constraintSwitch;
    std::vector<ast::CommonTable> with;     // Insert, Update, Delete: WITH name AS (...) before it
    int maxRecursion = -1;                  // Insert, Update, Delete: OPTION (MAXRECURSION n)
    bool conditionNegated = false;          // IfExists: IF NOT EXISTS
    std::unique_ptr<ParsedStatement> inner; // IfExists: the guarded statement
};

// Thrown inside the parser; translate() turns it into a Failure.
struct SqlError {
    long number = 102;
    QString message;
};

// Whether a word is one of SQL Server's reserved keywords, which its syntax
// errors name as such (156, "Incorrect syntax near the keyword 'X'.").
bool isReservedWord(const QString& word);

// Parses a whole batch. Throws SqlError on a syntax error.
std::vector<ParsedStatement> parseBatch(const QString& batch);

// Lower-case type name without blanks, e.g. "varchar(30)", "numeric(18,2)".
QString normaliseTypeName(const QString& typeName);

} // namespace tsql
