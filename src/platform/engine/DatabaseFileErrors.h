#pragma once

#include <QString>

// What the user is told when the embedded database's file itself fails: it
// is missing, it is no database, it is damaged, its disk is full, it cannot
// be written. Each names the file and the folder it was looked for in.
namespace ado {

// "No existe la base de datos ...": name as the user gave it, path where it was looked for.
QString missingDatabaseText(const QString& name, const QString& path);
QString notADatabaseText(const QString& path);
// The file is there but could not be opened (no permission to read it, or a
// log it needs that cannot be read or made beside it).
QString unopenableDatabaseText(const QString& path);
QString damagedDatabaseText(const QString& path);
QString diskFullText(const QString& path);
QString readOnlyDatabaseText(const QString& path);

// Whether an error text says the database refuses every write (its disk is
// full, the file cannot be written): no record after it would be stored
// either, so work that writes record after record stops there.
bool refusesEveryWrite(const QString& description);

// Whether an error text says the file is damaged or no database at all.
bool isDamagedDatabaseText(const QString& description);

} // namespace ado
