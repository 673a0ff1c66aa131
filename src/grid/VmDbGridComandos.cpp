// The user commands of the grid control: find and filter, ordering, paging,
// page size, the toolbar buttons and the column chooser.

#include "grid/VmDbGrid.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "grid/FrmCampos.h"
#include "grid/ModExportarExcel.h"
#include "grid/VmDbGridTextos.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/variant/Conversions.h"

using vmdbgrid::CI;
using vmdbgrid::kAviso;

namespace {

// The back colour of each matching cell in find mode, packed as blue * 65536 + green * 256 + red,
// so red is the 192 in the low byte.
constexpr long kColorEncontrado = 232L * 65536 + 232L * 256 + 192; // RGB(192, 232, 232)

// A cell holds the text when it is not empty and contains it, in any case.
bool CeldaContiene(const QString& celda, const QString& texto)
{
    // Empty cells are never marked, whatever the search text is.
    return !celda.isEmpty() && celda.contains(texto, CI);
}

void Aviso(const QString& mensaje)
{
    // An OK-only information box, titled with the shared kAviso title.
    ui::MsgBox(mensaje, ui::vbOKOnly | ui::vbInformation, kAviso);
}

} // namespace

// ---- Find and filter -----------------------------------------------------------------

bool VmDbGrid::esColumnaFecha(int ordinal) const
{
    // ordinalesFecha_ is a list of ordinals between "|" bars, and the ordinal is wrapped in bars
    // too, so 1 matches "|1|" but not the "|12|" of ordinal 12.
    return ordinalesFecha_.contains(QLatin1Char('|') + QString::number(ordinal) + QLatin1Char('|'), CI);
}

