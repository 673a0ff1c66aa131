#pragma once

#include <QString>

namespace vb {

// VB's Trim, LTrim and RTrim: they remove blanks (U+0020) only; tabs, line
// breaks and other white space stay, unlike QString::trimmed().
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

} // namespace vb
