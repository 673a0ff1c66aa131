#pragma once

#include <QString>

// What the files of the sheet control's own code share: how it compares
// names and the title of its messages.
namespace vmdbgrid {
inline constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;
inline const QString kAviso = QStringLiteral("Aviso al Usuario");
} // namespace vmdbgrid
