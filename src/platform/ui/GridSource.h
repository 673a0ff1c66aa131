#pragma once

#include <QString>

// What a flex grid needs of a recordset to show it (MSHFlexGrid's
// DataSource): field names and the current row's texts, read forward once.
// The data layer adapts its recordsets to this; the grid knows no database.
namespace ui {

class GridSource {
public:
    virtual ~GridSource() = default;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    virtual bool AtEnd() const = 0;                 // EOF
    virtual QString FieldText(int index) const = 0; // the current row; Null as ""
    // The same text written into a cell being refilled, whose storage a
    // source may reuse.
    virtual void ReadFieldText(int index, QString& text) const { text = FieldText(index); }
    virtual void MoveNext() = 0;
};

} // namespace ui
