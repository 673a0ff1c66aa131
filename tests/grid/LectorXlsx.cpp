/*
 * Reads back a spreadsheet workbook just far enough for the tests. Entrada finds one named entry
 * of the ZIP archive through its central directory and returns its bytes, either stored or
 * inflated. Leer takes the first worksheet, the shared strings and the styles from the same file.
 * It resolves each cell's style index into number format, font size and colour, fill and border,
 * and each value into text or number. Cells are keyed by references such as "B3", and the highest
 * row seen becomes filas; a missing sheet or broken XML leaves leida false with error set.
 */
#include "LectorXlsx.h"

#include <QFile>
#include <QVector>
#include <QXmlStreamReader>
#include <zlib.h>

namespace lectorxlsx {

namespace {

// Little-endian 16-bit read at p: bytes 0x34, 0x12 give 0x1234. The caller must keep p + 1 inside
// b.
quint32 U16(const QByteArray& b, qsizetype p)
{
    return static_cast<quint8>(b[p]) | static_cast<quint32>(static_cast<quint8>(b[p + 1])) << 8;
}

quint32 U32(const QByteArray& b, qsizetype p)
{
    // Two 16-bit halves, the one at p being the low half.
    return U16(b, p) | U16(b, p + 2) << 16;
}

QByteArray Inflar(const QByteArray& datos, quint32 tamano)
{
    // The output is sized to the uncompressed size the archive records, and inflation must end
    // exactly there.
    QByteArray salida(static_cast<qsizetype>(tamano), '\0');
    z_stream z{};
    // Negative window bits select raw deflate with no zlib header, the form in which ZIP entries
    // store their data.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.constData()));
    z.avail_in = static_cast<uInt>(datos.size());
    z.next_out = reinterpret_cast<Bytef*>(salida.data());
    z.avail_out = static_cast<uInt>(salida.size());
    // One Z_FINISH call inflates everything at once. Any result but the stream's end, such as a
    // short buffer or damaged data, gives an empty array.
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return r == Z_STREAM_END ? salida : QByteArray();
}

// Row number of a reference such as "AB12".
int FilaDe(const QString& ref)
{
    // Skips the column letters and reads the rest as a number: "AB12" gives 12, and a reference
    // with no digits gives 0.
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    return ref.mid(i).toInt();
}

// One cell format of the cellXfs list, already joined with its font, fill and border. A cell's s
// attribute indexes the list of these.
struct Estilo {
    QString formato;
    double tamano = 0;
    QString color;
    bool borde = false;
    QString relleno;
};

QVector<Estilo> LeerEstilos(const QByteArray& xml)
{
    // Number formats by id. An id with no numFmt element, such as a built-in one, looks up to an
    // empty text.
    QMap<int, QString> formatos;
    struct Letra {
        double tamano = 0;
        QString color;
    };
    QVector<Letra> letras;
    QVector<QString> rellenos;
    QVector<bool> bordes;
    QVector<Estilo> estilos;
    QXmlStreamReader x(xml);
    // Holds the last list element entered, so that sz, color and xf children are taken only inside
    // the list they belong to. xf elements under cellStyleXfs are not cell formats and are passed
    // over.
    QString seccion;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        const auto a = x.attributes();
        if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
            seccion = n.toString();
        else if (n == u"numFmt")
            formatos[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
        else if (n == u"font" && seccion == u"fonts")
            letras.append(Letra{});
        else if (n == u"sz" && seccion == u"fonts" && !letras.isEmpty())
            letras.last().tamano = a.value(QLatin1String("val")).toDouble();
        else if (n == u"color" && seccion == u"fonts" && !letras.isEmpty())
            letras.last().color = a.value(QLatin1String("rgb")).toString();
        else if (n == u"fill")
            rellenos.append(QString());
        else if (n == u"fgColor" && seccion == u"fills" && !rellenos.isEmpty())
            rellenos.last() = a.value(QLatin1String("rgb")).toString();
        else if (n == u"border")
            bordes.append(false);
        else if ((n == u"left" || n == u"right" || n == u"top" || n == u"bottom") && seccion == u"borders"
                 && !bordes.isEmpty() && a.hasAttribute(QLatin1String("style")))
            bordes.last() = true;
        else if (n == u"xf" && seccion == u"cellXfs") {
            // The font, fill and border indexes are each range checked; an index outside its list
            // leaves that part at its default.
            Estilo e;
            e.formato = formatos.value(a.value(QLatin1String("numFmtId")).toInt());
            const int f = a.value(QLatin1String("fontId")).toInt();
            if (f >= 0 && f < letras.size()) {
                e.tamano = letras[f].tamano;
                e.color = letras[f].color;
            }
            const int r = a.value(QLatin1String("fillId")).toInt();
            if (r >= 0 && r < rellenos.size())
                e.relleno = rellenos[r];
            const int b = a.value(QLatin1String("borderId")).toInt();
            e.borde = b >= 0 && b < bordes.size() && bordes[b];
            estilos.append(e);
        }
    }
    return estilos;
}

QVector<QString> LeerTextos(const QByteArray& xml)
{
    QVector<QString> textos;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        // Each si opens one shared string, and every t inside it, such as the runs of rich text,
        // is appended. The position of an si is therefore the number a cell of type s stores.
        if (x.isStartElement() && x.name() == u"si")
            textos.append(QString());
        else if (x.isStartElement() && x.name() == u"t" && !textos.isEmpty())
            textos.last() += x.readElementText();
    }
    return textos;
}

} // namespace

