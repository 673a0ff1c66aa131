/*
 * Reads and writes the query-mask file record by record. codificarMascara and decodificarMascara
 * build and split records at fixed offsets. leerMascaras scans the records from the first one and
 * passes each cleaned table field to a predicate, which buscarMascara and CamposMascara supply.
 * agregarMascara writes a record after the last whole one. CamposMascara turns the column field of
 * the record it takes into the comma list of a SELECT, with a separate path for the article
 * tables.
 */
#include "lookup/MascaraConsulta.h"

#include "lookup/Cp1252.h"
#include "lookup/Texto.h"
#include "platform/variant/VbError.h"

#include <QFile>
#include <QFileInfo>

namespace lookup {
namespace {

// Writes the text into its slot without changing the record's length. The ANSI bytes are cut to
// largo and padded with blanks, so replace swaps exactly largo bytes. For example, "ABC" in a
// 100-byte field gives 3 bytes and 97 blanks.
void ponerCampo(QByteArray& registro, int desde, int largo, const QString& texto)
{
    QByteArray bytes = aCp1252(texto).left(largo);
    bytes.append(QByteArray(largo - bytes.size(), ' '));
    registro.replace(desde, largo, bytes);
}

QString leerCampo(const QByteArray& registro, int desde, int largo)
{
    return deCp1252(registro.mid(desde, largo));
}

// The fields sit at fixed offsets: the table at 100, the columns at 200 and the where at 700. The
// CR LF pair takes bytes 1200 and 1201, which fills the 1202-byte record.
constexpr int kDesdeTabla = MascaraConsulta::kLargoNombre;
constexpr int kDesdeCampos = kDesdeTabla + MascaraConsulta::kLargoTabla;
constexpr int kDesdeWhere = kDesdeCampos + MascaraConsulta::kLargoCampos;
constexpr int kDesdeFin = kDesdeWhere + MascaraConsulta::kLargoWhere;

} // namespace

QByteArray codificarMascara(const MascaraConsulta& m)
{
    QByteArray r(MascaraConsulta::kLargoRegistro, ' ');
    ponerCampo(r, 0, MascaraConsulta::kLargoNombre, m.Nombre);
    ponerCampo(r, kDesdeTabla, MascaraConsulta::kLargoTabla, m.Tabla);
    ponerCampo(r, kDesdeCampos, MascaraConsulta::kLargoCampos, m.Campos);
    ponerCampo(r, kDesdeWhere, MascaraConsulta::kLargoWhere, m.Where);
    r[kDesdeFin] = '\r';
    r[kDesdeFin + 1] = '\n';
    return r;
}

MascaraConsulta decodificarMascara(const QByteArray& registro)
{
    QByteArray r = registro.left(MascaraConsulta::kLargoRegistro);
    // Padding to full length keeps every slot read below at its full width, even for a cut last
    // record.
    r.append(QByteArray(MascaraConsulta::kLargoRegistro - r.size(), '\0'));
    MascaraConsulta m;
    m.Nombre = leerCampo(r, 0, MascaraConsulta::kLargoNombre);
    m.Tabla = leerCampo(r, kDesdeTabla, MascaraConsulta::kLargoTabla);
    m.Campos = leerCampo(r, kDesdeCampos, MascaraConsulta::kLargoCampos);
    m.Where = leerCampo(r, kDesdeWhere, MascaraConsulta::kLargoWhere);
    return m;
}

bool existeArchivo(const QString& ruta)
{
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

std::optional<MascaraConsulta> leerMascaras(const QString& ruta, const std::function<bool(const QString&)>& acepta)
{
    if (!existeArchivo(ruta))
        return std::nullopt;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw vb::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta,
                          QStringLiteral("consultas.vmd"));
    while (!f.atEnd()) {
        const QByteArray registro = f.read(MascaraConsulta::kLargoRegistro);
        if (registro.isEmpty())
            break;
        MascaraConsulta m = decodificarMascara(registro);
        if (acepta(limpiarCampo(m.Tabla)))
            return m;
    }
    return std::nullopt;
}

std::optional<MascaraConsulta> buscarMascara(const QString& ruta, const QString& tabla)
{
    const QString buscada = vbTrim(tabla);
    return leerMascaras(ruta, [&](const QString& t) { return igual(t, buscada); });
}

void agregarMascara(const QString& ruta, const MascaraConsulta& m)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite))
        throw vb::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta,
                          QStringLiteral("consultas.vmd"));
    // Record number (length / 1202) + 1: a cut last record is overwritten.
    const qint64 n = f.size() / MascaraConsulta::kLargoRegistro;
    // For example, a 2500-byte file gives n = 2, so the record starts at byte 2404 and overwrites
    // the file's last 96 bytes.
    f.seek(n * MascaraConsulta::kLargoRegistro);
    f.write(codificarMascara(m));
}

