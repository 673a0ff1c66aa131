// The spreadsheet export read back from the workbook it writes: which grid
// columns and rows reach the sheet, where, with what kind of value, and the
// header's look; the save dialog and the opening of the workbook.

#include "BaseGrid.h"
#include "LectorXlsx.h"

#include "grid/ModExportarExcel.h"
#include "grid/VistaPreviaHoja.h"
#include "grid/VmDbGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Launch.h"
#include "platform/ui/Toolbar.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <memory>

namespace {

using lectorxlsx::Tipo;

// A grid of the given texts; row 0 is the header. widths in twips.
std::unique_ptr<ui::FlexGrid> Grilla(const std::vector<QStringList>& filas, const std::vector<int>& anchos)
{
    // The grid has no parent, so the unique_ptr alone owns it.
    auto g = std::make_unique<ui::FlexGrid>(nullptr);
    g->setCols(static_cast<int>(anchos.size()));
    g->setRows(static_cast<int>(filas.size()));
    // With no fixed columns, every column given, column 0 included, is an ordinary grid column.
    g->setFixedCols(0);
    for (int c = 0; c < static_cast<int>(anchos.size()); ++c)
        g->setColWidth(c, anchos[static_cast<std::size_t>(c)]);
    // A row shorter than the widths leaves its remaining cells unset. Texts are set exactly as
    // given, spaces included.
    for (int r = 0; r < static_cast<int>(filas.size()); ++r)
        for (int c = 0; c < filas[static_cast<std::size_t>(r)].size(); ++c)
            g->setTextMatrix(r, c, filas[static_cast<std::size_t>(r)][c]);
    return g;
}

// Runs ExportarExcel directly on a grid and reads the workbook back. The save dialog is answered
// by a script, and the launch recorder catches the opening of the file.
class Exportar : public ::testing::Test {
protected:
    // Runs the export with the save dialog answered by ruta; the workbook is
    // "opened" by the recorder.
    lectorxlsx::Hoja exportar(const ui::FlexGrid& g, const QString& nombre = QStringLiteral("libro.xlsx"))
    {
        // Every workbook goes into the fixture's temporary folder, and nombre may lack the
        // extension.
        ruta = carpeta.path() + QLatin1Char('/') + nombre;
        ui::DialogScript script;
        // The path answers the next file dialog shown, which is the save dialog.
        script.path(ruta);
        bool vista = false;
        ExportarExcel(g, vista);
        // The first dialog shown is the save dialog. at() throws when none was shown, so a missing
        // dialog fails the test.
        dialogo = script.shown().at(0);
        // The extension is added here so that the file read is the one written; the header-only
        // test checks ruta after this step.
        if (!ruta.endsWith(QStringLiteral(".xlsx")))
            ruta += QStringLiteral(".xlsx");
        return lectorxlsx::Leer(ruta);
    }

