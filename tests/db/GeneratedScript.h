#pragma once

#include "platform/ado/Connection.h"

#include <QString>
#include <QStringList>

// A database scripted back the way SQL Server's "Generate Scripts" writes it
// (schema and data): USE, SET ANSI_NULLS / QUOTED_IDENTIFIER, [dbo].[T]
// names with bracketed types, primary keys CLUSTERED WITH (...) ON
// [PRIMARY], the rows as INSERT [dbo].[T] (...) VALUES (...) with N'...'
// texts, CAST(N'...' AS DateTime), CAST(... AS Decimal(p, s)), 0x binaries
// and SET IDENTITY_INSERT around tables with an identity, then indexes,
// defaults added with ALTER TABLE ... ADD DEFAULT ... FOR, and foreign keys
// with WITH CHECK ADD CONSTRAINT followed by CHECK CONSTRAINT.
namespace dbtest {

struct GeneratedScript {
    QString text;
    QStringList tables;               // every table, in the order they were created
    QHash<QString, QStringList> keys; // table -> its primary key columns (all columns when none)
    QStringList problems;             // what of the schema the generator cannot write
};

// The schema comes from its SQL text (db/schema.sql), the rows from the
// database it was loaded into.
GeneratedScript scriptBack(ado::Connection& database, const QString& schemaSql, const QString& databaseName);

} // namespace dbtest
