#pragma once

#include "platform/engine/DatabaseEngine.h"

#include <QString>
#include <functional>

namespace script {

// Where PRINT and RAISERROR of severity 10 or less send their text.
using MessageSink = std::function<void(const QString&)>;

// Runs a batch on the engine. A batch with variables, IF ... ELSE, BEGIN ...
// END, PRINT, RAISERROR, RETURN or stored procedures of its own is run
// statement by statement here, each statement through the engine; any other
// batch goes to the engine as it is. Reports, errors and the outcome are the
// engine's, as DatabaseEngine::execute gives them; without an observer the
// outcome holds the first result set of a batch run here.
ado::DatabaseEngine::BatchOutcome execute(ado::DatabaseEngine& engine, const QString& text,
                                          const ado::DatabaseEngine::StatementObserver& observer = {},
                                          const MessageSink& messages = {});

} // namespace script