    ui::DialogScript sinPersonas; // a dialog no test expects fails instead of waiting
    testsupport::TempFolder carpeta;
    // Records each file the code asks to open instead of opening it, across all the exports of one
    // test.
    ui::LaunchRecorder lanzador;
    // The save dialog of the latest exportar call, kept so its kind and overwrite flag can be
    // checked.
    ui::ShownDialog dialogo;
    QString ruta;
};

TEST_F(Exportar, VisibleColumnsInGridOrderTrimmedRowsAndTheKindOfEachValue)
{
    // Column widths: 0 (hidden), 50 (left out), 51, 1500, 900, 1800.
    const auto g = Grilla(
        {
            {"oculta", "angosta", " Código ", "Importe", "Alta", "Nombre"},
            {"x", "y", "007", " 1234.5 ", "05/01/2026", "  Ana  "},
            {"x", "y", "12", "-3,25", "31/12/2025 14:30:00", "D'Angelo"},
            {"x", "y", "", "1234567890123456789", "31/02/2026", "=1+1"},
        },
        {0, 50, 51, 1500, 900, 1800});
    // The widths decide which columns are exported: 0 is hidden and 50 is left out, but 51 is
    // kept. Grid columns 2 to 5 therefore become sheet columns A to D.
    const lectorxlsx::Hoja h = exportar(*g);
    ASSERT_TRUE(h.leida) << h.error.toStdString();
    EXPECT_EQ(dialogo.kind, ui::DialogKind::SaveFile);
    EXPECT_TRUE(dialogo.confirmOverwrite) << "an existing workbook is replaced only when the user says so";
    EXPECT_EQ(lanzador.opened, QStringList{ruta}) << "the workbook is opened with its program";

    // The header texts as they stand, from sheet column A with no gaps.
    EXPECT_EQ(h.celda("A1")->texto, " Código ");
    EXPECT_EQ(h.celda("B1")->texto, "Importe");
    EXPECT_EQ(h.celda("C1")->texto, "Alta");
    EXPECT_EQ(h.celda("D1")->texto, "Nombre");
    EXPECT_EQ(h.celda("E1"), nullptr);
    // The header plus three rows. Row 4 counts although A4 stays empty, because its other cells
    // are written.
    EXPECT_EQ(h.filas, 4);

    struct Caso {
        const char* ref;
        Tipo tipo;
        const char* texto;
        double numero;
        const char* formato;
    };
    // formato is the cell's number format code. An empty one means the cell carries no custom
    // format.
    const Caso casos[] = {
        {"A2", Tipo::Texto, "007", 0, ""}, // a code keeps its zeros
        {"A3", Tipo::Numero, "12", 12, ""},
        {"B2", Tipo::Numero, "1234.5", 1234.5, ""},         // trimmed, then a number
        {"B3", Tipo::Numero, "-3.25", -3.25, ""},           // decimal comma
        {"B4", Tipo::Texto, "1234567890123456789", 0, ""},  // beyond a double's digits
        {"C2", Tipo::Numero, "46027", 46027, "dd/mm/yyyy"}, // 5 January 2026
        {"C4", Tipo::Texto, "31/02/2026", 0, ""},           // not a date
        {"D2", Tipo::Texto, "Ana", 0, ""},
        {"D3", Tipo::Texto, "D'Angelo", 0, ""},
        {"D4", Tipo::Texto, "=1+1", 0, ""}, // never a formula
    };
    // Every case checks kind and format. A number is then compared by value and a text by its
    // string.
    for (const Caso& c : casos) {
        const lectorxlsx::Celda* celda = h.celda(QString::fromLatin1(c.ref));
        ASSERT_NE(celda, nullptr) << c.ref;
        EXPECT_EQ(celda->tipo, c.tipo) << c.ref;
        EXPECT_EQ(celda->formato, QString::fromLatin1(c.formato)) << c.ref;
        if (c.tipo == Tipo::Numero)
            EXPECT_DOUBLE_EQ(celda->numero, c.numero) << c.ref;
        else
            EXPECT_EQ(celda->texto, QString::fromUtf8(c.texto)) << c.ref;
    }
    // An empty grid cell is not written at all, so the reader has no reference for it.
    EXPECT_EQ(h.celda("A4"), nullptr) << "an empty grid cell leaves the sheet cell empty";
    const lectorxlsx::Celda* hora = h.celda("C3");
    ASSERT_NE(hora, nullptr);
    // The serial counts days plus the fraction of the day. 31 December 2025 is 46022, five days
    // before 46027, and 14:30 adds 14.5 / 24, about 0.604.
    EXPECT_NEAR(hora->numero, 46022 + 14.5 / 24, 1e-9);
    EXPECT_EQ(hora->formato, "dd/mm/yyyy hh:mm:ss");
}

TEST_F(Exportar, HeaderLookAndColumnWidthsFromTheGrid)
{
    const auto g = Grilla({{"Uno", "Dos"}, {"a", "b"}}, {900, 1800});
    const lectorxlsx::Hoja h = exportar(*g);
    ASSERT_TRUE(h.leida) << h.error.toStdString();
    const lectorxlsx::Celda& uno = *h.celda("A1");
    // Header and data cells share font size 8, but only the header has a border.
    EXPECT_DOUBLE_EQ(uno.tamanoLetra, 8);
    EXPECT_TRUE(uno.borde);
    // Colours are read as ARGB texts from the style part.
    EXPECT_EQ(uno.relleno, "FFC0C0C0");    // colour index 15
    EXPECT_EQ(uno.colorLetra, "FF0000FF"); // blue
    EXPECT_DOUBLE_EQ(h.celda("B2")->tamanoLetra, 8);
    EXPECT_FALSE(h.celda("B2")->borde);
    // 900 and 1800 twips are 10 and 20 characters (the file adds the
    // program's small padding to each).
    EXPECT_NEAR(h.anchos.value(1), 10, 1);
    EXPECT_NEAR(h.anchos.value(2), 20, 1);
}

TEST_F(Exportar, OnlyAHeaderOrNoVisibleColumnStillGivesAWorkbook)
{
    const auto soloEncabezado = Grilla({{"Uno", "Dos"}}, {900, 900});
    // The name has no extension; both the written file and ruta end in .xlsx after exportar.
    lectorxlsx::Hoja h = exportar(*soloEncabezado, QStringLiteral("encabezado"));
    ASSERT_TRUE(h.leida) << h.error.toStdString();
    EXPECT_TRUE(ruta.endsWith("encabezado.xlsx")) << "the extension is added";
    // A header alone makes a one-row sheet.
    EXPECT_EQ(h.filas, 1);
    EXPECT_EQ(h.celda("B1")->texto, "Dos");

    // Widths 50 and 0 drop both columns, so nothing reaches the sheet, yet a workbook is still
    // written, read and opened.
    const auto angostas = Grilla({{"Uno", "Dos"}, {"a", "b"}}, {50, 0});
    h = exportar(*angostas, QStringLiteral("vacio.xlsx"));
    ASSERT_TRUE(h.leida) << h.error.toStdString();
    EXPECT_TRUE(h.celdas.isEmpty());
    // The recorder holds both exports of this test, the header-only one and this one.
    EXPECT_EQ(lanzador.opened.size(), 2);
}

TEST_F(Exportar, CancellingTheSaveDialogWritesAndOpensNothing)
{
    const auto g = Grilla({{"Uno"}, {"a"}}, {900});
    ui::DialogScript script;
    // An empty path answers the save dialog as cancelled.
    script.path(QString());
    bool vista = true;
    ExportarExcel(*g, vista);
    EXPECT_TRUE(lanzador.opened.isEmpty());
    // The folder holds no file, so nothing was written.
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Exportar, AWorkbookThatCannotBeWrittenIsReported)
{
    const auto g = Grilla({{"Uno"}, {"a"}}, {900});
    ui::DialogScript script;
    // The folders in this path do not exist, so writing fails, and vbOK answers the message that
    // follows.
    script.path(carpeta.path() + QStringLiteral("/no/existe/libro.xlsx")).answer(ui::vbOK);
    bool vista = true;
    ExportarExcel(*g, vista);
    // Two dialogs are shown: the save dialog, then the message with the full path.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].prompt, "No se pudo grabar el libro " + carpeta.path() + "/no/existe/libro.xlsx");
    EXPECT_TRUE(lanzador.opened.isEmpty());
}

TEST_F(Exportar, TheWorkbookOpensInLibreOffice)
{
    // findExecutable searches the PATH; without soffice the test is skipped.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const auto g = Grilla({{"Nombre", "Importe"}, {"Ana", "1234.5"}, {"Luis", "05/01/2026"}}, {900, 900});
    ASSERT_TRUE(exportar(*g).leida);
    QProcess p;
    p.setWorkingDirectory(carpeta.path());
    // LibreOffice converts the workbook to CSV without a window into the same folder and names the
    // result after the workbook, so libro.xlsx gives libro.csv.
    p.start(soffice,
            {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv"),
             QStringLiteral("--outdir"), carpeta.path(), ruta});
    ASSERT_TRUE(p.waitForFinished(-1)); // however long it takes; ctest's own timeout bounds a hang
    QFile csv(carpeta.path() + QStringLiteral("/libro.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(csv.readAll());
    // Only the header and the first data row are checked here, not the date row.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Nombre,Importe"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ana,1234.5"))) << texto.toStdString();
}

// The toolbar's button exports the page shown: the row numbers and the
// statement's columns, not the hidden key column; dates as dates.
class ExportarPagina : public BaseGrid { };

TEST_F(ExportarPagina, TheExcelButtonExportsThePageOnScreenAndShowsItsPrintPreview)
{
    // Three rows at two per page, so page 2 holds row 3 alone.
    filas(3);
    testsupport::TempFolder carpeta;
    ui::LaunchRecorder lanzador;
    QWidget anfitrion;
    // The host widget is the grid's parent and deletes it.
    auto* g = new VmDbGrid(&anfitrion);
    g->setPageSize(2);
    g->setSQL(QStringLiteral("SELECT CODIGO, ALTA, IMPORTE FROM MA_X"));
    g->LoadVmDBGrid();
    // The host is shown before any click reaches the grid's buttons.
    anfitrion.show();
    testsupport::click(*g->cmdSiguiente);
    ASSERT_EQ(g->PaginaActual(), 2);
    const QString ruta = carpeta.path() + QStringLiteral("/pagina.xlsx");
    int paginas = 0;
    QString titulo;
    ui::DialogScript script;
    // path answers the save dialog, and the window hook then runs on the preview that comes after
    // it.
    script.path(ruta).window([&](QWidget& w) {
        auto* vista = dynamic_cast<QPrintPreviewDialog*>(&w);
        ASSERT_NE(vista, nullptr) << "the preview is Qt's print preview";
        titulo = vista->windowTitle();
        auto* hojas = vista->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(hojas, nullptr);
        // updatePreview lays out the pages before pageCount is read.
        hojas->updatePreview();
        paginas = hojas->pageCount();
    });
    QWidget* boton = g->Toolbar1->widgetForAction(g->Toolbar1->Button(QStringLiteral("Excel")).action());
    ASSERT_NE(boton, nullptr);
    testsupport::click(*boton);
    // pending() at 0 means both scripted steps were used.
    EXPECT_EQ(script.pending(), 0u) << "the save dialog and the preview were both shown";
    EXPECT_EQ(titulo, "Vista Preliminar");
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(lanzador.opened, QStringList{ruta});

    const lectorxlsx::Hoja h = lectorxlsx::Leer(ruta);
    ASSERT_TRUE(h.leida) << h.error.toStdString();
    // The header plus the single row of page 2.
    EXPECT_EQ(h.filas, 2);
    EXPECT_EQ(h.celda("A1")->texto, "2") << "the row-number column, its header the page's offset";
    EXPECT_EQ(h.celda("B1")->texto, "CODIGO");
    EXPECT_EQ(h.celda("C1")->texto, "ALTA");
    EXPECT_EQ(h.celda("D1")->texto, "IMPORTE");
    EXPECT_EQ(h.celda("E1"), nullptr) << "the key column is hidden, so not exported";
    // The row's number is its place across all pages: 3. Its IMPORTE is 3 × 1.5 = 4.5.
    EXPECT_DOUBLE_EQ(h.celda("A2")->numero, 3);
    EXPECT_EQ(h.celda("B2")->texto, "C003");
    EXPECT_EQ(h.celda("C2")->formato, "dd/mm/yyyy");
    EXPECT_DOUBLE_EQ(h.celda("C2")->numero, 46025); // 3 January 2026
    EXPECT_DOUBLE_EQ(h.celda("D2")->numero, 4.5);
}

// A sheet over a view of a join, its keys stored out of order: the pages
// walked hold each row of a plain SELECT of the statement once, and the
// export of a page holds that page's rows.
TEST_F(ExportarPagina, TheExportOfAPageOfAViewHoldsThatPagesRows)
{
    // The keys go in out of order. 12 rows at five per page make three pages of 5, 5 and 2 rows.
    for (int k : {5, 1, 4, 2, 3, 6, 11, 7, 12, 8, 10, 9})
        ejecutar(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (%1, 'C%2', 'N%1')")
                     .arg(k)
                     .arg(k, 3, 10, QLatin1Char('0')));
    ejecutar(QStringLiteral("UPDATE MA_X SET NOMBRE = 'Primero' WHERE ID = 1"));
    // The view joins MA_X to itself on its key, so each row of MA_X appears once in it.
    ejecutar(QStringLiteral("CREATE VIEW VT_X AS SELECT X.ID, X.CODIGO, Y.NOMBRE FROM MA_X X "
                            "LEFT OUTER JOIN MA_X Y ON Y.ID = X.ID"));
    testsupport::TempFolder carpeta;
    ui::LaunchRecorder lanzador;
    QWidget anfitrion;
    auto* g = new VmDbGrid(&anfitrion);
    g->setPageSize(5);
    g->setSQL(QStringLiteral("SELECT CODIGO, NOMBRE FROM VT_X"));
    g->LoadVmDBGrid();
    anfitrion.show();
    ASSERT_EQ(g->UltimaPagina(), 3);
    const auto codigos = [&] {
        QStringList r;
        for (int f = 1; f < g->MsFlexGrid1->Rows(); ++f)
            r << g->MsFlexGrid1->TextMatrix(f, 1);
        return r;
    };
    std::vector<QStringList> paginas{codigos()};
    for (int p = 2; p <= 3; ++p) {
        testsupport::click(*g->cmdSiguiente);
        paginas.push_back(codigos());
    }
    QStringList vistas = paginas[0] + paginas[1] + paginas[2];
    QStringList esperadas;
    for (auto rs = base.connection()->Execute(QStringLiteral("SELECT CODIGO, NOMBRE FROM VT_X")); !rs->EOF_();
         rs->MoveNext())
        esperadas << rs->fields().Item(0).Value().stringValue();
    // Both lists are sorted before comparing. The order across pages is not checked, only that the
    // pages together hold each row of the view once, with none missing and none repeated.
    std::sort(vistas.begin(), vistas.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(vistas, esperadas);

    // Going back must show page 2's rows again before that page is exported.
    testsupport::click(*g->cmdAnterior);
    ASSERT_EQ(g->PaginaActual(), 2);
    ASSERT_EQ(codigos(), paginas[1]);
    const QString ruta = carpeta.path() + QStringLiteral("/pagina.xlsx");
    ui::DialogScript script;
    // The empty hook lets the preview close at once.
    script.path(ruta).window([](QWidget&) {});
    testsupport::click(*g->Toolbar1->widgetForAction(g->Toolbar1->Button(QStringLiteral("Excel")).action()));
    const lectorxlsx::Hoja h = lectorxlsx::Leer(ruta);
    ASSERT_TRUE(h.leida) << h.error.toStdString();
    QStringList exportadas;
    // Sheet row 1 is the header and column A holds the row numbers, so CODIGO is read from column
    // B from row 2 on.
    for (int f = 2; f <= h.filas; ++f)
        if (const lectorxlsx::Celda* c = h.celda(QStringLiteral("B%1").arg(f)))
            exportadas << c->texto;
    EXPECT_EQ(exportadas, paginas[1]);
}

// The printed sheet: as many pages as the rows need, the header row on each.
TEST(VistaPrevia, RowsRunOverPagesUnderTheHeaderRepeated)
{
    grid::HojaImpresa hoja;
    hoja.encabezados = {QStringLiteral("Código"), QStringLiteral("Nombre")};
    hoja.anchos = {1200, 3000};
    const double alto = 300; // points
    // FilasPorPagina gives the data rows that fit under the header on a page 300 points high.
    // Three more rows than that put exactly three on the second page.
    const int porPagina = grid::FilasPorPagina(alto);
    ASSERT_GT(porPagina, 10);
    for (int i = 0; i < porPagina + 3; ++i)
        hoja.filas.push_back({QString::number(i), QStringLiteral("Nombre %1").arg(i)});
    // One pixel per point, so pixel rows match the page's points.
    QImage imagen(400, static_cast<int>(alto), QImage::Format_RGB32);
    for (const int pagina : {0, 1}) {
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        grid::PintarPagina(pintor, QRectF(0, 0, 400, alto), hoja, pagina);
        pintor.end();
        // y = 2 lies inside the header band on every page.
        EXPECT_EQ(imagen.pixelColor(30, 2), QColor(0xC0, 0xC0, 0xC0)) << "grey header on page " << pagina;
        // Page 1 holds three rows: below them the page stays blank.
        const int filasPagina = pagina == 0 ? porPagina : 3;
        // Below the header and the page's rows, at 11.25 × (rows + 1) + 5, the page must be white.
        // For the second page that is 11.25 × 4 + 5 = 50.
        EXPECT_EQ(imagen.pixelColor(1, static_cast<int>(11.25 * (filasPagina + 1) + 5)), QColor(Qt::white));
        bool tinta = false;
        // Some non-white pixel must appear at the left in the band from y 12 to 21, which is the
        // first data row under the header.
        for (int x = 0; x < 60 && !tinta; ++x)
            for (int y = 12; y < 22 && !tinta; ++y)
                tinta = imagen.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_TRUE(tinta) << "a data row under the header on page " << pagina;
    }
}

} // namespace
