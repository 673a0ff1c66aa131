// The event kind of the import window: "Eventos.txt" into MV_EVENTOS, then
// the companies taking part from "EmPart.txt" into MV_EVENTOSEP, whose event
// look-up sees the events stored just before.

#include "import/BusquedasImportacion.h"
#include "import/LecturaImportacion.h"
#include "import/ValoresImportacion.h"
#include "import/frmZeltoInterface.h"

using namespace importacion;

void frmZeltoInterface::ImportarEventos()
{
    static const std::vector<Columna> eventos{
        {"ID", Del(20), "@"},
        {"NOMBRE", Del(0), "'"},
        {"LUGAR", Del(5), "'"},
        {"FHDESDE", Del(6), "'"},
        {"FHHASTA", Del(7), "'"},
        {"CONFIRMADO", Del(8), "@"},
        {"CONVOCANTE", Del(9), "'"},
        {"ORGANIZADOR", Del(10), "'"},
        {"FHARMADO", Del(11), "'"},
        {"FHDESARME", Del(12), "'"},
        {"HORAARMADO", Del(13), "'"},
        {"HORADESARME", Del(14), "'"},
        {"PLANOS", Del(15), "'"},
        {"REGLAMENTO", Del(16), "'"},
        {"PRODUCTOS", Del(17), "'"},
        {"ALTURAMAX", Del(18), "'"},
        {"INSTELECTRICA", Del(19), "'"},
    };
    static const std::vector<Columna> participantes{
        {"IDEVENTO", Del(0, &BuscarEvento), "'"},
        {"IDEMPRESA", Del(1, &BuscarEmpresa), "'"},
        {"CONTACTO", Del(2), "'"},
    };
    const auto leer = [](const QString& ruta) { return LeerArchivoCompleto(ruta, false); };
    const auto armado = [this](const QString& tabla, const std::vector<Columna>& columnas) {
        return [this, tabla, &columnas](const QStringList& campos, ui::ErrorSteps& pasos) {
            IniciarLote(pasos);
            AgregarInsert(pasos, campos, tabla, columnas);
            EjecutarLote(pasos);
        };
    };
    // An import ended by the error answer does not go on to the second file.
    if (!ImportarArchivo(QStringLiteral("Eventos.txt"), leer, armado(QStringLiteral("MV_EVENTOS"), eventos)))
        return;
    ImportarArchivo(QStringLiteral("EmPart.txt"), leer, armado(QStringLiteral("MV_EVENTOSEP"), participantes));
}
