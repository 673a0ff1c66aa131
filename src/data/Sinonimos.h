#pragma once

#include <QString>

// Restricted synonyms: for a user who is not an administrator, a fixed set of
// accounting tables and views is renamed to its "SS_" synonym, through which
// the database shows that user only what the user may see. The marker
// "@Admin_" written right before a table name keeps the real table for that
// occurrence; every marker is removed before the text reaches the server.
namespace data {

inline const QString kMarcaAdmin = QStringLiteral("@Admin_");

// The statement with the synonyms applied (unless esAdmin) and the markers removed.
QString AplicarSinonimos(const QString& sql, bool esAdmin);

// Every "@Admin_" removed, case-blind.
QString QuitarMarcaAdmin(const QString& sql);

} // namespace data
