#pragma once

#include <QString>
#include <optional>

// SQL Server dialect -> Oracle, as plain text rules. The rewrite does not
// parse SQL: its rules match anywhere in the text, inside literals and names
// too. Searches and replacements are blind to case and replace every occurrence.
namespace data {

// One statement rewritten (row limit, LEN, brackets, date literals, CHARINDEX,
// CONVERT, empty-text tests, style 103, SUBSTRING, ISNULL). A bare word "len"
// gives "LENGTH"; any other single word is returned as it is. Throws
// vb::VbError 5 for a quote without its closing quote, or a TOP whose number
// is the last word of the text.
QString ReescribirParaOracle(const QString& valor);

// "" when the statement holds "SET NOCOUNT" or "IF NOT EXIST"; else the statement.
QString FiltrarSentenciaOracle(const QString& sentencia);

// A batch prepared for cutting: NOCOUNT and GO removed, line breaks made
// blanks, the transaction words turned into "SET TRANSACTION", "COMMIT" and
// "ROLLBACK".
QString NormalizarLoteOracle(const QString& lote);

// Takes the next statement off the front of a normalised batch: from the first
// statement keyword up to the next one, trimmed; text before the first keyword
// is dropped. A keyword inside a quoted literal is text of its statement. The batch keeps the rest. Nothing when no keyword is left (the
// batch then keeps its trailing text).
std::optional<QString> SiguientePiezaOracle(QString& resto);

} // namespace data
