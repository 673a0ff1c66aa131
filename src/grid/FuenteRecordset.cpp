#include "grid/FuenteRecordset.h"

#include "toolkit/Globales.h"
#include "toolkit/Util.h"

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
    return gUtil().NuloATexto(rs_.fields().Item(index).Value());
}

void FuenteRecordset::MoveNext()
{
    rs_.MoveNext();
}

} // namespace grid
