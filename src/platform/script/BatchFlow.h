#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The control flow of a T-SQL batch: variables, IF ... ELSE, BEGIN ... END,
// PRINT, RAISERROR, RETURN, the definition, call and removal of stored
// procedures. Everything else stays statement text for the engine.
namespace script {

// A batch or procedure body the interpreter does not run, worded and
// numbered as SQL Server reports it.
struct ScriptError {
    bool definite = false; // a construct refused on purpose, not a text the engine may still take
    long nativeError = 102;
    QString message;
};

struct Declared {
    QString name; // with its @
    QString type;
    QString init;    // expression text; empty when none
    QString columns; // a table variable's columns and constraints (inside the parentheses); empty for others
};

struct Assigned {
    QString name;
    QString expression;
};

struct Argument {
    QString name;        // @name of a named argument, else empty
    QString value;       // expression text; empty for DEFAULT
    bool output = false; // @v OUTPUT: the procedure's value of the parameter comes back into @v
};

struct Node {
    enum class Kind {
        Plain,           // text: statements for the engine
        Block,           // children
        If,              // text: condition; children: then [, else]
        Declare,         // declared
        Assign,          // assigned; text: the rest of a SELECT (FROM ...) or empty for SET
        Print,           // text: expression
        Raiserror,       // arguments: message, severity, state, values
        Return,          // text: expression or empty
        Exec,            // name; arguments; returnTo: @variable or empty
        ExecText,        // text: the expression giving the statements
        CreateProcedure, // name; text: parameter list; body; word: CREATE, ALTER or CREATE OR ALTER
        DropProcedure,   // names; ifExists
        Merge,           // text: the MERGE statement without its semicolon
    };
    Kind kind = Kind::Plain;
    QString text;
    QString name;
    QString body;
    QString word;
    QString returnTo;
    QStringList names;
    bool ifExists = false;
    std::vector<Declared> declared;
    std::vector<Assigned> assigned;
    std::vector<Argument> arguments;
    std::vector<Node> children;
};

// One GO-separated batch of a script, as statements with their flow.
struct Batch {
    std::vector<Node> statements;
    bool flow = false; // anything for the interpreter; false: the text runs as it is
};

// Whether a batch may hold anything the interpreter runs: a cheap look at
// the words, so batches without flow keep their way to the engine.
bool mayHoldFlow(const QString& text);

// The batches of text (split at GO lines). Throws ScriptError for what the
// interpreter cannot run (WHILE, TRY ... CATCH, cursors).
std::vector<Batch> parseBatches(const QString& text);

// A procedure's body, as CREATE PROCEDURE keeps it. Throws ScriptError.
std::vector<Node> parseBody(const QString& body);

struct Parameter {
    QString name; // with its @
    QString type;
    QString defaultValue; // expression text
    bool hasDefault = false;
    bool output = false; // OUTPUT / OUT: its value goes back to the caller's variable
};

// The parameter list of CREATE PROCEDURE. Throws ScriptError.
std::vector<Parameter> parseParameters(const QString& list);

// Whether a text uses a local @variable (not an @@ function).
bool holdsVariable(const QString& text);
// Whether a text names a table variable (FROM @t, INSERT INTO @t ...).
bool namesTableVariable(const QString& text);
// Whether a statement reads @@ROWCOUNT or @@ERROR, what the one before it left.
bool readsLastStatement(const QString& text);

// Procedures the program's databases hold of their own (and SQL Server's
// sp_ procedures): calls to them go to the engine as they are.
bool isEngineProcedure(const QString& name);

} // namespace script
