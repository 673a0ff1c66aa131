// Loading the statement, counting its pages and showing one page.

#include "grid/VmDbGrid.h"

#include "data/DB_Dll.h"
#include "grid/FuenteRecordset.h"
#include "grid/VmDbGridTextos.h"
#include "platform/ui/App.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"
#include "platform/variant/Conversions.h"

#include <QSignalBlocker>
#include <cmath>

using vmdbgrid::CI;
using vmdbgrid::kAviso;

namespace {

// Both refusal messages in LoadVmDBGrid end with this text; the leading carriage return and line
// feed put it on a line of its own in the message box.
const QString kPersistir
    = QStringLiteral("\r\nDe persistir el inconveniente comuníquese con el administrador del sistema.");

// Every recordset of the grid: forward-only, read-only, Oracle rewrite on.
void Abrir(const QString& sentencia, ado::RecordsetPtr& rs)
{
    // Nothing is returned; every caller checks rs with Abierto afterwards to learn whether the
    // statement opened.
    gBaseDatos().AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
}

// False both for a null pointer and for a recordset that exists but is not open, so one test
// covers a failed open and a closed object alike.
bool Abierto(const ado::RecordsetPtr& rs)
{
    return rs && rs->State() == ado::adStateOpen;
}

// A run of X characters used as a sample width for TextWidth; a negative count gives an empty
// string and a fraction is cut toward zero, so 3.7 gives XXX.
QString XRepetida(double n)
{
    return QString(static_cast<int>(std::max(0.0, n)), QLatin1Char('X'));
}

} // namespace

// ---- Statement and field list ----------------------------------------------------

void VmDbGrid::LoadVmDBGrid()
{
    // A refused statement returns before Inicializa, so the settings and the grid the user sees
    // stay as they were.
    if (sql_.contains(QStringLiteral(" join "), CI)) {
        ui::MsgBox(QStringLiteral("El objeto VmDbGrid no admite la palabra reservada ''JOIN'' dentro de la "
                                  "sentencia SQL de selección.")
                       + kPersistir,
                   ui::vbOKOnly | ui::vbInformation, kAviso);
        return;
    }
    if (sql_.contains(QStringLiteral(" group by "), CI)) {
        ui::MsgBox(QStringLiteral("El objeto VmDbGrid no admite la palabra reservada ''GROUP BY'' dentro de la "
                                  "sentencia SQL de selección.")
                       + kPersistir,
                   ui::vbOKOnly | ui::vbInformation, kAviso);
        return;
    }
    // Aliases are read before the count, since ListaPagina maps the page's fields through
    // tablaAlias_ when CargarPaginas builds the counting statement.
    Inicializa();
    CargarAlias();
    setEnabled(true);
    cmdColumnas->setVisible(columnas_);
    for (ui::Control* c : {static_cast<ui::Control*>(ImgOrdenN), static_cast<ui::Control*>(ImgOrdenDesc),
                           static_cast<ui::Control*>(ImgOrdenAsc), static_cast<ui::Control*>(Toolbar2)})
        c->setVisible(!ocultarOrdenar_);
    // setSQL already stores one trailing blank; each load adds one more, so SQL() grows by a blank
    // every time LoadVmDBGrid runs.
    sql_ += QLatin1Char(' ');
    tabla_ = grid::TablaDeSentencia(sql_);
    // A zero total is what makes CargarPaginas count the rows again; with a nonzero total it skips
    // the count step.
    totalRegistros_ = 0;
    paginaActual_ = 1;
    ultimaPagina_ = 0;
    quitarFiltro();
    columnaOrden_ = 0;
    condicionWhere_.clear();
    ordinalesFecha_.clear();
    // campos_ must be built before CargarPaginas, because ListaPagina falls back on it when
    // CamposSel is blank.
    CargarCampos();
    // Cleared so that a cancel pressed during an earlier load does not stop this one at
    // CargarPaginas' second step.
    cancelarCarga_ = false;
    CargarPaginas();
}

