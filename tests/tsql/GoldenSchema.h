#pragma once

#include <QString>

// A small accounting and events schema in the SQL Server dialect, with rows
// chosen so each golden case tells a right translation from a wrong one.
QString goldenSchema();
QString goldenRows();
