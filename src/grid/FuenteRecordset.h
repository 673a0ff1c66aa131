#pragma once

#include "platform/ado/Recordset.h"
#include "platform/ui/GridSource.h"

namespace grid {

// A recordset as the flex grid's data source: field names and the current
// row's texts (Null as ""), read forward once.
class FuenteRecordset : public ui::GridSource {
public:
    explicit FuenteRecordset(ado::Recordset& rs) : rs_(rs) { }
    int FieldCount() const override;
    QString FieldName(int index) const override;
    bool AtEnd() const override;
    QString FieldText(int index) const override;
    void ReadFieldText(int index, QString& text) const override;
    void MoveNext() override;

private:
    ado::Recordset& rs_;
};

} // namespace grid