void VmDbGrid::CargarAlias()
{
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("CargarAlias")); });
    proc.step([this] { tablaAlias_ = grid::CargarAlias(sql_); });
    proc.run();
}

QString VmDbGrid::ListaConAlias(const QString& lista) const
{
    return grid::ListaConAlias(tablaAlias_, lista);
}

QString VmDbGrid::ListaPagina() const
{
    // The user's chosen fields when CamposSel holds anything but blanks, otherwise every field
    // CargarCampos kept; either list goes through the table's aliases.
    return ListaConAlias(camposSel_.trimmed().isEmpty() ? campos_ : camposSel_);
}

void VmDbGrid::CargarCampos()
{
    ado::RecordsetPtr rs;
    // Decided once: it steers both how date columns are written and whether the filter combo is
    // filled from the fields or from camposElegidos_.
    const bool conEleccion = !camposSel_.trimmed().isEmpty();
    ui::ErrorSteps proc(
        [this](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("CargarCampos")); });
    proc.step([this] {
            camposTodos_.clear();
            CboFiltroCampo->Clear();
            CboFiltroCampo->AddItem(QStringLiteral("Todos"));
        })
        .step([&] { Abrir(grid::SentenciaSonda(sql_), rs); })
        .step([&] {
            campos_.clear();
            // A null recordset raises the same closed-object error as an open that failed, so the
            // remaining steps see one kind of failure.
            if (!rs)
                throw vb::VbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
            const ado::Fields campos = rs->fields();
            const QString fecha = QString::number(formatDate_);
            for (int i = 0; i < campos.Count(); ++i) {
                const ado::Field f = campos.Item(i);
                // Long text and long binary fields go into neither list nor the combo.
                if (f.Type() == ado::adLongVarWChar || f.Type() == ado::adLongVarBinary)
                    continue;
                const QString n = f.Name();
                // camposTodos_ grows for every kept field, so this one test decides the leading
                // comma for both lists.
                const bool primero = camposTodos_.isEmpty();
                if (!conEleccion)
                    CboFiltroCampo->AddItem(n);
                // Dates are converted on the server with the style number formatDate_ and keep
                // their name by alias: with style 103, [Alta] becomes CONVERT(NVARCHAR,[Alta],103)
                // AS [Alta].
                if (f.Type() == ado::adDBTimeStamp) {
                    camposTodos_ += (primero ? QStringLiteral("[") : QStringLiteral(",[")) + n + QLatin1Char(']');
                    if (conEleccion) {
                        campos_
                            += (primero ? QStringLiteral("convert(nvarchar,[") : QStringLiteral(",convert(nvarchar,["))
                            + n + QStringLiteral("],") + fecha + QStringLiteral(") as [") + n + QLatin1Char(']');
                    } else {
                        // The position i counts skipped long fields too; wrapping it in bars, as
                        // in |3|, keeps a search for |3| from matching |13|.
                        ordinalesFecha_ += QLatin1Char('|') + QString::number(i) + QLatin1Char('|');
                        campos_ += (primero ? QStringLiteral(" CONVERT(NVARCHAR,[")
                                            : QStringLiteral(", CONVERT(NVARCHAR,["))
                            + n + QStringLiteral("],") + fecha + QStringLiteral(") AS [") + n + QLatin1Char(']');
                    }
                } else {
                    camposTodos_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + QLatin1Char(']');
                    campos_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + QLatin1Char(']');
                }
            }
        })
        .step([this] {
            // The key goes last and unbracketed in both lists, defaulting to ID; anotarPagina
            // depends on the key being the page's last column.
            const QString k = primaryKey_.isEmpty() ? QStringLiteral("ID") : primaryKey_;
            campos_ += (campos_.isEmpty() ? QString() : QStringLiteral(", ")) + k;
            camposTodos_ += (camposTodos_.isEmpty() ? QString() : QStringLiteral(", ")) + k;
        })
        .step([&] { gBaseDatos().CierraRecordset(rs); })
        .step([&] {
            if (conEleccion) {
                // Example: "[A], [B]" becomes "[A]|[B]|", and the loop adds A and B with their
                // brackets removed, stopping when only blanks remain.
                QString t = camposElegidos_;
                t.replace(QStringLiteral(", "), QStringLiteral("|"));
                t += QLatin1Char('|');
                while (!t.trimmed().isEmpty()) {
                    const int p = t.indexOf(QLatin1Char('|'));
                    QString pieza = t.left(p);
                    CboFiltroCampo->AddItem(pieza.remove(QLatin1Char('[')).remove(QLatin1Char(']')));
                    t = t.mid(p + 1);
                }
            }
            CboFiltroCampo->RemoveItem(CboFiltroCampo->ListCount() - 1);
        });
    proc.run();
}