// For example, "|DESCRIPCION|IDARTICULO|" becomes ",DESCRIPCION,IDARTICULO," and then
// "DESCRIPCION,IDARTICULO". The trim also removes the blank padding of a stored field, which
// leaves the trailing comma where the chop can reach it.
QString listaDeColumnas(const QString& campos, const QString& separador)
{
    QString c = campos;
    c.replace(QLatin1Char('|'), separador);
    c = vbTrim(c);
    if (c.startsWith(QLatin1Char(',')))
        c.remove(0, 1);
    if (c.endsWith(QLatin1Char(',')))
        c.chop(1);
    return c;
}

void CrearMascarasConsultas(const QString& ruta)
{
    struct Defecto {
        const char* nombre;
        const char* tabla;
        const char* campos;
    };
    static const Defecto kDefectos[] = {
        {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
        {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
        {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
        {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    };
    // Each record is appended through its own open of the file, after whatever the file already
    // holds. The Where field is left empty.
    for (const Defecto& d : kDefectos) {
        MascaraConsulta m;
        m.Nombre = vbTrim(QString::fromLatin1(d.nombre));
        m.Tabla = QString::fromLatin1(d.tabla);
        m.Campos = vbTrim(QString::fromLatin1(d.campos));
        agregarMascara(ruta, m);
    }
}

void CamposMascara(const QString& ruta, const QString& Tabla, QString& Campos, QString& Primero, bool mostrarStock)
{
    // Primero is cleared at once, so it stays empty when no record is taken. In that case Campos
    // keeps the value passed in and becomes "*" only if that value is blank.
    Primero.clear();
    const QString buscada = vbTrim(Tabla);
    const bool esStk = igual(Tabla, QStringLiteral("STK_MA_ARTICULOS"));
    bool agregaStock = false;
    // For STK_MA_ARTICULOS the scan also takes the V_MA_ARTICULOS record, whichever of the two
    // comes first. Only taking the V_MA_ARTICULOS record sets agregaStock.
    const auto registro = leerMascaras(ruta, [&](const QString& t) {
        if (igual(t, buscada))
            return true;
        if (igual(t, QStringLiteral("V_MA_ARTICULOS")) && esStk) {
            agregaStock = true;
            return true;
        }
        return false;
    });
    if (registro) {
        QString c;
        const bool esVista = igual(Tabla, QStringLiteral("V_MA_ARTICULOS"));
        if (esStk || esVista) {
            // The trailing "|" is cut before the list is built. Left in, it would become a
            // trailing prefixed separator that ends in ".", which the comma chop cannot remove.
            // For example, "|DESCRIPCION|IDARTICULO|" for STK_MA_ARTICULOS gives
            // "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO".
            c = vbRTrim(registro->Campos);
            if (c.endsWith(QLatin1Char('|')))
                c.chop(1);
            c = listaDeColumnas(c, esStk ? QStringLiteral(",STK_MA_ARTICULOS.") : QStringLiteral(",V_MA_ARTICULOS."));
        } else {
            c = listaDeColumnas(registro->Campos);
        }
        Campos = c;
        const qsizetype coma = c.indexOf(QLatin1Char(','));
        if (coma < 0)
            throw vb::VbError(vb::err::InvalidProcedureCall,
                              QStringLiteral("Llamada a procedimiento o argumento no válido"),
                              QStringLiteral("CamposMascara"));
        // Primero is taken before the stock columns are appended, so it comes from the record's
        // list.
        Primero = c.left(coma);
        if (agregaStock)
            Campos += mostrarStock ? QStringLiteral(",Deposito,Stock,PuntoPedido") : QStringLiteral(",Deposito");
    }
    if (vbTrim(Campos).isEmpty())
        Campos = QStringLiteral("*");
}

} // namespace lookup
