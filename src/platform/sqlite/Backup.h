#pragma once

#include <QString>
#include <QStringList>

namespace ado::sqlite {

class Engine;

// A consistent copy of the open database file, made with SQLite's online
// backup while other connections may keep working on it. The copy is written
// beside the destination under a temporary name and put in place only when
// whole; an existing destination is never replaced. Returns the reason it
// failed, empty when the copy is made.
QString backupTo(Engine& engine, const QString& destination);

// The integrity check and the foreign-key check of the open file, run on the
// engine's own connection (its collation and functions registered). Returns
// one line per problem found; empty when the file is sound.
QStringList checkIntegrity(Engine& engine);

// SQLite's quick check of the open file (its pages and records, not its
// indexes' contents): one line per problem found; empty when it is sound.
QStringList quickCheck(Engine& engine);

} // namespace ado::sqlite
