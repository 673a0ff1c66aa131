#pragma once

#include "platform/engine/DatabaseEngine.h"

// SET ROWCOUNT n of a connection: later statements read or change at most n
// rows, until SET ROWCOUNT 0 lifts the limit. Changes are translated with the
// limit (tsql::translate); query results are cut here.
namespace ado::speaking {

class RowLimit {
public:
    // Takes a Kind::Setting statement; false when it is not SET ROWCOUNT.
    bool take(const tsql::Statement& setting);
    long limit() const { return limit_; }
    void set(long limit) { limit_ = limit < 0 ? 0 : limit; }

    // The statement's outcome with its rows cut to the limit.
    DatabaseEngine::Deliver limiting(const DatabaseEngine::Deliver& deliver) const;

private:
    long limit_ = 0;
};

} // namespace ado::speaking
