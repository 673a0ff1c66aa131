#pragma once

#include "platform/tsql/StatementShape.h"

struct sqlite3_stmt;

namespace ado::sqlite {

// The template's SQLite text with ?1, ?2 ... in place of the literals.
QString numberedParameters(const tsql::ShapeTemplate& tpl);

// Binds the shape's literal values to the template's parameters.
void bindLiterals(sqlite3_stmt* stmt, const tsql::ShapeTemplate& tpl, const tsql::Shape& shape);

} // namespace ado::sqlite
