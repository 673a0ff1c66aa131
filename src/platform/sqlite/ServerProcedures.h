#pragma once

namespace ado::sqlite {

// Registers the stored procedures that a database of the product line holds
// and the program calls by name (the balances report's detail procedures).
// Safe to call more than once; the engine calls it when it opens.
void registerServerProcedures();

} // namespace ado::sqlite
