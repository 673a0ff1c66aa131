// The company kind of the import window: "Empresa.txt" becomes customer
// accounts, one row of MA_CUENTAS and one of MA_CUENTASADIC per record. The
// file is split at CR, so every record after the first begins with the LF
// of its line end, which lands in the name.

#include "import/BusquedasImportacion.h"
#include "import/LecturaImportacion.h"
#include "import/ValoresImportacion.h"
#include "import/frmZeltoInterface.h"

#include "platform/variant/Conversions.h"

#include <cmath>

using namespace importacion;

namespace {

// "11201" and the company number written with at least four digits; a text
// that is not a number is appended as it is.
QString CodigoCuenta(const QString& numero)
{
    if (numero.isEmpty() || !vb::IsNumeric(vb::Variant(numero)))
        return QStringLiteral("11201") + numero;
    const long long entero = std::llround(vb::CDbl(vb::Variant(numero)));
    const QString digitos = QString::number(entero < 0 ? -entero : entero).rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("11201") + (entero < 0 ? QStringLiteral("-") : QString()) + digitos;
}

// The name without the LF of the line end, its apostrophes as "´".
QString NombreCuenta(const QString& nombre)
{
    QString r = nombre;
    r.remove(QChar(10));
    return NombreEmpresa(r);
}

QString CodigoProvincia(const QString& provincia)
{
    return BuscarProvincia(provincia);
}

} // namespace

void frmZeltoInterface::ImportarEmpresas()
{
    static const std::vector<Columna> cuenta{
        {"Codigo", Del(19, &CodigoCuenta), "'"},
        {"Descripcion", Del(0, &NombreCuenta), "'"},
        {"Titulo", Fijo("0"), "@"},
        {"TipoVista", Fijo("CL"), "'"},
    };
    static const std::vector<Columna> adicionales{
        {"Codigo", Del(19, &CodigoCuenta), "'"},
        {"CALLE", Del(1), "'"},
        {"CPOSTAL", Del(4), "'"},
        {"LOCALIDAD", Del(2), "'"},
        {"PROVINCIA", Del(3, &CodigoProvincia), "'"},
        {"TELEFONO", Del(5), "'"},
        {"FAX", Del(6), "'"},
        {"MAIL", Del(7), "'"},
        {"OBSERVACIONES", Del(17), "'"},
        {"NUMERO_DOCUMENTO", Del(14), "'"},
    };
    ImportarArchivo(
        QStringLiteral("Empresa.txt"), [](const QString& ruta) { return LeerArchivoCompleto(ruta, true); },
        [this](const QStringList& campos, ui::ErrorSteps& pasos) {
            IniciarLote(pasos);
            AgregarInsert(pasos, campos, QStringLiteral("MA_CUENTAS"), cuenta);
            AgregarInsert(pasos, campos, QStringLiteral("MA_CUENTASADIC"), adicionales);
            EjecutarLote(pasos);
        });
}
