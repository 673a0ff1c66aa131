// The layout of "NP.txt": the order note into MV_PEDIDOS, with up to
// fourteen attached files into MV_PEDIDOS_ARCH (nine budget files "PRE",
// five sketches "BOC"), all of one record stored or none.

#include "import/DisenosImportacion.h"

#include "import/ValoresImportacion.h"

#include <array>

namespace importacion {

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
    {18, 19, 20, "PRE"},
    {21, 22, 23, "PRE"},
    {24, 25, 26, "PRE"},
    {27, 28, 29, "PRE"},
    {30, 31, 32, "PRE"},
    {33, 34, 35, "PRE"},
    {36, 37, 38, "PRE"},
    {39, 40, 41, "PRE"},
    {42, 43, 44, "PRE"},
    {-1, 45, 46, "BOC"},
    {-1, 47, 48, "BOC"},
    {-1, 49, 50, "BOC"},
    {-1, 51, 52, "BOC"},
    {-1, 53, 54, "BOC"},
}};

Diseno Armar()
{
    Diseno d{
        QStringLiteral("NP.txt"),
        Lectura::Lineas,
        61,
        {{QStringLiteral("MV_PEDIDOS"),
          {Del("IdComprobante", 0), Del("Empresa", 1), Del("Fecha", 2), Buscado("IdEmpresa", 3, &Busquedas::Empresa),
           Del("CONTACTO", 4), Buscado("IDEVENTO", 5, &Busquedas::Evento), Del("MEDIDAS_STAND", 57),
           Del("PRODUCCION", 56), Del("OBSERVACIONES", 6), Del("PRODUCTO", 55), Del("PRESUPUESTO_INICIAL", 7),
           Del("PRESUPUESTO_FECHA", 8), Del("PRESUPUESTO_FINAL", 9), Del("PRESUPUESTOF_FECHA", 10),
           Del("SEGUIMIENTO", 60), Del("ESTADO", 17)},
          {},
          false}}};
    // Only a slot's path decides whether its row is written.
    for (const Adjunto& a : kAdjuntos) {
        d.tablas.push_back(
            {QStringLiteral("MV_PEDIDOS_ARCH"),
             {Del("IdComprobante", 0), a.numero < 0 ? Fijo("NroArchivo", "") : Del("NroArchivo", a.numero),
              Del("Fecha", a.fecha), Del("Ruta", a.ruta, &RutaAdjunto), Fijo("TipoArchivo", a.tipo)},
             [ruta = a.ruta](const QStringList& campos) { return !Campo(campos, ruta).trimmed().isEmpty(); },
             false});
    }
    return d;
}

} // namespace

const Diseno& DisenoNotasPedido()
{
    static const Diseno d = Armar();
    return d;
}

} // namespace importacion
