#pragma once

#include <QString>

namespace gendata {

// Brings the planner's statistics of a PostgreSQL database up to date after
// a load (ANALYZE), so the first queries on the new rows are planned from
// their real sizes. Other servers keep statistics on their own: nothing done.
void refreshStatistics(const QString& server, const QString& database, const QString& user, const QString& password);

} // namespace gendata