// ---- Page count --------------------------------------------------------------------

void VmDbGrid::encabezadoVacio(ado::Recordset& rs, bool desdeConteo)
{
    // The header row with the field names over one empty row.
    const ado::Fields campos = rs.fields();
    if (desdeConteo) {
        // After a count the grid is rebuilt: column 0 holds ordinals, fields sit in 1..n and one
        // extra column follows, so three fields give five columns.
        MsFlexGrid1->setCols(2);
        MsFlexGrid1->setFixedCols(1);
    }
    for (int i = 0; i < campos.Count(); ++i) {
        if (desdeConteo)
            MsFlexGrid1->setCols(i + 3);
        else if (MsFlexGrid1->Cols() < i + 2)
            MsFlexGrid1->setCols(i + 2);
        MsFlexGrid1->setTextMatrix(0, i + 1, campos.Item(i).Name());
    }
    // Two rows: the header and one row whose every cell is emptied below.
    MsFlexGrid1->setRows(2);
    for (int c = 0; c < MsFlexGrid1->Cols(); ++c)
        MsFlexGrid1->setTextMatrix(1, c, QString());
}

void VmDbGrid::llenarPaginas(long paginas)
{
    // One entry per page, added in one go; the window keeps answering while
    // a long list is built.
    QStringList numeros;
    numeros.reserve(static_cast<int>(paginas));
    for (long n = 1; n <= paginas; ++n) {
        numeros << QString::number(n);
        // DoEvents once per 20000 entries: 100000 pages make five calls.
        if (n % 20000 == 0)
            ui::DoEvents();
    }
    // The blocker silences the combo's signals while the list is added, and index -1 leaves no
    // page chosen, so ReponerCombos sees empty text and selects the current page.
    const QSignalBlocker quieto(cboPagSelect);
    cboPagSelect->addItems(numeros);
    cboPagSelect->setCurrentIndex(-1);
}

