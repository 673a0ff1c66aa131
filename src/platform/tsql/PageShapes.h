#pragma once

#include "platform/tsql/Ast.h"
#include "platform/tsql/Translator.h"

#include <vector>

// What the rewrites of page queries read off a query over one table: its
// table, the table's columns a reference names, and its conditions taken
// apart at their ANDs.
namespace tsql::page {

// The one named table a query reads: no join, no second source, no derived table.
const ast::TableRef* onlyTable(const ast::Select& s);

// The name a query's columns are qualified by: the alias, else the table's name.
QString exposedName(const ast::TableRef& ref);

// The column of `table` a column reference names inside a query whose only
// source is `ref`; nullptr for anything else (an enclosing query's column,
// an expression, an unknown name).
const Column* columnOf(const ast::Expr& e, const ast::TableRef& ref, const Table& table);

// Whether condition `a`, read in the query over `ra`, is condition `b`, read
// in the query over `rb`, both over `table`: the same tree with the same
// columns of the table and the same literals. No subqueries, and no function
// whose value may change from one call to the next.
bool sameCondition(const ast::Expr& a, const ast::TableRef& ra, const ast::Expr& b, const ast::TableRef& rb,
                   const Table& table);

// Whether a condition is an AND of two.
bool isAnd(const ast::Expr& e);

// The conjuncts of a condition (itself when it is no AND), in order; a long
// AND list is walked without recursion. The first form gives their slots.
void conjuncts(ast::ExprPtr& slot, std::vector<ast::ExprPtr*>& out);
void conjuncts(const ast::Expr& e, std::vector<const ast::Expr*>& out);

} // namespace tsql::page
