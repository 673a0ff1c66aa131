#include "platform/variant/VbError.h"

namespace vb {

VbError::VbError(long number, QString description, QString source)
    : number_(number), description_(std::move(description)), source_(std::move(source)),
      what_(std::to_string(number) + ": " + description_.toStdString())
{
}

} // namespace vb