void VmDbGrid::CargarPaginas()
{
    ado::RecordsetPtr rs;
    bool sinFilas = false;
    ui::ErrorSteps proc(
        [this](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("CargarPaginas")); });
    proc.step([this] {
            Pbar->setMin(0);
            Pbar->setMax(100);
            ui::DoEvents();
            Pbar->setValue(30);
            CmdCancel->setVisible(true);
        })
        .step([this] {
            // Checked after the DoEvents in the step before, so a flag raised while pending events
            // ran is seen here.
            if (cancelarCarga_)
                ui::ExitProcedure();
        })
        .step([&] {
            // A page change or reordering keeps the total and goes straight to the page list.
            if (totalRegistros_ != 0)
                return;
            // A recount: the rows may have changed under the pages found so far.
            cotas_.olvidar();
            const QString conteo = grid::SentenciaConteo(sql_, filtro_, ListaPagina());
            setMousePointer(ui::vbHourglass);
            ui::DoEvents();
            // The server counts the rows: none of them travels, however many there are.
            Abrir(grid::SentenciaCuenta(conteo), rs);
            ui::DoEvents();
            setMousePointer(ui::vbDefault);
            if (!Abierto(rs))
                throw vb::VbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
            // An empty result counts as zero rows; otherwise the first column of the first row is
            // converted with CLng.
            totalRegistros_ = rs->EOF_() ? 0 : vb::CLng(rs->fields().Item(0).Value());
            gBaseDatos().CierraRecordset(rs);
            if (totalRegistros_ <= 0) {
                // The header with the statement's own field names over one
                // empty row. The filter goes once the page has been asked with
                // it, so the user sees the empty header rather than rows that
                // do not match; the next count is then of the whole statement.
                totalRegistros_ = 0;
                // The plain counting statement is opened here only for its field names, to draw
                // the empty header.
                Abrir(conteo, rs);
                if (!Abierto(rs))
                    throw vb::VbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
                // Only a filtered count is marked, so quitarFiltro runs after MostrarPagina and
                // the next count covers the whole statement.
                sinFilas = !filtro_.isEmpty();
                encabezadoVacio(*rs, true);
                gBaseDatos().CierraRecordset(rs);
            }
            ui::DoEvents();
        })
        .step([&] {
            Pbar->setValue(70);
            cboPagSelect->Clear();
            const long paginas = grid::CantidadPaginas(totalRegistros_, pageSize_);
            llenarPaginas(paginas);
            Pbar->setValue(90);
            // The current page is clamped to the new count; with no rows the combo gets "1" below
            // and MostrarPagina raises any zero to 1.
            if (paginaActual_ > paginas)
                paginaActual_ = paginas;
            ultimaPagina_ = paginas;
            if (cboPagSelect->ListCount() == 0)
                cboPagSelect->AddItem(QStringLiteral("1"));
            ui::DoEvents();
            Pbar->setValue(100);
            MostrarPagina();
            if (sinFilas)
                quitarFiltro();
            ui::DoEvents();
            CmdCancel->setVisible(false);
        })
        .atExit([this] { setMousePointer(ui::vbDefault); });
    proc.run();
}

void VmDbGrid::ArmarWhere()
{
    condicionWhere_ = grid::ArmarWhere(sql_, filtro_);
}

QString VmDbGrid::ArmarPaginacion()
{
    // An empty key is replaced for good, so PrimaryKey() reads ID afterwards.
    if (primaryKey_.isEmpty())
        primaryKey_ = QStringLiteral("ID");
    grid::Paginacion p;
    p.oracle = gBaseDatos().gProveedor.contains(QStringLiteral("ORACLE"), CI);
    p.pageSize = pageSize_;
    p.pagina = vb::Val(cboPagSelect->Text());
    p.tabla = grid::TablaPaginacion(sql_);
    p.clave = primaryKey_;
    p.condicionWhere = condicionWhere_;
    // The Oracle form limits its rows before it orders them: it stays as it is.
    ordenPagina_ = p.oracle ? orderBy_ : grid::OrdenPagina(orderBy_, primaryKey_);
    p.orderBy = ordenPagina_;
    p.filtro = filtro_;
    p.find = find_;
    // Val may give a fraction: with "2.5" the cast gives 2, the comparison fails and no page
    // bounds are used or remembered.
    paginaPedida_ = static_cast<long>(p.pagina);
    recordarPaginas_
        = !p.oracle && p.pagina == static_cast<double>(paginaPedida_) && paginasPorClave(claveDescendente_);
    if (recordarPaginas_) {
        // A new signature switches cotas_ to the bounds noted under these settings.
        cotas_.usar(firmaPaginas());
        // From the first page there is nothing to skip: the statement stays as it is.
        const std::optional<grid::CotasPagina::Cota> c = cotas_.cercana(paginaPedida_);
        if (c && c->pagina > 1) {
            // Example: page 7 asked and page 5's start known gives page 3 counted from that start,
            // so two pages are skipped instead of six.
            p.pagina = static_cast<double>(paginaPedida_ - c->pagina + 1);
            p.cota = c->condicion;
        }
    }
    return grid::ArmarPaginacion(p);
}

