#pragma once

#include <QString>

// Taking apart and decorating object names ("owner.table", "[a name]",
// "table->link", file paths). Functions that rewrite the caller's name take
// it by reference. Errors are vb::VbError 5, raised to the caller.
namespace data {

// "[" + name + "]" when the name holds a blank and is not bracketed yet.
QString AddBrackets(const QString& nombre);
// The first (position of "->" minus 2) characters when the name holds "->".
QString StripConnect(const QString& nombre);
// Without its first and last characters when the name starts with "[".
QString StripBrackets(const QString& nombre);
// The part after the first "." (the caller's name is rewritten too).
QString StripOwner(QString& nombre);
// The folder of a file path without its closing separator; "" without one.
QString StripFileName(const QString& ruta);
// At most one ".": the part after it (rnPart) or before it; two or more:
// StripOwner of the name, which rewrites it.
QString stSTF(QString& nombre, bool rnPart);

} // namespace data
