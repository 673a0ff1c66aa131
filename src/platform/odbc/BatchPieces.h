#pragma once

#include <QStringList>

namespace ado::odbc {

// The batches of a script: the text between lines holding only GO (any
// case); blank batches are dropped.
QStringList batchesOf(const QString& script);

// The statements of a batch, split at ";" outside quotes, [brackets],
// "double quotes" and comments; blank statements are dropped.
QStringList statementsOf(const QString& batch);

} // namespace ado::odbc
