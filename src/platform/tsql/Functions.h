#pragma once

#include "platform/tsql/Translator.h"

#include <QString>

// How each SQL Server function is written: one row per function, with a
// column per target.
namespace tsql {

struct FunctionRule {
    enum class Result { Fixed, FirstArgument, Aggregate };
    const char* name; // SQL Server name, upper case
    // The call for each target (indexed by Target): "%*" stands for the
    // argument list, "%1" for the first argument.
    const char* forms[2];
    int minArgs;
    int maxArgs;
    Result result;
    TypeClass type;        // Result::Fixed: the result's class
    int datePartArg;       // index of a datepart name argument, -1 when none
    const char* fixedPart; // YEAR/MONTH/DAY: the datepart they stand for
    unsigned dateArgs;     // bit mask of arguments read as dates
};

// The rule for a function name (upper case), or nullptr when unknown.
const FunctionRule* findFunction(const QString& name);

// The canonical datepart name ("dd" -> "day"), empty when not a datepart.
QString datePartName(const QString& word);

} // namespace tsql
