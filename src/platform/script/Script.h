#pragma once

#include "platform/engine/DatabaseEngine.h"
#include "platform/speaking/Pipeline.h"

#include <QString>
#include <functional>

namespace script {

// Where PRINT and RAISERROR of severity 10 or less send their text.
using MessageSink = std::function<void(const QString&)>;

// Runs a batch through the connection's pipeline. A batch with variables,
// IF ... ELSE, BEGIN ... END, PRINT, RAISERROR, RETURN or stored procedures
// of its own is run statement by statement here, each statement through the
// pipeline; any other batch goes to the pipeline as it is. Reports, errors
// and the outcome are as Pipeline::execute gives them; without an observer
// the outcome holds the first result set of a batch run here. The engine
// answers what the catalogue holds (the table of procedures).
ado::DatabaseEngine::BatchOutcome execute(ado::speaking::Pipeline& pipeline, ado::DatabaseEngine& engine,
                                          const QString& text,
                                          const ado::DatabaseEngine::StatementObserver& observer = {},
                                          const MessageSink& messages = {});

} // namespace script
