/*
 * Copies a flex grid into an xlsx workbook with libxlsxwriter and opens it. EscribirLibroExcel
 * takes the layout from HojaDeGrilla, sets each column's width and writes the header row. It then
 * writes each data row, giving each cell a date, number or text type by the readers that
 * ClasificarCelda also uses. ExportarExcel asks for the path and completes its extension, then
 * writes the file, reports a failure or opens the workbook, and can preview the same layout.
 */
#include "grid/ModExportarExcel.h"

#include "grid/VistaPreviaHoja.h"

#include "platform/ui/App.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "toolkit/Equipo.h"
#include "toolkit/Globales.h"
#include "toolkit/Progreso.h"

#include <QDateTime>
#include <QRegularExpression>
#include <memory>
#include <vector>
#include <xlsxwriter.h>

namespace {

// A grid width in twips divided by this gives a sheet width in character units: 900 twips gives
// 10.
constexpr double kTwipsPorUnidad = 90.0; // twips per character unit of a sheet column
// The number of columns an xlsx sheet holds; plan columns beyond it are not written.
constexpr int kMaxColumnasHoja = 16384;

// Lets the unique_ptr close the workbook on every early return; the success path releases it and
// closes it itself to read the result.
struct CerrarLibro {
    void operator()(lxw_workbook* libro) const { workbook_close(libro); }
};
using Libro = std::unique_ptr<lxw_workbook, CerrarLibro>;

bool LeerFecha(const QString& texto, lxw_datetime& fecha)
{
    // Captures 1 to 3 are day, month and four-digit year; 4 to 6 are an optional hour and minutes
    // with optional seconds.
    static const QRegularExpression patron(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch())
        return false;
    // QDate takes year, month, day, hence captures 3, 2, 1; an impossible day or month gives an
    // invalid date and the text is refused.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime t = m.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // A year before 1900 is refused, so that cell is written as text.
    if (!d.isValid() || !t.isValid() || d.year() < 1900)
        return false;
    fecha = lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), static_cast<double>(t.second())};
    return true;
}

bool LeerNumero(const QString& texto, double& numero)
{
    // An optional sign, digits, then an optional fraction after a point or a comma; thousands
    // separators or exponents fail the match, so "1.234,5" stays text.
    static const QRegularExpression patron(QStringLiteral("^[-+]?(\\d+)(?:[.,](\\d+))?$"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch())
        return false;
    const QString entera = m.captured(1);
    // Codes keep their leading zeros, and figures beyond a double's 15 digits
    // stay texts rather than lose their last digits.
    if ((entera.size() > 1 && entera.startsWith(QLatin1Char('0'))) || entera.size() + m.captured(2).size() > 15)
        return false;
    QString normal = texto;
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    numero = normal.toDouble(&ok);
    return ok;
}

} // namespace

