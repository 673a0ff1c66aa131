#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// MERGE ... USING ... ON ... WHEN ... THEN ...; read into its parts and run
// as the changes it stands for, each an UPDATE, DELETE or INSERT of SQL
// Server's dialect, all decided on the rows as they were before it.
namespace script {

struct MergeClause {
    enum class When { Matched, NotMatchedByTarget, NotMatchedBySource };
    enum class Action { Update, Delete, Insert };
    When when = When::Matched;
    Action action = Action::Update;
    QString condition; // AND ...; empty when none
    QString set;       // UPDATE SET's assignments
    QString columns;   // INSERT's column list, with its parentheses; empty when none
    QString values;    // INSERT's VALUES list, without its parentheses
};

struct Merge {
    QString target;        // the table's name as written (or a table variable)
    QString targetAlias;   // its alias, the table's own name when none
    QString source;        // a table's name or a parenthesized query
    QString sourceAlias;   // empty for a table named without alias
    QString sourceColumns; // (a, b) after a derived table's alias; empty when none
    QString on;
    std::vector<MergeClause> clauses;
};

// The parts of a MERGE statement's text (its terminating semicolon left
// out). Throws ScriptError worded as SQL Server words what it refuses.
Merge parseMerge(const QString& text);

// The statements a MERGE runs, in order.
struct MergePlan {
    QString repeatedMatches; // a query giving the target rows more than one source row matches (8672 when > 0); empty
                             // when no WHEN MATCHED clause changes rows
    QString keepInserts;     // SELECT ... INTO the snapshot of the rows to insert; empty when none
    QStringList changes;     // UPDATE and DELETE statements
    QString insert;          // INSERT from the snapshot; empty when none
    QString dropSnapshot;
};

// snapshot: the name of a temporary table for the rows to insert.
MergePlan planMerge(const Merge& merge, const QString& snapshot);

} // namespace script
