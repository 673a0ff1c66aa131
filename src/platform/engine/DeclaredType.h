#pragma once

#include "platform/engine/AdoEnums.h"
#include "platform/tsql/Translator.h"

#include <QString>

namespace ado {

// What a declared SQL Server column type ("varchar(30)", "money",
// "decimal(12,2)") means to the recordset and to the translator.
struct DeclaredType {
    DataTypeEnum adoType = adVarChar;
    long definedSize = 0;
    int precision = 255;
    int scale = 255;
    tsql::TypeClass typeClass = tsql::TypeClass::Other;
    int textSize = 0;   // declared size of a sized text column, 0 otherwise
    bool known = false; // false for an empty or unknown declaration
};

DeclaredType parseDeclaredType(const QString& declared);

} // namespace ado
