// The layouts of the catalogue, company, attendee, contact and event files.

#include "import/DisenosImportacion.h"

#include "import/ValoresImportacion.h"
#include "platform/variant/Conversions.h"

#include <cmath>

namespace importacion {

namespace {

// "11201" and the company number written with at least four digits; a text
// that is not a number is appended as it is. Without a number there is no
// code (the record is refused for it).
QString CodigoCuenta(const QString& numero)
{
    if (numero.trimmed().isEmpty())
        return QString();
    if (!vb::IsNumeric(vb::Variant(numero)))
        return QStringLiteral("11201") + numero;
    const long long entero = std::llround(vb::CDbl(vb::Variant(numero)));
    const QString digitos = QString::number(entero < 0 ? -entero : entero).rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("11201") + (entero < 0 ? QStringLiteral("-") : QString()) + digitos;
}

// The name with its apostrophes as "´", the form in which the other imports
// look companies up.
QString NombreCuenta(const QString& nombre)
{
    QString r = nombre;
    r.remove(QChar(10));
    return NombreEmpresa(r);
}

} // namespace

const Diseno& DisenoActividades()
{
    static const Diseno d{
        QStringLiteral("Actividades.txt"),
        Lectura::TresValores,
        3,
        {{QStringLiteral("v_ta_categoria"), {Del("IdCategoria", 2), Del("Descripcion", 0)}, {}, false}}};
    return d;
}

const Diseno& DisenoEspecialidades()
{
    static const Diseno d{
        QStringLiteral("Especialidades.txt"),
        Lectura::LineasYTabs,
        3,
        {{QStringLiteral("P_Ta_Conocimientos"), {Del("IdConocimiento", 2), Del("Descripcion", 0)}, {}, false}}};
    return d;
}

const Diseno& DisenoEmpresas()
{
    // A company's record ends at CR: a remark may hold a line break of its own.
    static const Diseno d{QStringLiteral("Empresa.txt"),
                          Lectura::LineasHastaCr,
                          20,
                          {{QStringLiteral("MA_CUENTAS"),
                            {Del("Codigo", 19, &CodigoCuenta), Del("Descripcion", 0, &NombreCuenta),
                             Fijo("Titulo", "0"), Fijo("TipoVista", "CL")},
                            {},
                            false},
                           {QStringLiteral("MA_CUENTASADIC"),
                            {Del("Codigo", 19, &CodigoCuenta), Del("CALLE", 1), Del("CPOSTAL", 4), Del("LOCALIDAD", 2),
                             Buscado("PROVINCIA", 3, &Busquedas::Provincia), Del("TELEFONO", 5), Del("FAX", 6),
                             Del("MAIL", 7), Del("OBSERVACIONES", 17), Del("NUMERO_DOCUMENTO", 14)},
                            {},
                            false}}};
    return d;
}

const Diseno& DisenoAsistentes()
{
    static const Diseno d{QStringLiteral("Asistentes.txt"),
                          Lectura::Lineas,
                          10,
                          {{QStringLiteral("MA_ASISTENTES"),
                            {NombreYApellido("Nombre_y_Apellido", 1, 2), Del("TELEFONO", 3), Del("FAX", 5),
                             Del("CELULAR", 4), Del("EMAIL", 6), Del("OBSERVACIONES", 9), Del("TELEFONOPART", 7),
                             Del("EMAILPART", 8), Buscado("CUENTAREL", 0, &Busquedas::Empresa)},
                            {},
                            false}}};
    return d;
}

const Diseno& DisenoContactos()
{
    static const Diseno d{
        QStringLiteral("Contactos.txt"),
        Lectura::Lineas,
        17,
        {{QStringLiteral("MA_CONTACTOS"),
          {NombreYApellido("Nombre_y_Apellido", 1, 2), Del("Telefono", 6), Del("FAX", 9), Del("Celular", 8),
           Del("Email", 10), Del("Observaciones", 16), Del("AsistenteRel", 11), Del("Cargo", 5),
           Buscado("IdEspecialidad", 3, &Busquedas::Especialidad),
           Buscado("IdEspecialidad1", 4, &Busquedas::Especialidad), Del("EmailPart", 14), Del("TelefonoPart", 12),
           Del("Tel_Interno", 7), Buscado("CuentaRel", 0, &Busquedas::Empresa)},
          {},
          false}}};
    return d;
}

const Diseno& DisenoEventos()
{
    static const Diseno d{
        QStringLiteral("Eventos.txt"),
        Lectura::Lineas,
        21,
        {{QStringLiteral("MV_EVENTOS"),
          {Del("ID", 20), Del("NOMBRE", 0), Del("LUGAR", 5), Del("FHDESDE", 6), Del("FHHASTA", 7), Del("CONFIRMADO", 8),
           Del("CONVOCANTE", 9), Del("ORGANIZADOR", 10), Del("FHARMADO", 11), Del("FHDESARME", 12),
           Del("HORAARMADO", 13), Del("HORADESARME", 14), Del("PLANOS", 15), Del("REGLAMENTO", 16),
           Del("PRODUCTOS", 17), Del("ALTURAMAX", 18), Del("INSTELECTRICA", 19)},
          {},
          false}}};
    return d;
}

const Diseno& DisenoParticipantes()
{
    // The table has no key: a company taking part twice in the same event
    // with the same contact is a duplicate line.
    static const Diseno d{QStringLiteral("EmPart.txt"),
                          Lectura::Lineas,
                          3,
                          {{QStringLiteral("MV_EVENTOSEP"),
                            {Buscado("IDEVENTO", 0, &Busquedas::Evento), Buscado("IDEMPRESA", 1, &Busquedas::Empresa),
                             Del("CONTACTO", 2)},
                            {},
                            true}}};
    return d;
}

} // namespace importacion
