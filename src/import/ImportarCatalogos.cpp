// The catalogue kinds of the import window: activities ("Actividades.txt",
// read as a stream of values, three to a record) and specialties
// ("Especialidades.txt", read line by line).

#include "data/DB_Dll.h"
#include "data/ListaCampos.h"
#include "import/LecturaImportacion.h"
#include "import/ValoresImportacion.h"
#include "import/frmZeltoInterface.h"

#include <memory>

using namespace importacion;

void frmZeltoInterface::ImportarActividades()
{
    const QString ruta = RutaArchivo(QStringLiteral("Actividades.txt"));
    if (!ArchivoDisponible(ruta))
        return;
    std::unique_ptr<LectorValores> lector;
    ui::ErrorSteps apertura(&frmZeltoInterface::ErrorImportacion);
    apertura.step([&] { lector = std::make_unique<LectorValores>(ruta); });
    if (apertura.run().left || !lector)
        return;
    // Every three values make one row, whatever the line breaks; no comma
    // test and no pause for window events.
    while (!lector->FinArchivo()) {
        ui::ErrorSteps pasos(&frmZeltoInterface::ErrorImportacion);
        pasos.step([&] {
            descripcionActividad_ = lector->Siguiente();
            codigoActividad_ = lector->Siguiente();
            codigoActividad_ = lector->Siguiente();
        });
        IniciarLote(pasos);
        pasos.step([this] { AgregarCampo(QStringLiteral("IdCategoria"), codigoActividad_, QStringLiteral("'"), true); })
            .step([this] {
                AgregarCampo(QStringLiteral("Descripcion"), descripcionActividad_, QStringLiteral("'"), false);
            })
            .step([this] {
                ArmarSentencia(gListaCampos, LoteSentencias, QStringLiteral("v_ta_categoria"), false, QString(),
                               false);
            });
        EjecutarLote(pasos);
        pasos.step([this] { AvanzarProgreso(); });
        if (pasos.run().left)
            return; // the reader closes its file as it goes
    }
}

void frmZeltoInterface::ImportarEspecialidades()
{
    static const std::vector<Columna> columnas{
        {"IdConocimiento", Del(2), "'"},
        {"Descripcion", Del(0), "'"},
    };
    ImportarArchivo(QStringLiteral("Especialidades.txt"), &LeerPorLineas,
                    [this](const QStringList& campos, ui::ErrorSteps& pasos) {
                        IniciarLote(pasos);
                        AgregarInsert(pasos, campos, QStringLiteral("P_Ta_Conocimientos"), columnas);
                        EjecutarLote(pasos);
                    });
}
