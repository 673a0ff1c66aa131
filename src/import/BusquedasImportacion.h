#pragma once

#include <QString>

// The look-ups by name of the import: the code of the first row whose name
// column, trimmed, equals the trimmed name; "" when there is none.
namespace importacion {

// A company name as the company import stores it: every "'" becomes "´".
QString NombreEmpresa(const QString& nombre);

// CODIGO of the customer (VT_CLIENTES) named so, apostrophes as "´".
QString BuscarEmpresa(const QString& nombre);
// The contacts import names the same view and columns in lower case.
QString BuscarEmpresaContacto(const QString& nombre);
// IdConocimiento of the specialty with that description.
QString BuscarEspecialidad(const QString& descripcion);
// CODIGO of the province (TA_ESTADOS) with that description.
QString BuscarProvincia(const QString& descripcion);
// ID of the event (MV_EVENTOS) with that name.
QString BuscarEvento(const QString& nombre);

} // namespace importacion
