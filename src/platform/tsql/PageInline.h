#pragma once

#include "platform/tsql/Ast.h"
#include "platform/tsql/Translator.h"

// The data sheet's page query read from one table through an ordered,
// limited derived table,
//     SELECT list FROM (SELECT TOP n * FROM T [WHERE W] ORDER BY O) AS P
//         [WHERE conditions of W] [ORDER BY O]
// written as the single query it stands for,
//     SELECT list FROM T [WHERE W] ORDER BY O (TOP n)
// for targets that would otherwise run the derived table apart and copy
// every row it gives across. Only where the two give the same rows in the
// same order: the outer query only lists values of T's columns (no
// aggregate, no subquery, no TOP, DISTINCT or grouping of its own), its
// conditions are all among W's, its order is O or none, and O names columns
// of T (written qualified, so that a list alias of the same name cannot take
// its place). Any other shape is left as it is.
namespace tsql {

// Whether `s` was rewritten.
bool inlineDerivedPage(ast::Select& s, const Catalog& catalog);

} // namespace tsql
