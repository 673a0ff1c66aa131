#pragma once

#include "platform/variant/Conversions.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vb {

// Reads a whole text as a number by the regional settings, as VB's
// conversions do: blanks around it, a leading sign or "$", thousands
// separators in the integer part, the decimal separator, an exponent, and
// "&H"/"&O" prefixes. nullopt when the text is not a number.
std::optional<double> parseNumber(const QString& text, const RegionalSettings& rs);

// Reads a whole text as a date and/or time by the regional settings' day
// order: "31/12/2026", "31-12-26", "31/12", "2026-12-31", "20261231" is not
// a date (VB reads it as a number), times "10:30", "10:30:15", "10:30 PM".
// When the day and month read in the regional order make no date but the
// other order does, the other order is taken, as VB does.
std::optional<QDateTime> parseDate(const QString& text, const RegionalSettings& rs);

// Text of a number as CStr writes it: up to 15 significant digits, the
// regional decimal separator, no thousands separators.
QString formatNumber(double d, const RegionalSettings& rs);
void assignNumberText(QString& text, double d, const RegionalSettings& rs); // storage reused
QString formatCurrency(std::int64_t scaled, const RegionalSettings& rs);
QString formatDate(double oleDate, const RegionalSettings& rs);

} // namespace vb
