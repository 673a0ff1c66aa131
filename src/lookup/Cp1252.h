#pragma once

#include <QByteArray>
#include <QString>

// The system's ANSI code page (Windows-1252), one byte per character, for the
// fixed-length records of the query-mask file.
namespace lookup {

QByteArray aCp1252(const QString& texto); // characters outside the page become '?'
QString deCp1252(const QByteArray& bytes);

} // namespace lookup
