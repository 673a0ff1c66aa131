#include "GoldenServer.h"

#include "GoldenSchema.h"

GoldenServer::GoldenServer()
{
    catalog.setUp(goldenSchema());
    const tsql::Translation schema = tsql::translate(goldenSchema(), NoTables(), tsql::Target::Postgres);
    const tsql::Translation rows = tsql::translate(goldenRows(), catalog, tsql::Target::Postgres);
    if (!pg.ready() || !schema.ok || !rows.ok) {
        problem = pg.problem() + schema.failure.message + rows.failure.message;
        return;
    }
    const auto r = pg.run(tsql::postgresPreamble() + PostgresServer::script(schema) + PostgresServer::script(rows));
    loaded = r.ok;
    problem = r.errors;
}