// With find_ equal to 1 the matching cells of the loaded rows are painted; any other value turns
// the text into a SQL condition, ANDs it onto filtro_ and reloads the pages.
void VmDbGrid::BuscarFiltrar()
{
    // When the box is blank, the text is asked for in a dialog that names the field chosen in the
    // combo.
    QString t = txtBuscar->Text().trimmed();
    if (t.isEmpty())
        t = ui::InputBox(QStringLiteral("Campo seleccionado: ") + CboFiltroCampo->Text()
                         + QStringLiteral("\r\nIngrese el texto que desea buscar para el campo seleccionado: "));
    ui::FlexGrid& g = *MsFlexGrid1;
    const bool todos = CboFiltroCampo->Text().compare(QStringLiteral("Todos"), CI) == 0;
    if (find_ == 1) {
        // Each match becomes the current cell before it is painted, because the colour is set on
        // the current cell; the last match stays current.
        auto marcar = [&](int r, int c) {
            if (CeldaContiene(g.TextMatrix(r, c), t)) {
                g.setCol(c);
                g.setRow(r);
                g.setCellBackColor(kColorEncontrado);
            }
        };
        if (todos) {
            // Row 0 holds the column names and column 0 is skipped, so both loops start at 1.
            for (int r = 1; r < g.Rows(); ++r)
                for (int c = 1; c < g.Cols(); ++c)
                    marcar(r, c);
        } else {
            for (int c = 1; c < g.Cols(); ++c) {
                // The chosen column is the first one whose header equals the combo text, in any
                // case; with no such header nothing is marked.
                if (g.TextMatrix(0, c).compare(CboFiltroCampo->Text(), CI) == 0) {
                    for (int r = 1; r < g.Rows(); ++r)
                        marcar(r, c);
                    break;
                }
            }
        }
    } else {
        // A blank text adds no condition, but the pages still reload.
        if (!t.trimmed().isEmpty()) {
            // The search text goes between quotes with its own quotes doubled.
            const QString literal = data::DuplicarComillas(t);
            // The column is converted to NVARCHAR so that any type compares as text, and the "%"
            // on both sides matches the text anywhere; for O'Hara this gives " CONVERT(NVARCHAR,f)
            // LIKE '%O''Hara%'".
            auto condicionTexto = [&](const QString& f) {
                return QStringLiteral(" CONVERT(NVARCHAR,") + f + QStringLiteral(") LIKE '%") + literal
                    + QStringLiteral("%'");
            };
            // Date columns take an exact comparison, and only when the text reads as a date.
            auto condicionFecha = [&](const QString& f) {
                return QStringLiteral(" ") + f + QStringLiteral(" = '") + literal + QLatin1Char('\'');
            };
            const bool esFecha = vb::IsDate(vb::Variant(t));
            QString c;
            if (todos) {
                c = QStringLiteral(" (");
                // The loop stops at Cols() - 2, so the last grid column gets no condition.
                for (int col = 1; col <= g.Cols() - 2; ++col) {
                    const QString f = EquiCampo(QLatin1Char('[') + g.TextMatrix(0, col) + QLatin1Char(']'), false);
                    // No " or " goes before the first condition, recognised by c still being " (";
                    // with text columns A and B the result is " ( CONVERT(NVARCHAR,A) LIKE '%x%'
                    // or  CONVERT(NVARCHAR,B) LIKE '%x%') ".
                    const QString s = c.compare(QStringLiteral(" ("), CI) == 0 ? QString() : QStringLiteral(" or ");
                    // Grid column col has ordinal col - 1; when the text is not a date, date
                    // columns are left out.
                    if (!esColumnaFecha(col - 1))
                        c += s + condicionTexto(f);
                    else if (esFecha)
                        c += s + condicionFecha(f);
                }
                c += QStringLiteral(") ");
            } else {
                // The combo position less one is used as the ordinal, the same shift that is
                // applied to grid columns.
                const int i = CboFiltroCampo->ListIndex();
                const QString f = EquiCampo(QLatin1Char('[') + CboFiltroCampo->Text() + QLatin1Char(']'), false);
                if (!esColumnaFecha(i - 1)) {
                    c = condicionTexto(f);
                } else if (esFecha) {
                    c = condicionFecha(f);
                } else {
                    // A non-date text on a date column stops here: nothing reloads, and the box
                    // keeps its text because the return comes before it is cleared.
                    Aviso(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."));
                    return;
                }
            }
            // Conditions pile up: a search for "ana" and then one for "2020" leaves filtro_
            // holding both joined by " and ", until ACTUALIZAR removes them.
            filtro_ += (filtro_.trimmed().isEmpty() ? QString() : QStringLiteral(" and ")) + c;
        }
        // The count goes back to 0 and a cancel raised by CmdCancel_Click is cleared before the
        // pages load again.
        totalRegistros_ = 0;
        cancelarCarga_ = false;
        CargarPaginas();
    }
    // Each search starts from an empty box, in both modes.
    txtBuscar->setText(QString());
}

void VmDbGrid::txtBuscar_KeyDown(int& KeyCode)
{
    // Enter in the search box runs the same search as the BUSCAR button.
    if (KeyCode == ui::vbKeyReturn)
        BuscarFiltrar();
}

// ---- Toolbars ------------------------------------------------------------------------

void VmDbGrid::Toolbar1_ButtonClick(const QString& key)
{
    // Button keys are compared in any letter case.
    if (key.compare(QStringLiteral("BUSCAR"), CI) == 0) {
        BuscarFiltrar();
    } else if (key.compare(QStringLiteral("ACTUALIZAR"), CI) == 0) {
        // ACTUALIZAR drops every condition that has piled up, then reloads the same way a filter
        // does.
        quitarFiltro();
        totalRegistros_ = 0;
        cancelarCarga_ = false;
        CargarPaginas();
    } else if (key.compare(QStringLiteral("AJUSTACOL"), CI) == 0) {
        AjustarColumnas();
        // The host is told only when it has set the callback.
        if (onColumnasAjustadas)
            onColumnasAjustadas();
    } else if (key.compare(QStringLiteral("Excel"), CI) == 0) {
        bool vista = true;
        ExportarExcel(*MsFlexGrid1, vista);
    }
}

// Works as a two-item choice: the clicked item gets the "» " marker, the other item gets two
// blanks instead of its marker (keeping the same width), and modo takes the clicked index; an
// already marked item changes nothing.
void VmDbGrid::ButtonMenuClick(ui::ToolbarButton& boton, ui::ButtonMenu& item, int& modo)
{
    if (item.Text().contains(QStringLiteral("»"), CI))
        return;
    item.setText(QStringLiteral("» ") + item.Text().trimmed());
    // An index other than 1 or 2 still gets the marker, but modo and the other items stay as they
    // are.
    const int otro = item.Index() == 1 ? 2 : item.Index() == 2 ? 1 : 0;
    if (otro == 0 || otro > boton.MenuCount())
        return;
    ui::ButtonMenu& vecino = boton.Menu(otro);
    vecino.setText(QString(vecino.Text()).replace(QStringLiteral("» "), QStringLiteral("  ")));
    modo = item.Index();
}

// ---- Ordering ------------------------------------------------------------------------

void VmDbGrid::ImgOrdenAsc_Click()
{
    // The three order buttons set ordenSent_ to 1, 2 or 0 and reload through CargarGrid at once.
    ordenSent_ = 1;
    CargarGrid();
}

void VmDbGrid::ImgOrdenDesc_Click()
{
    ordenSent_ = 2;
    CargarGrid();
}

void VmDbGrid::ImgOrdenN_Click()
{
    ordenSent_ = 0;
    CargarGrid();
}

// ---- Paging ----------------------------------------------------------------------------

void VmDbGrid::cmdPrimero_Click()
{
    // Pages run from 1 to ultimaPagina_; at the limit, the buttons do not reload anything.
    if (paginaActual_ >= 2) {
        paginaActual_ = 1;
        MostrarPagina();
    }
}

void VmDbGrid::cmdAnterior_Click()
{
    if (paginaActual_ >= 2) {
        paginaActual_ -= 1;
        MostrarPagina();
    }
}

void VmDbGrid::cmdSiguiente_Click()
{
    if (paginaActual_ < ultimaPagina_) {
        paginaActual_ += 1;
        MostrarPagina();
    }
}

void VmDbGrid::cmdUltimo_Click()
{
    if (paginaActual_ < ultimaPagina_) {
        paginaActual_ = ultimaPagina_;
        MostrarPagina();
    }
}

void VmDbGrid::MsFlexGrid1_KeyDown(int& KeyCode, int Shift)
{
    // The host's handler sees the key first, as 16-bit values, and may change the key code; the
    // switch acts on the changed code, while any change to shift is dropped.
    std::int16_t codigo = static_cast<std::int16_t>(KeyCode);
    std::int16_t shift = static_cast<std::int16_t>(Shift);
    if (onMSFlexGridKeyDown)
        onMSFlexGridKeyDown(codigo, shift);
    KeyCode = codigo;
    const ui::FlexGrid& g = *MsFlexGrid1;
    switch (KeyCode) {
    case ui::vbKeyPageDown: cmdSiguiente_Click(); break;
    case ui::vbKeyPageUp: cmdAnterior_Click(); break;
    case ui::vbKeyDown:
        // Down on the last row only counts the first press, and a second press in a row turns the
        // page: at row Rows() - 1, cuentaAbajo_ goes 0 to 1, then the next press pages and sets it
        // back to 0. Any Up press clears the down count.
        cuentaArriba_ = 0;
        if (g.Row() == g.Rows() - 1) {
            if (cuentaAbajo_ == 1) {
                cmdSiguiente_Click();
                cuentaAbajo_ = 0;
            } else {
                ++cuentaAbajo_;
            }
        }
        break;
    case ui::vbKeyUp:
        cuentaAbajo_ = 0;
        // Row 1 is the first data row, under the headers; Up there follows the same two-press rule
        // toward the previous page.
        if (g.Row() == 1) {
            if (cuentaArriba_ == 1) {
                cmdAnterior_Click();
                cuentaArriba_ = 0;
            } else {
                ++cuentaArriba_;
            }
        }
        break;
    default: break;
    }
}

// ---- Page size -------------------------------------------------------------------------

void VmDbGrid::CboRegistros_KeyPress(int& KeyAscii)
{
    // Only digit characters reach the box; setting any other key to 0 drops it.
    if (KeyAscii < '0' || KeyAscii > '9')
        KeyAscii = 0;
}

void VmDbGrid::CboRegistros_KeyDown(int& KeyCode)
{
    // Enter applies the typed page size, kept within 1 to 2000.
    if (KeyCode != ui::vbKeyReturn)
        return;
    ui::ResumeNext([this] {
        // Val reads the leading number: "5000" gives 2000 after a message, and a text that reads
        // as 0 gives 1.
        const double v = vb::Val(CboRegistros->Text());
        if (v < 1) {
            Aviso(QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."));
            pageSize_ = 1;
        } else if (v > 2000) {
            Aviso(QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."));
            pageSize_ = 2000;
        } else {
            pageSize_ = vb::CLng(vb::Variant(CboRegistros->Text()));
        }
    });
    // Clears any earlier cancel before the pages reload with the new size.
    cancelarCarga_ = false;
    ui::ResumeNext([this] { CargarPaginas(); });
    ui::ResumeNext([this] { MsFlexGrid1->SetFocus(); });
}

void VmDbGrid::CboRegistros_Click()
{
    // Also while a page is being put back (Cargando): that is how the
    // recovery of an empty page size takes the first entry of the list.
    ui::ResumeNext([this] { pageSize_ = vb::CLng(vb::Variant(CboRegistros->Text())); });
    cancelarCarga_ = false;
    ui::ResumeNext([this] { CargarPaginas(); });
}

void VmDbGrid::CmdCancel_Click()
{
    // Only raises the flag; every call to CargarPaginas in this file is preceded by clearing it.
    cancelarCarga_ = true;
}

// ---- Column chooser ----------------------------------------------------------------------

void VmDbGrid::cmdColumnas_Click()
{
    // The dialog gets the full field list, the current ordinals and the choice; after it closes, a
    // one-row query gives the types of the chosen fields, both field lists are rebuilt with the
    // key last, and the grid reloads.
    FrmCampos elegir;
    ui::ResumeNext([&] {
        QString lista = camposTodos_;
        // ", " is replaced before "," so "A, B,C" becomes "A|B|C", and the closing bar makes it
        // "A|B|C|".
        lista.replace(QStringLiteral(", "), QStringLiteral("|"));
        lista.replace(QStringLiteral(","), QStringLiteral("|"));
        elegir.gCampos = lista + QLatin1Char('|');
        elegir.gOrdinalSel = ordinalSel_;
        elegir.gCamposSel = camposElegidos_;
    });
    ui::ResumeNext([&] { elegir.Show(ui::vbModal); });
    // A cancel leaves every list as it was.
    if (elegir.Cancelar)
        return;
    // If the query below does not open, both lists end up holding only the key.
    camposSel_.clear();
    camposElegidos_.clear();
    ado::RecordsetPtr rs;
    ui::ResumeNext([&] {
        const QString lista = ListaConAlias(elegir.gCamposSel);
        // One row is enough: only the field types are read.
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT TOP 1 ") + lista + QStringLiteral(" FROM ") + tabla_, rs,
                                    nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    ui::ResumeNext([&] {
        if (!rs || rs->State() != ado::adStateOpen)
            return;
        const ado::Fields campos = rs->fields();
        const QString fecha = QString::number(formatDate_);
        // The loop leaves out the recordset's last field.
        for (int i = 0; i <= campos.Count() - 2; ++i) {
            const ado::Field f = campos.Item(i);
            const QString n = f.Name();
            const bool primero = camposElegidos_.isEmpty();
            // Date fields are shown as text in the CONVERT style formatDate_ and keep their name:
            // with a style of 103 the field Alta becomes " CONVERT(NVARCHAR,[Alta],103) AS
            // [Alta]", while camposElegidos_ keeps the plain "[Alta]".
            if (f.Type() == ado::adDBTimeStamp) {
                camposElegidos_ += (primero ? QStringLiteral("[") : QStringLiteral(",[")) + n + QLatin1Char(']');
                camposSel_ += (camposSel_.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,[")
                                                    : QStringLiteral(", CONVERT(NVARCHAR,["))
                    + n + QStringLiteral("],") + fecha + QStringLiteral(") AS [") + n + QLatin1Char(']');
            } else {
                camposElegidos_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + QLatin1Char(']');
                camposSel_
                    += (camposSel_.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + QLatin1Char(']');
            }
        }
    });
    ui::ResumeNext([&] { gBaseDatos().CierraRecordset(rs); });
    // Without a primary key the key is "ID"; it goes last in both lists, without brackets.
    const QString k = primaryKey_.isEmpty() ? QStringLiteral("ID") : primaryKey_;
    camposSel_ += (camposSel_.isEmpty() ? QString() : QStringLiteral(", ")) + k;
    camposElegidos_ += (camposElegidos_.isEmpty() ? QString() : QStringLiteral(", ")) + k;
    ordinalSel_ = elegir.gOrdinalSel;
    campos_ = elegir.gCamposOrden;
    ui::ResumeNext([this] { CargarCampos(); });
    // A new choice of columns resets the order to none before the grid reloads.
    ordenSent_ = 0;
    ui::ResumeNext([this] { CargarGrid(); });
}
