// The order-note kind of the import window: "NP.txt" into MV_PEDIDOS, each
// note with up to fourteen attached files into MV_PEDIDOS_ARCH (nine budget
// files "PRE", five sketches "BOC"), all in the note's one batch.

#include "import/BusquedasImportacion.h"
#include "import/LecturaImportacion.h"
#include "import/ValoresImportacion.h"
#include "import/frmZeltoInterface.h"

#include <array>
#include <memory>

using namespace importacion;

namespace {

// A path written with doubled separators: every run of four "\" becomes two.
QString RutaAdjunto(const QString& ruta)
{
    QString r = ruta;
    return r.replace(QStringLiteral("\\\\\\\\"), QStringLiteral("\\\\"));
}

struct Adjunto {
    int numero; // -1: the slot has no number field
    int fecha;
    int ruta;
    const char* tipo;
};

constexpr std::array<Adjunto, 14> kAdjuntos{{
    {18, 19, 20, "PRE"}, {21, 22, 23, "PRE"}, {24, 25, 26, "PRE"}, {27, 28, 29, "PRE"}, {30, 31, 32, "PRE"},
    {33, 34, 35, "PRE"}, {36, 37, 38, "PRE"}, {39, 40, 41, "PRE"}, {42, 43, 44, "PRE"},
    {-1, 45, 46, "BOC"}, {-1, 47, 48, "BOC"}, {-1, 49, 50, "BOC"}, {-1, 51, 52, "BOC"}, {-1, 53, 54, "BOC"},
}};

} // namespace

void frmZeltoInterface::ImportarNotasPedido()
{
    static const std::vector<Columna> pedido{
        {"IdComprobante", Del(0), "'"},
        {"Empresa", Del(1), "'"},
        {"Fecha", Del(2), "'"},
        {"IdEmpresa", Del(3, &BuscarEmpresa), "'"},
        {"CONTACTO", Del(4), "'"},
        {"IDEVENTO", Del(5, &BuscarEvento), "'"},
        {"MEDIDAS_STAND", Del(57), "'"},
        {"PRODUCCION", Del(56), "'"},
        {"OBSERVACIONES", Del(6), "'"},
        {"PRODUCTO", Del(55), "'"},
        {"PRESUPUESTO_INICIAL", Del(7), "'"},
        {"PRESUPUESTO_FECHA", Del(8), "'"},
        {"PRESUPUESTO_FINAL", Del(9), "'"},
        {"PRESUPUESTOF_FECHA", Del(10), "'"},
        {"SEGUIMIENTO", Del(60), "'"},
        {"ESTADO", Del(17), "'"},
    };
    static const std::vector<std::vector<Columna>> adjuntos = [] {
        std::vector<std::vector<Columna>> todos;
        for (const Adjunto& a : kAdjuntos)
            todos.push_back({
                {"IdComprobante", Del(0), "'"},
                {"NroArchivo", a.numero < 0 ? Fijo("") : Del(a.numero), "'"},
                {"Fecha", Del(a.fecha), "'"},
                {"Ruta", Del(a.ruta, &RutaAdjunto), "'"},
                {"TipoArchivo", Fijo(a.tipo), "'"},
            });
        return todos;
    }();
    ImportarArchivo(QStringLiteral("NP.txt"), [](const QString& ruta) { return LeerArchivoCompleto(ruta, false); },
                    [this](const QStringList& campos, ui::ErrorSteps& pasos) {
                        IniciarLote(pasos);
                        AgregarInsert(pasos, campos, QStringLiteral("MV_PEDIDOS"), pedido);
                        // Only a slot's path decides whether it is written; a slot
                        // whose path field is missing is left out.
                        auto usar = std::make_shared<std::array<bool, kAdjuntos.size()>>();
                        for (std::size_t i = 0; i < kAdjuntos.size(); ++i) {
                            pasos.step([usar, i, &campos] {
                                (*usar)[i] = false;
                                (*usar)[i] = !Campo(campos, kAdjuntos[i].ruta).trimmed().isEmpty();
                            });
                            AgregarInsert(pasos, campos, QStringLiteral("MV_PEDIDOS_ARCH"), adjuntos[i],
                                          &(*usar)[i]);
                        }
                        EjecutarLote(pasos);
                    });
}