namespace grid {

// Tests in the same order as the writing loop (empty, date, number, text), so the result tells how
// EscribirLibroExcel will write the text.
TipoCelda ClasificarCelda(const QString& texto)
{
    if (texto.isEmpty())
        return TipoCelda::Vacia;
    lxw_datetime f{};
    if (LeerFecha(texto, f))
        return TipoCelda::Fecha;
    double n = 0;
    if (LeerNumero(texto, n))
        return TipoCelda::Numero;
    return TipoCelda::Texto;
}

bool EscribirLibroExcel(const ui::FlexGrid& g, const QString& ruta)
{
    const QByteArray archivo = ruta.toUtf8();
    // A null workbook means it could not be created; nothing else is done.
    Libro libro(workbook_new(archivo.constData()));
    if (!libro)
        return false;
    // A null name gives the sheet its default name.
    lxw_worksheet* hoja = workbook_add_worksheet(libro.get(), nullptr);
    lxw_format* comun = workbook_add_format(libro.get());
    format_set_font_size(comun, 8);
    lxw_format* fecha = workbook_add_format(libro.get());
    format_set_font_size(fecha, 8);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format* fechaHora = workbook_add_format(libro.get());
    format_set_font_size(fechaHora, 8);
    format_set_num_format(fechaHora, "dd/mm/yyyy hh:mm:ss");
    lxw_format* encabezado = workbook_add_format(libro.get());
    format_set_font_size(encabezado, 8);
    format_set_border(encabezado, LXW_BORDER_THIN);
    format_set_bg_color(encabezado, 0xC0C0C0);   // colour index 15
    format_set_font_color(encabezado, 0x0000FF); // blue

    // The same plan is rebuilt for the preview, so sheet and preview show the same columns and
    // texts.
    const HojaImpresa plan = HojaDeGrilla(g);
    const int n = static_cast<int>(std::min<std::size_t>(plan.anchos.size(), kMaxColumnasHoja));
    // Columns from n to the last one get the default width and the size 8 format, so cells right
    // of the exported ones use the same font.
    worksheet_set_column(hoja, static_cast<lxw_col_t>(n), kMaxColumnasHoja - 1, LXW_DEF_COL_WIDTH, comun);
    for (int k = 0; k < n; ++k) {
        const auto col = static_cast<lxw_col_t>(k);
        worksheet_set_column(hoja, col, col, plan.anchos[static_cast<std::size_t>(k)] / kTwipsPorUnidad, comun);
        worksheet_write_string(hoja, 0, col, plan.encabezados[k].toUtf8().constData(), encabezado);
    }

    toolkit::Progreso& progreso = gProgreso();
    progreso.AbrirProgreso(QStringLiteral("Exportando a Excel"), 0);
    // Plan row r goes to sheet row r + 1, under the header in row 0.
    for (std::size_t r = 0; r < plan.filas.size(); ++r) {
        // Runs pending UI events once per row, so the window and the progress display keep
        // updating during a long export.
        ui::DoEvents();
        QString ultimo;
        for (int k = 0; k < n; ++k) {
            const QString& texto = plan.filas[r][k];
            const auto fila = static_cast<lxw_row_t>(r + 1);
            const auto col = static_cast<lxw_col_t>(k);
            lxw_datetime f{};
            double numero = 0;
            // An empty text leaves its cell blank and does not change the text reported as last.
            if (texto.isEmpty())
                continue;
            // A date is tried before a number. A midnight time (00:00:00) gets the plain date
            // format; any non-zero hour, minute or second gets the date-and-time format.
            if (LeerFecha(texto, f))
                worksheet_write_datetime(hoja, fila, col, &f, (f.hour || f.min || f.sec > 0) ? fechaHora : fecha);
            else if (LeerNumero(texto, numero))
                worksheet_write_number(hoja, fila, col, numero, comun);
            else
                worksheet_write_string(hoja, fila, col, texto.toUtf8().constData(), comun);
            ultimo = texto;
        }
        // Shows the row's last non-empty text; a wholly empty row shows an empty one.
        progreso.ActualizarProgreso(0, QStringLiteral("Exportando a Excel"), QStringLiteral("Espere Por Favor"),
                                    ultimo);
    }
    progreso.CerrarProgreso();
    // Released first, so that the deleter does not close the workbook a second time; the close
    // result says whether the file was written.
    return workbook_close(libro.release()) == LXW_NO_ERROR;
}

} // namespace grid

void ExportarExcel(const ui::FlexGrid& grid, bool& preview)
{
    QString ruta
        = ui::SaveFileDialog(QStringLiteral("Exportar a Excel"), QStringLiteral("Libro de Excel (*.xlsx)|*.xlsx"), {},
                             QStringLiteral("Planilla.xlsx"), 1, true);
    if (ruta.isEmpty())
        return;
    // The case-insensitive test keeps a typed ".XLSX"; any other ending gets ".xlsx" added.
    if (!ruta.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".xlsx");
    // On failure the message names the path, and nothing is opened or previewed.
    if (!grid::EscribirLibroExcel(grid, ruta)) {
        ui::MsgBox(QStringLiteral("No se pudo grabar el libro ") + ruta, ui::vbOKOnly | ui::vbCritical,
                   QStringLiteral("Aviso al operador"));
        return;
    }
    // The workbook is left for the user in its program (who is told when no
    // program opens it), then the sheet is shown as it prints.
    gEquipo().AbrirDocumento(nullptr, QStringLiteral("Open"), ruta);
    if (preview)
        grid::VistaPreviaHoja(grid::HojaDeGrilla(grid));
}
