#pragma once

#include "platform/engine/AdoEnums.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <memory>

namespace ado {

class RecordsetImpl;

// One column of the current row. Obtained from Recordset::Fields(); valid
// while the recordset is open.
class Field {
public:
    QString Name() const;
    DataTypeEnum Type() const;
    long DefinedSize() const;
    long ActualSize() const;
    int Precision() const;
    int NumericScale() const;
    vb::Variant Value() const;
    // The value in place, for readers of many cells (a grid filling a page):
    // valid until the recordset moves or the field is assigned.
    const vb::Variant& ValueRef() const;
    vb::Variant OriginalValue() const;
    // Assignment on an updatable recordset; 3421 when the value cannot be
    // converted to the column's type.
    void setValue(const vb::Variant& v);
    Field& operator=(const vb::Variant& v)
    {
        setValue(v);
        return *this;
    }

    Field(RecordsetImpl* owner, int index) : owner_(owner), index_(index) { }
    int index() const { return index_; }

private:
    RecordsetImpl* owner_;
    int index_;
};

// The Fields collection: by index or by name blind to case (3265 when unknown).
class Fields {
public:
    explicit Fields(RecordsetImpl* owner) : owner_(owner) { }
    int Count() const;
    Field Item(int index) const;
    Field Item(const QString& name) const;
    Field operator[](int index) const { return Item(index); }
    Field operator[](const QString& name) const { return Item(name); }
    Field operator[](const char* name) const { return Item(QString::fromUtf8(name)); }

private:
    RecordsetImpl* owner_;
};

} // namespace ado
