#include "import/BusquedasImportacion.h"

#include "data/DB_Dll.h"
#include "platform/variant/Conversions.h"

namespace importacion {

namespace {

// The value goes into its literal with its quotes doubled (the data layer's
// text look-up), so a name holding an apostrophe is looked up as it is.
QString Buscar(const char* tabla, const QString& valor, const char* devuelto, const char* clave)
{
    return vb::CStr(gBaseDatos().DatosTabla(QString::fromLatin1(tabla), valor, QString::fromLatin1(devuelto),
                                            QString::fromLatin1(clave), vb::Variant(8), QString(), true));
}

} // namespace

QString NombreEmpresa(const QString& nombre)
{
    QString r = nombre;
    return r.replace(QLatin1Char('\''), QChar(0x00B4));
}

QString BuscarEmpresa(const QString& nombre)
{
    return Buscar("VT_CLIENTES", NombreEmpresa(nombre), "CODIGO", "RAZON_SOCIAL");
}

QString BuscarEmpresaContacto(const QString& nombre)
{
    return Buscar("vt_clientes", NombreEmpresa(nombre), "codigo", "razon_social");
}

QString BuscarEspecialidad(const QString& descripcion)
{
    return Buscar("P_ta_ConocimientoS", descripcion, "IdConocimiento", "Descripcion");
}

QString BuscarProvincia(const QString& descripcion)
{
    return Buscar("TA_ESTADOS", descripcion, "CODIGO", "DESCRIPCION");
}

QString BuscarEvento(const QString& nombre)
{
    return Buscar("MV_EVENTOS", nombre, "ID", "NOMBRE");
}

} // namespace importacion