bool VmDbGrid::paginasPorClave(bool& descendente) const
{
    // Only where every page is read in the key's order alone: then a page
    // starts where the one before it ended.
    return grid::OrdenPorClave(ordenPagina_, primaryKey_, descendente);
}

QString VmDbGrid::firmaPaginas() const
{
    // Any change of these settings gives another signature; the 0x1F separator keeps "ab","c"
    // apart from "a","bc".
    return QStringList{
        sql_, orderBy_, condicionWhere_, filtro_, primaryKey_, QString::number(pageSize_), QString::number(find_)}
        .join(QChar(0x1F));
}

void VmDbGrid::anotarPagina(const ado::Recordset& rs, const grid::FuenteConClave& filas)
{
    // Only pages whose last column is the key are remembered, from the key's
    // values as stored.
    const ado::Fields campos = rs.fields();
    const int n = campos.Count();
    if (!recordarPaginas_ || n == 0 || filas.Filas() == 0)
        return;
    const ado::Field clave = campos.Item(n - 1);
    QString nombre = primaryKey_;
    // Brackets are dropped so a key written [ID] matches a field named ID, in any case.
    nombre.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (clave.Name().compare(nombre, CI) != 0)
        return;
    // The last key counts only where the next page starts, after a full page.
    const std::optional<QString> primera = grid::LiteralClave(clave.Type(), filas.Primera());
    const std::optional<QString> ultima = grid::LiteralClave(clave.Type(), filas.Ultima());
    // A page is noted when its first key has a literal and either its last key has one too or the
    // page is short, the last page, when the last literal is left empty.
    if (primera && (ultima || !filas.Completa()))
        cotas_.anotar(paginaPedida_, primaryKey_, claveDescendente_, *primera, ultima.value_or(QString()),
                      filas.Completa(), grid::ClaveDeTexto(clave.Type()));
}

// ---- Showing a page ------------------------------------------------------------------

