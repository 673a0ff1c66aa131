#include "platform/ado/Field.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/RecordsetImpl.h"

namespace ado {

QString Field::Name() const
{
    return owner_->column(index_).name;
}
DataTypeEnum Field::Type() const
{
    return owner_->column(index_).type;
}
long Field::DefinedSize() const
{
    return owner_->column(index_).definedSize;
}
int Field::Precision() const
{
    return owner_->column(index_).precision;
}
int Field::NumericScale() const
{
    return owner_->column(index_).scale;
}
vb::Variant Field::Value() const
{
    return owner_->value(index_);
}
const vb::Variant& Field::ValueRef() const
{
    return owner_->valueRef(index_);
}
vb::Variant Field::OriginalValue() const
{
    return owner_->originalValue(index_);
}
void Field::setValue(const vb::Variant& v)
{
    owner_->setValue(index_, v);
}

long Field::ActualSize() const
{
    const vb::Variant v = owner_->value(index_);
    if (v.isNull() || v.isEmpty())
        return 0;
    if (v.type() == vb::VarType::String)
        return static_cast<long>(v.stringValue().size());
    return owner_->column(index_).definedSize;
}

int Fields::Count() const
{
    return owner_->fieldCount();
}

Field Fields::Item(int index) const
{
    owner_->column(index); // 3265 when out of range
    return Field(owner_, index);
}

Field Fields::Item(const QString& name) const
{
    const int index = owner_->fieldIndex(name);
    if (index < 0)
        raiseAdo(err::ItemNotFound, QStringLiteral("ADODB.Fields"));
    return Field(owner_, index);
}

} // namespace ado
