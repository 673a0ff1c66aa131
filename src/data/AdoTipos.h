#pragma once

#include "platform/variant/Variant.h"

#include <QString>

// Classes of ADO data-type codes, as the record-save helpers and the
// statement builders decide how to write a value. A code is compared as text,
// so "8" and 8 are the same code; a value that has no text (Null) is in no class.
namespace data {

bool EsTipoFecha(const vb::Variant& codigo);    // 7, 133, 137, 134, 135, 64
bool EsTipoTexto(const vb::Variant& codigo);    // 8, 201, 203, 200, 202, 130, 129
bool EsTipoNumerico(const vb::Variant& codigo); // 20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17
bool EsTipoMoneda(const vb::Variant& codigo);   // 6
bool EsTipoBooleano(const vb::Variant& codigo); // 11
// "'" for the date and text codes, "" for any other.
QString ComillaDelTipo(const vb::Variant& codigo);

} // namespace data
