/*
 * Adapts a recordset to the grid source interface by forwarding each call to it, reading the
 * current row and moving forward only. Null and Empty field values both become empty text.
 */
#include "grid/FuenteRecordset.h"

#include "platform/variant/Conversions.h"

namespace grid {

int FuenteRecordset::FieldCount() const
{
    return rs_.fields().Count();
}

QString FuenteRecordset::FieldName(int index) const
{
    return rs_.fields().Item(index).Name();
}

bool FuenteRecordset::AtEnd() const
{
    return rs_.EOF_();
}

QString FuenteRecordset::FieldText(int index) const
{
    // FieldText builds its result through ReadFieldText, so both give the same text for a Null
    // field.
    QString text;
    ReadFieldText(index, text);
    return text;
}

void FuenteRecordset::ReadFieldText(int index, QString& text) const
{
    const vb::Variant& valor = rs_.fields().Item(index).ValueRef();
    if (valor.isNull() || valor.isEmpty())
        text.clear();
    else
        vb::assignCStr(text, valor);
}

void FuenteRecordset::MoveNext()
{
    rs_.MoveNext();
}

} // namespace grid