void VmDbGrid::CargarGrid()
{
    QString sentencia;
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("CargarGrid")); });
    proc.step([this] {
            Pbar->setMin(0);
            Pbar->setMax(100);
            Pbar->setValue(10);
        })
        .step([this] { ArmarOrden(); })
        .step([this] { Pbar->setValue(20); })
        .step([this] { ArmarWhere(); })
        .step([this] { Pbar->setValue(30); })
        .step([&] {
            sentencia = QStringLiteral("SELECT ") + QStringLiteral(" ") + ListaPagina();
            Pbar->setValue(40);
            // ArmarPaginacion reads condicionWhere_ and orderBy_, which the ArmarWhere and
            // ArmarOrden steps set before this one.
            sentencia += QStringLiteral(" ") + ArmarPaginacion() + condicionWhere_ + QStringLiteral(" ") + ordenPagina_;
        });
    // When a build step does not complete, nothing is sent and the grid keeps its current page.
    if (!proc.run().completed)
        return;

    ado::RecordsetPtr rs;
    ui::ResumeNext([this] { Pbar->setValue(50); });
    // Recorded before opening, so UltimaSentencia holds the statement even when it fails to open.
    ultimaSentencia_ = sentencia;
    ui::ResumeNext([&] { Abrir(sentencia, rs); });
    ui::ResumeNext([this] { Pbar->setValue(60); });
    const ado::ConnectionPtr& cnn = gBaseDatos().gCnn();
    if (cnn && cnn->errors().Count() > 0 && cnn->errors().Item(0).NativeError == 207) {
        // A column the table does not have: every row of the statement, unpaged.
        sentencia = sql_;
        ultimaSentencia_ = sentencia;
        // The errors are cleared so the next check does not see the same error again; the unpaged
        // rows mark no page starts, hence no remembering.
        cnn->errors().Clear();
        recordarPaginas_ = false;
        ui::ResumeNext([&] { Abrir(sentencia, rs); });
    }
    // The data layer has already told the operator why the page could not be
    // read; the grid keeps what it showed.
    if (!Abierto(rs))
        return;

    // On a freshly opened forward-only recordset BOF means no rows; the header keeps its current
    // columns, as encabezadoVacio only grows them here.
    if (rs->BOF()) {
        quitarFiltro();
        totalRegistros_ = 0;
        encabezadoVacio(*rs, false);
    } else {
        // Widths are taken by header title before binding, since setDataSource replaces the
        // columns and reponerAnchos restores them afterwards.
        const std::map<QString, int> anteriores = anchosMostrados();
        grid::FuenteRecordset fuente(*rs);
        // The key column, the last one, is passed only while pages are remembered; -1 otherwise.
        grid::FuenteConClave filas(fuente, *rs, recordarPaginas_ ? rs->fields().Count() - 1 : -1, pageSize_);
        MsFlexGrid1->setDataSource(filas);
        anotarPagina(*rs, filas);
        if (anchoColFijo_)
            reponerAnchos(anteriores);
    }
    gBaseDatos().CierraRecordset(rs);
    Pbar->setValue(70);
    // Without fixed widths each page's columns are refitted to their texts.
    if (!anchoColFijo_)
        AjustarColumnas();
    Pbar->setValue(80);
    ReponerCombos();
    Pbar->setValue(90);
    AsignarOrdinal();
    Pbar->setValue(100);
    cancelarCarga_ = false;
    ui::ResumeNext([this] { mostrarEstado(); });
    // A copy: the host may change its argument without moving paginaActual_.
    long pagina = paginaActual_;
    if (onCargarPagina)
        onCargarPagina(pagina);
    Pbar->setValue(0);
}

void VmDbGrid::cboPagSelect_Click()
{
    // While cargando_ is set the label and combo follow the choice but no page is read.
    paginaActual_ = static_cast<long>(vb::Val(cboPagSelect->Text()));
    MostrarPagina();
    if (!cargando_)
        CargarGrid();
}

void VmDbGrid::AjustarColumnas()
{
    ui::FlexGrid& g = *MsFlexGrid1;
    for (int c = 1; c <= g.Cols() - 2; ++c) {
        ui::ResumeNext([&] {
            // Longest text in characters, header included: 10 gives the width of ten X plus 500
            // twips, 25 gives twenty-five X minus 500.
            qsizetype m = g.TextMatrix(0, c).size();
            for (int r = 0; r < g.Rows(); ++r)
                m = std::max(m, g.TextMatrix(r, c).size());
            const double w = g.TextWidth(XRepetida(static_cast<double>(m)));
            g.setColWidth(c, static_cast<int>(std::lround(m < 20 ? w + 500 : w - 500)));
        });
    }
}

