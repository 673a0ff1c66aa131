#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace script {

// SQL Server's scripts guard procedures with a look into the catalogue:
//   IF EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[p]') AND type in (N'P', N'PC'))
//   IF NOT EXISTS (SELECT * FROM sysobjects WHERE name = 'p' AND xtype = 'P')
//   IF OBJECT_ID('dbo.p', 'P') IS NOT NULL
// The value of such a condition from whether a procedure of a name it gives
// exists; nothing for any other condition.
std::optional<bool> procedureCondition(const QString& condition,
                                       const std::function<bool(const QString&)>& procedureExists);

} // namespace script
