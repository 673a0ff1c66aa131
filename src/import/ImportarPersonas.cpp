// The attendee and contact kinds of the import window: "Asistentes.txt"
// into MA_ASISTENTES and "Contactos.txt" into MA_CONTACTOS, linked to their
// company and specialties by name.

#include "import/BusquedasImportacion.h"
#include "import/LecturaImportacion.h"
#include "import/ValoresImportacion.h"
#include "import/frmZeltoInterface.h"

using namespace importacion;

namespace {

// Both kinds read their file through this one function, handed to ImportarArchivo as a plain
// function pointer. It passes false as the second argument of LeerArchivoCompleto.
QStringList LeerPorLf(const QString& ruta)
{
    return LeerArchivoCompleto(ruta, false);
}

} // namespace

void frmZeltoInterface::ImportarAsistentes()
{
    // Built once, on the first call, and reused by every later run. Each entry names a table
    // column and the field it takes its value from. CUENTAREL comes from field 0 through
    // BuscarEmpresa rather than as written.
    static const std::vector<Columna> columnas{
        {"Nombre_y_Apellido", NombreYApellido(1, 2), "'"},
        {"TELEFONO", Del(3), "'"},
        {"FAX", Del(5), "'"},
        {"CELULAR", Del(4), "'"},
        {"EMAIL", Del(6), "'"},
        {"OBSERVACIONES", Del(9), "'"},
        {"TELEFONOPART", Del(7), "'"},
        {"EMAILPART", Del(8), "'"},
        {"CUENTAREL", Del(0, &BuscarEmpresa), "'"},
    };
    // Each record gets its own batch: it is opened, given the single insert into MA_ASISTENTES,
    // and executed before the next record.
    ImportarArchivo(QStringLiteral("Asistentes.txt"), &LeerPorLf,
                    [this](const QStringList& campos, ui::ErrorSteps& pasos) {
                        IniciarLote(pasos);
                        AgregarInsert(pasos, campos, QStringLiteral("MA_ASISTENTES"), columnas);
                        EjecutarLote(pasos);
                    });
}

void frmZeltoInterface::ImportarContactos()
{
    // Contacts use a different field layout from attendees. Fields 3 and 4 both go through
    // BuscarEspecialidad, for the two specialty columns. The company in field 0 goes through
    // BuscarEmpresaContacto instead of BuscarEmpresa.
    static const std::vector<Columna> columnas{
        {"Nombre_y_Apellido", NombreYApellido(1, 2), "'"},
        {"Telefono", Del(6), "'"},
        {"FAX", Del(9), "'"},
        {"Celular", Del(8), "'"},
        {"Email", Del(10), "'"},
        {"Observaciones", Del(16), "'"},
        {"AsistenteRel", Del(11), "'"},
        {"Cargo", Del(5), "'"},
        {"IdEspecialidad", Del(3, &BuscarEspecialidad), "'"},
        {"IdEspecialidad1", Del(4, &BuscarEspecialidad), "'"},
        {"EmailPart", Del(14), "'"},
        {"TelefonoPart", Del(12), "'"},
        {"Tel_Interno", Del(7), "'"},
        {"CuentaRel", Del(0, &BuscarEmpresaContacto), "'"},
    };
    // Same one-insert-per-batch shape as the attendees, into MA_CONTACTOS.
    ImportarArchivo(QStringLiteral("Contactos.txt"), &LeerPorLf,
                    [this](const QStringList& campos, ui::ErrorSteps& pasos) {
                        IniciarLote(pasos);
                        AgregarInsert(pasos, campos, QStringLiteral("MA_CONTACTOS"), columnas);
                        EjecutarLote(pasos);
                    });
}