void VmDbGrid::ReponerCombos()
{
    // cargando_ is true only around the selection, so handlers that test it do not reload
    // meanwhile.
    if (CboRegistros->Text().isEmpty() && pageSize_ == 0) {
        cargando_ = true;
        CboRegistros->setListIndex(0);
        cargando_ = false;
    } else {
        CboRegistros->setText(QString::number(pageSize_));
    }
    // The index is the page minus one, clamped to the last page: page 4 of 3 selects index 2.
    if (cboPagSelect->Text().isEmpty() && cboPagSelect->ListCount() > 0)
        cboPagSelect->setListIndex(
            static_cast<int>(paginaActual_ > ultimaPagina_ ? ultimaPagina_ - 1 : paginaActual_ - 1));
    if (CboFiltroCampo->Text().isEmpty() && CboFiltroCampo->ListCount() > 0)
        CboFiltroCampo->setListIndex(0);
    ui::FlexGrid& g = *MsFlexGrid1;
    // Only the header cell of the ordered column is tinted: directions 1 and 2 each have their own
    // colour, other values none.
    if (columnaOrden_ < g.Cols()) {
        g.setRow(0);
        g.setCol(columnaOrden_);
        if (ordenSent_ == 1)
            g.setCellBackColor(210L * 65536 + 246L * 256 + 217); // RGB(217, 246, 210)
        else if (ordenSent_ == 2)
            g.setCellBackColor(238L * 65536 + 214L * 256 + 238); // RGB(238, 214, 238)
    }
    // Columns left at zero width, the last excepted, get twice their header length in X's: a
    // six-letter title gets the width of twelve X.
    for (int c = 0; c <= g.Cols() - 2; ++c) {
        if (g.ColWidth(c) == 0)
            g.setColWidth(c, static_cast<int>(std::lround(g.TextWidth(XRepetida(2.0 * g.TextMatrix(0, c).size())))));
    }
    // The extra last column is always hidden.
    g.setColWidth(g.Cols() - 1, 0);
}

void VmDbGrid::AsignarOrdinal()
{
    ui::FlexGrid& g = *MsFlexGrid1;
    // Rows before this page: page 3 at 20 per page gives 40.
    const long desde = paginaActual_ * pageSize_ - pageSize_;
    ui::ResumeNext([&] { g.setColumnNumbers(0, 0, desde); });
    ui::ResumeNext([&] {
        // Digits of the highest ordinal plus one: 21 rows after 40 gives 61, two digits, the width
        // of XXX.
        const int digitos = static_cast<int>(QString::number(g.Rows() + desde).size());
        g.setColWidth(0, static_cast<int>(std::lround(g.TextWidth(XRepetida(digitos + 1)))));
    });
    ui::ResumeNext([&] {
        // Focus lands on the first data row rather than the header.
        if (g.Row() == 0 && g.Rows() > 1)
            g.setRow(1);
        g.SetFocus();
    });
}

// ---- Order clause and page label --------------------------------------------------------

void VmDbGrid::ArmarOrden()
{
    // The ordering column is whichever column the user's cell is in when the order is built.
    ui::ResumeNext([this] { columnaOrden_ = MsFlexGrid1->Col(); });
    ui::ResumeNext([this] {
        QString expresion;
        // Only directions 1 and 2 take the column's header, bracketed and passed through
        // EquiCampo; other values hand an empty expression to grid::ArmarOrden.
        if (ordenSent_ == 1 || ordenSent_ == 2)
            expresion
                = EquiCampo(QLatin1Char('[') + MsFlexGrid1->TextMatrix(0, columnaOrden_) + QLatin1Char(']'), false);
        orderBy_ = grid::ArmarOrden(ordenSent_, order_, orderBy_, sql_, expresion);
    });
    ui::ResumeNext([this] { mostrarEstado(); });
}

void VmDbGrid::quitarFiltro()
{
    filtro_.clear();
}

void VmDbGrid::mostrarEstado()
{
    // The order clause the pages are read with, as it stands.
    StatusBar1->setPanelText(1, QStringLiteral(" Orden: ") + orderBy_);
}

void VmDbGrid::MostrarPagina()
{
    // Zero is raised to 1, so the label never shows page 0 and the index below is never negative.
    if (paginaActual_ == 0)
        paginaActual_ = 1;
    if (ultimaPagina_ == 0)
        ultimaPagina_ = 1;
    lblPaginas->setCaption(grid::TextoPaginas(paginaActual_, ultimaPagina_));
    const int indice = static_cast<int>(paginaActual_ - 1);
    // An index outside the list, as before the pages are listed, leaves the combo's selection as
    // it is.
    if (indice >= 0 && indice < cboPagSelect->ListCount())
        cboPagSelect->setListIndex(indice);
}
