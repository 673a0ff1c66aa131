/*
 * Reads and rewrites the column-widths file as a list of table and widths pairs. leerLineas turns
 * every non-empty line into a Linea through campo; cargarAnchos applies the matching lines to the
 * caller's widths; grabarAnchos writes the other lines and the new one to a work file and then
 * puts it in place of the old file. Text passes through the single-byte code page both ways.
 * leerLineas reports an unreadable file as VbError 75: cargarAnchos swallows it, while
 * grabarAnchos deletes its work copy and rethrows.
 */
#include "lookup/AnchosColumnas.h"

#include "lookup/Cp1252.h"
#include "lookup/Texto.h"
#include "platform/variant/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lookup {
namespace {

// One parsed line. The widths text is kept as read, so grabarAnchos writes the lines of other
// tables back unchanged.
struct Linea {
    QString tabla;
    QString anchos;
};

// One field of a line in the quoted write form: "text" or a bare value.
QString campo(const QString& linea, int& pos)
{
    // Leading spaces are skipped before deciding whether the field is quoted.
    while (pos < linea.size() && linea.at(pos) == QLatin1Char(' '))
        ++pos;
    QString valor;
    // A quoted field runs to the next quote, or to the line end when no quote closes it. pos then
    // moves past the following comma. For example, "VT_X","10|20|" read from pos 0 gives VT_X and
    // leaves pos at 7.
    if (pos < linea.size() && linea.at(pos) == QLatin1Char('"')) {
        const qsizetype cierre = linea.indexOf(QLatin1Char('"'), pos + 1);
        const qsizetype fin = cierre < 0 ? linea.size() : cierre;
        valor = linea.mid(pos + 1, fin - pos - 1);
        pos = static_cast<int>(fin + 1);
        const qsizetype coma = linea.indexOf(QLatin1Char(','), pos);
        pos = coma < 0 ? static_cast<int>(linea.size()) : static_cast<int>(coma + 1);
    } else {
        // A bare field is trimmed and ends at the next comma. pos may then pass the end of the
        // line, and later fields come back empty.
        const qsizetype coma = linea.indexOf(QLatin1Char(','), pos);
        const qsizetype fin = coma < 0 ? linea.size() : coma;
        valor = vbTrim(linea.mid(pos, fin - pos));
        pos = static_cast<int>(fin + 1);
    }
    return valor;
}

std::vector<Linea> leerLineas(const QString& ruta)
{
    std::vector<Linea> lineas;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw vb::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta);
    while (!f.atEnd()) {
        QString linea = deCp1252(f.readLine());
        // CR and LF are both stripped, so either line ending parses alike. Blank lines are
        // dropped, which means grabarAnchos never writes them back.
        while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        if (linea.isEmpty())
            continue;
        int pos = 0;
        Linea l;
        l.tabla = campo(linea, pos);
        l.anchos = campo(linea, pos);
        lineas.push_back(l);
    }
    return lineas;
}

// The cast to float limits the digits: 1440 gives "1440" and 900.5 gives "900.5".
QString numeroComoTexto(double w)
{
    // Single-precision text form: whole widths need no decimal sign.
    return QString::number(static_cast<float>(w), 'g', 7);
}

} // namespace

QString tablaDeAnchos(const QString& tablaConsulta)
{
    if (igual(tablaConsulta, QStringLiteral("Stk_ma_articulos")))
        return QStringLiteral("VT_MA_ARTICULOS");
    return tablaConsulta;
}

void cargarAnchos(const QString& rutaArchivo, const QString& tabla, std::vector<double>& anchos)
{
    // When the file is absent or cannot be read, the caller's widths stay untouched.
    if (!QFileInfo(rutaArchivo).isFile())
        return;
    std::vector<Linea> lineas;
    try {
        lineas = leerLineas(rutaArchivo);
    } catch (const vb::VbError&) {
        return;
    }
    // Every line of the table is applied in turn, so a later line overwrites the entries of an
    // earlier one.
    for (const Linea& l : lineas) {
        if (!igual(l.tabla, tabla))
            continue;
        QString resto = l.anchos;
        // Each entry must end in "|". With three columns, "1440|900|" sets the first two and then
        // returns, which also skips any later matching lines.
        for (double& ancho : anchos) {
            const qsizetype barra = resto.indexOf(QLatin1Char('|'));
            if (barra < 0)
                return; // fewer entries than columns: the reading ends here
            bool ok = false;
            // A comma is read as the decimal sign, so "12,5" gives 12.5.
            const double w = vbTrim(resto.left(barra)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                return;
            ancho = w;
            resto = resto.mid(barra + 1);
        }
    }
}

void grabarAnchos(const QString& rutaArchivo, const QString& tabla, const std::vector<double>& anchos)
{
    // The work file sits in the target's folder, so the final rename stays within one directory.
    const QString rutaAux = QFileInfo(rutaArchivo).dir().filePath(QStringLiteral("CONSULTASLEN.AUX"));
    try {
        std::vector<Linea> lineas;
        if (QFileInfo(rutaArchivo).isFile())
            lineas = leerLineas(rutaArchivo);
        QFile aux(rutaAux);
        if (!aux.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + rutaAux);
        auto escribir = [&aux](const QString& t, const QString& a) {
            aux.write(aCp1252(QLatin1Char('"') + t + QStringLiteral("\",\"") + a + QStringLiteral("\"\r\n")));
        };
        for (const Linea& l : lineas) {
            if (!igual(l.tabla, tabla))
                escribir(l.tabla, l.anchos);
        }
        // Every width is followed by a bar, the last one included: {1440, 900.5} gives
        // "1440|900.5|".
        QString texto;
        for (double w : anchos)
            texto += numeroComoTexto(w) + QLatin1Char('|');
        escribir(tabla, texto);
        aux.close();
        // The old file is removed first, because QFile::rename fails when the target name already
        // exists.
        if (QFileInfo::exists(rutaArchivo) && !QFile::remove(rutaArchivo))
            throw vb::VbError(75, QStringLiteral("No se puede reemplazar ") + rutaArchivo);
        if (!QFile::rename(rutaAux, rutaArchivo))
            throw vb::VbError(75, QStringLiteral("No se puede renombrar ") + rutaAux);
    } catch (...) {
        QFile::remove(rutaAux);
        throw;
    }
}

} // namespace lookup
