#pragma once

#include "platform/tsql/Parser.h"
#include "platform/tsql/Translator.h"

#include <vector>

// Paging by "the keys not among the first n keys" written as a seek on the
// key. A query over one table T whose WHERE is a conjunction holding
//     K NOT IN (SELECT TOP n K FROM T [WHERE W] ORDER BY K [ASC|DESC])
// and every conjunct of W makes SQLite gather the n keys into a temporary
// index and probe it for every earlier row, so later pages cost more and
// more. For a key that is never NULL the rows of T that satisfy W and whose
// key is not among the first n keys are exactly those whose key is beyond
// the last of those n (duplicates included: every key before the last one is
// among them), so the conjunct becomes
//     K > (the last of SELECT TOP n K FROM T [WHERE W] ORDER BY K)
// (K < when descending), that key read straight off the key's order as
//     (SELECT K FROM T [WHERE W] ORDER BY K LIMIT 1 OFFSET n - 1)
// so a deep page costs a walk over the earlier keys, no aggregate over them;
// TOP 0 drops the conjunct: an empty list excludes nothing. Comparisons keep K's own collation, the one its ORDER BY sorts by.
// TOP n without ORDER BY may take any n rows, so it takes the first n by K,
// and the query around it, when it has TOP and no order of its own, takes
// its rows by K as well: pages then follow one another by the key.
// T may be a view: its key is not relied on to be never NULL there, so the
// NOT IN stays, and only the orders are added. Any other shape is left as it is.
namespace tsql {

// Rewrites the SELECT statements of a parsed batch; with inlinePages, the
// derived page tables as well (see PageInline.h). A batch that defines or
// drops objects is left alone: the catalogue may not describe its tables.
void rewritePageQueries(std::vector<ParsedStatement>& batch, const Catalog& catalog, bool inlinePages);

} // namespace tsql
