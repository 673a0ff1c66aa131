#pragma once

#include "platform/engine/AdoEnums.h"
#include "platform/tsql/Translator.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace vb {
class Variant;
}

namespace ado {

// What a recordset knows of one of its columns.
struct ColumnInfo {
    QString name;
    DataTypeEnum type = adVarChar;
    long definedSize = 0;
    int precision = 255;
    int scale = 255;
    tsql::TypeClass typeClass = tsql::TypeClass::Other;
    bool inferred = false; // no declared type: the values decide
    bool settled = false;  // an inferred type already taken from a value
    QString baseTable;     // the table and column the value comes from
    QString baseColumn;
    bool nullable = true; // the column may hold NULL (or the engine cannot tell)
};

// A value exactly as the engine stored it, kept for updatable rows so an
// update can tell whether someone else changed the row since it was read.
struct RawValue {
    int storage = 5; // SQLite's storage class (5 = NULL)
    std::int64_t i = 0;
    double d = 0.0;
    QByteArray bytes; // text (UTF-8) or blob
};

using Row = std::vector<vb::Variant>;
using RawRow = std::vector<RawValue>;

// Where a recordset's rows come from, one at a time.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row (raw values too when asked); false at the end.
    virtual bool next(Row& row, RawRow* raw) = 0;
    // Back to before the first row.
    virtual void rewind() = 0;
    // The exact number of rows, without holding them.
    virtual long count() = 0;
};

} // namespace ado
