#pragma once

#include "platform/engine/DatabaseEngine.h"

#include <QString>

// SET ROWCOUNT n of a connection: later queries give at most n rows, until
// SET ROWCOUNT 0 lifts the limit.
namespace ado::speaking {

class RowLimit {
public:
    // Takes a Kind::Setting statement; false when it is not SET ROWCOUNT.
    bool take(const tsql::Statement& setting);
    long limit() const { return limit_; }

    // Whether the statement may run under the limit: a query is cut to it, an
    // INSERT ... VALUES is not affected; an UPDATE, DELETE or INSERT ...
    // SELECT would change every row it meets, so it is refused.
    bool allows(const tsql::Statement& st) const;
    Error refusal(const QString& provider) const;

    // The statement's outcome with its rows cut to the limit.
    DatabaseEngine::Deliver limiting(const DatabaseEngine::Deliver& deliver) const;

private:
    long limit_ = 0;
};

} // namespace ado::speaking