QByteArray Entrada(const QString& archivo, const QString& nombre)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    // The end record of the central directory: the last "PK\5\6".
    const qsizetype fin = b.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // The fixed end record is 22 bytes; a file too short to hold it gives nothing.
    if (fin < 0 || fin + 22 > b.size())
        return {};
    // The entry count sits at offset 10 of the end record, and the directory's start offset sits
    // at offset 16.
    const quint32 entradas = U16(b, fin + 10);
    qsizetype p = U32(b, fin + 16);
    // Each directory record is 46 fixed bytes followed by its name, extra field and comment, which
    // is why p advances by their sum.
    for (quint32 i = 0; i < entradas && p + 46 <= b.size(); ++i) {
        // A record without the directory signature ends the search with nothing found.
        if (U32(b, p) != 0x02014b50)
            return {};
        const quint32 metodo = U16(b, p + 10);
        const quint32 comprimido = U32(b, p + 20);
        const quint32 tamano = U32(b, p + 24);
        const quint32 largoNombre = U16(b, p + 28);
        const quint32 extra = U16(b, p + 30);
        const quint32 comentario = U16(b, p + 32);
        const qsizetype local = U32(b, p + 42);
        const QString este = QString::fromUtf8(b.mid(p + 46, largoNombre));
        p += 46 + largoNombre + extra + comentario;
        // Names are compared exactly, and the first entry that matches is the one read.
        if (este != nombre)
            continue;
        // The local header carries its own name and extra lengths, which can differ from the
        // directory's. The data start is therefore its 30 fixed bytes plus those two lengths.
        if (local + 30 > b.size() || U32(b, local) != 0x04034b50)
            return {};
        const qsizetype datos = local + 30 + U16(b, local + 26) + U16(b, local + 28);
        const QByteArray crudo = b.mid(datos, comprimido);
        // Method 0 is stored data and is returned as is. Method 8 is deflate, and any other method
        // gives an empty array.
        if (metodo == 0)
            return crudo;
        return metodo == 8 ? Inflar(crudo, tamano) : QByteArray();
    }
    return {};
}

Hoja Leer(const QString& archivo)
{
    Hoja h;
    // Only the first worksheet is read.
    const QByteArray hoja = Entrada(archivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (hoja.isEmpty()) {
        h.error = QStringLiteral("no sheet in ") + archivo;
        return h;
    }
    // Missing shared strings or styles give empty lists. Text cells then read as empty, and every
    // cell keeps its default look.
    const QVector<QString> textos = LeerTextos(Entrada(archivo, QStringLiteral("xl/sharedStrings.xml")));
    const QVector<Estilo> estilos = LeerEstilos(Entrada(archivo, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader x(hoja);
    QString ref, tipo;
    int estilo = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == u"col") {
            // A col element gives one width to columns min through max, capped at column 64.
            // anchos is keyed by column number from 1.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt() && c <= 64;
                 ++c)
                h.anchos[c] = a.value(QLatin1String("width")).toDouble();
        } else if (x.name() == u"c") {
            ref = a.value(QLatin1String("r")).toString();
            tipo = a.value(QLatin1String("t")).toString();
            estilo = a.value(QLatin1String("s")).toInt();
            // A cell is recorded even when no value follows, so a styled but empty cell still
            // appears in celdas and counts toward filas.
            Celda c;
            if (estilo >= 0 && estilo < estilos.size()) {
                const Estilo& e = estilos[estilo];
                c.formato = e.formato;
                c.tamanoLetra = e.tamano;
                c.colorLetra = e.color;
                c.borde = e.borde;
                c.relleno = e.relleno;
            }
            h.celdas[ref] = c;
            h.filas = std::max(h.filas, FilaDe(ref));
        } else if (x.name() == u"v" && !ref.isEmpty()) {
            const QString v = x.readElementText();
            Celda& c = h.celdas[ref];
            // A value belongs to the latest c element. Type s stores an index into the shared
            // strings, and an index out of range gives empty text.
            if (tipo == u"s") {
                const int i = v.toInt();
                c.tipo = Tipo::Texto;
                c.texto = i >= 0 && i < textos.size() ? textos[i] : QString();
            } else if (tipo == u"str" || tipo == u"inlineStr") {
                c.tipo = Tipo::Texto;
                c.texto = v;
            } else {
                // Any other type, or none, is a number. The raw text is kept beside the parsed
                // value so that tests can read either.
                c.tipo = Tipo::Numero;
                c.texto = v;
                c.numero = v.toDouble();
            }
        }
    }
    // On a parse error leida stays false and error takes the reader's message, while the cells
    // read so far stay in h.
    if (x.hasError()) {
        h.error = x.errorString();
        return h;
    }
    h.leida = true;
    return h;
}

} // namespace lectorxlsx
