#pragma once

#include "support/QtPrinters.h"

#include <QStringList>
#include <ostream>

// Readable failure messages for lists of texts.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("; ")).toStdString() << ']';
}
