#pragma once

#include "grid/CotasPagina.h"
#include "grid/FuenteConClave.h"
#include "grid/SentenciaGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Control.h"
#include "platform/variant/VbError.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

namespace ui {
class ButtonMenu;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Image;
class Label;
class ProgressBar;
class StatusBar;
class TextBox;
class Toolbar;
class ToolbarButton;
} // namespace ui

namespace grid {
class PropertyBag;
}

// The paged database grid: one single-table SELECT shown page by page in an
// inner flex grid, with a filter bar (search text and field, page size, find,
// refresh, column widths, spreadsheet export), a command bar (page buttons and
// combo, ordering images and menu, column chooser) and a progress bar with a
// cancel button. The host sets SQL, PrimaryKey, PageSize and Columnas and
// calls LoadVmDBGrid; the user drives it from there. Geometry is in twips.
class VmDbGrid : public QWidget, public ui::Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    explicit VmDbGrid(QWidget* parent);
    ~VmDbGrid() override;

    // ---- Properties -------------------------------------------------------
    QString ConString() const;
    void setConString(const QString& value);
    QString SQL() const { return sql_; }
    void setSQL(const QString& value); // stores the value and one blank
    QString PrimaryKey() const { return primaryKey_; }
    void setPrimaryKey(const QString& value);
    int Find() const { return find_; }
    void setFind(int value); // marks the find menu item
    int Order() const { return order_; }
    void setOrder(int value); // marks the ordering menu item
    long AlignCommandBar() const { return alignCommandBar_; }
    void setAlignCommandBar(long value);
    long AlignFilterBar() const { return alignFilterBar_; }
    void setAlignFilterBar(long value);
    long PageSize() const { return pageSize_; }
    void setPageSize(long value);
    bool AnchoColFijo() const { return anchoColFijo_; }
    void setAnchoColFijo(bool value);
    QString CamposSel() const { return camposSel_; }
    void setCamposSel(const QString& value);
    QString Campos() const { return campos_; }
    void setCampos(const QString& value);
    QString OrdinalSel() const { return ordinalSel_; }
    void setOrdinalSel(const QString& value);
    bool Columnas() const { return columnas_; }
    void setColumnas(bool value);
    bool OcultarOrdenar() const { return ocultarOrdenar_; }
    void setOcultarOrdenar(bool value);
    QString OrderBy() const { return orderBy_; }
    void setOrderBy(const QString& value);
    int OrdenSent() const { return ordenSent_; }
    void setOrdenSent(int value);
    long PaginaActual() const { return paginaActual_; }
    long UltimaPagina() const { return ultimaPagina_; }
    int FormatDate() const { return formatDate_; }
    void setFormatDate(int value);

    // Properties marked changed for the container since the last save.
    const QStringList& PropiedadesCambiadas() const { return cambiadas_; }

    // ---- Persistence ------------------------------------------------------
    void InitProperties();
    void ReadProperties(const grid::PropertyBag& bag);
    void WriteProperties(grid::PropertyBag& bag) const;

    // ---- Methods ------------------------------------------------------------
    void LoadVmDBGrid();
    QString EquiCampo(const QString& Campo, bool Equivalencia) const;
    void Inicializa();
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void CargarGrid();
    void AsignarOrdinal();
    void AjustarColumnas();
    // Every column of the page as wide as the wider of its header and its
    // texts, up to a limit (what a data sheet does once, as it opens).
    void AjustarAlContenido();
    void CargarPaginas();
    void CargarCampos();

    // ---- Public variables -------------------------------------------------
    ui::FlexGrid* MsFlexGrid = nullptr;
    ui::TextBox* TxtEdit = nullptr;

    // ---- Events (arguments by reference, as the host may change them) ------
    // The page number is handed whole, also past 32,767 pages.
    std::function<void(long& PageNumber)> onCargarPagina;
    Handler onColumnasAjustadas;
    Handler onMsFlexGridClick, onMsFlexGridDblClick, onMsFlexGridGotFocus, onMsFlexGridLostFocus, onMsFlexGridEnterCell;
    std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)> onMSFlexGridKeyDown;
    std::function<void(std::int16_t& KeyAscii)> onMSFlexGridKeyPress;
    Handler onMSFlexGridLeaveCell;
    std::function<void(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)> onMSFlexGridMouseDown;
    Handler onMSFlexGridRowColChange;
    std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)> onMSFlexGridKeyUp;
    Handler onTxtEditChange, onTxtEditClick, onTxtEditDblClick, onTxtEditGotFocus, onTxtEditLostFocus;
    std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)> onTxtEditKeyDown;
    std::function<void(std::int16_t& KeyAscii)> onTxtEditKeyPress;
    std::function<void(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)> onTxtEditMouseDown;

    // ---- Constituent controls (owned by this widget) ------------------------
    ui::FlexGrid* MsFlexGrid1 = nullptr;
    ui::TextBox* txtEdit1 = nullptr;
    ui::Frame* FrmFiltros = nullptr;
    ui::TextBox* txtBuscar = nullptr;
    ui::ComboBox* CboFiltroCampo = nullptr;
    ui::ComboBox* CboRegistros = nullptr;
    ui::Toolbar* Toolbar1 = nullptr;
    ui::Frame* FrmComandos = nullptr;
    ui::ComboBox* cboPagSelect = nullptr;
    ui::CommandButton* cmdColumnas = nullptr;
    ui::CommandButton* cmdPrimero = nullptr;
    ui::CommandButton* cmdAnterior = nullptr;
    ui::CommandButton* cmdSiguiente = nullptr;
    ui::CommandButton* cmdUltimo = nullptr;
    ui::Toolbar* Toolbar2 = nullptr;
    ui::Image* ImgOrdenN = nullptr;
    ui::Image* ImgOrdenAsc = nullptr;
    ui::Image* ImgOrdenDesc = nullptr;
    ui::Label* lblPaginas = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    ui::ProgressBar* Pbar = nullptr;
    ui::CommandButton* CmdCancel = nullptr;

    // ---- State read by the host's tests and the sheet ------------------------
    QString Tabla() const { return tabla_; }
    const grid::TablaAliasT& TablaAlias() const { return tablaAlias_; }
    QString CamposTodos() const { return camposTodos_; }
    QString CamposElegidos() const { return camposElegidos_; }
    QString OrdinalesFecha() const { return ordinalesFecha_; }
    QString Filtro() const { return filtro_; }
    QString CondicionWhere() const { return condicionWhere_; }
    long TotalRegistros() const { return totalRegistros_; }
    int ColumnaOrden() const { return columnaOrden_; }
    bool CancelarCarga() const { return cancelarCarga_; }
    // The last page statement sent to the database.
    QString UltimaSentencia() const { return ultimaSentencia_; }

    // ---- User commands (the handlers of the bars) ------------------------------
    void UserControl_Resize();
    void cmdColumnas_Click();
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void ImgOrdenN_Click();
    void CmdCancel_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void ButtonMenuClick(ui::ToolbarButton& boton, ui::ButtonMenu& item, int& modo);
    void CboRegistros_KeyDown(int& KeyCode);
    void CboRegistros_KeyPress(int& KeyAscii);
    void CboRegistros_Click();
    void cboPagSelect_Click();
    void MsFlexGrid1_KeyDown(int& KeyCode, int Shift);
    void txtBuscar_KeyDown(int& KeyCode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void crearControles();
    void crearBarraFiltros();
    void crearBarraComandos();
    void conectarEventos();
    void marcarMenu(ui::ToolbarButton& boton, int valor);
    void cambiada(const QString& propiedad);
    int trampa(const vb::VbError& e, const QString& rutina) const;

    void CargarAlias();
    QString ListaConAlias(const QString& lista) const;
    QString ListaPagina() const;
    void ArmarWhere();
    QString ArmarPaginacion();
    bool paginasPorClave(bool& descendente) const;
    QString firmaPaginas() const;
    void anotarPagina(const ado::Recordset& rs, const grid::FuenteConClave& filas);
    void ArmarOrden();
    void quitarFiltro();
    void mostrarEstado();
    void MostrarPagina();
    void ReponerCombos();
    void BuscarFiltrar();
    void encabezadoVacio(ado::Recordset& rs, bool ajustarColumnas);
    bool esColumnaFecha(int ordinal) const;
    void llenarPaginas(long paginas);
    std::map<QString, int> anchosMostrados() const;
    void reponerAnchos(const std::map<QString, int>& anteriores);

    // Properties
    QString sql_;
    QString primaryKey_ = QStringLiteral("ID");
    int find_ = 2;
    int order_ = 1;
    long alignCommandBar_ = 2;
    long alignFilterBar_ = 1;
    long pageSize_ = 5;
    bool anchoColFijo_ = true;
    QString camposSel_;
    QString campos_;
    QString ordinalSel_;
    bool columnas_ = false;
    bool ocultarOrdenar_ = false;
    QString orderBy_;
    QString ordenPagina_; // the order the pages are read with (grid::OrdenPagina)
    int ordenSent_ = 0;
    int formatDate_ = 103;

    // Private state
    QString tabla_;
    grid::TablaAliasT tablaAlias_ = grid::TablaAliasT(1);
    QString camposTodos_;
    QString camposElegidos_;
    QString ordinalesFecha_;
    QString filtro_;
    QString condicionWhere_;
    long totalRegistros_ = 0;
    long paginaActual_ = 1;
    long ultimaPagina_ = 0;
    int columnaOrden_ = 0;
    bool cargando_ = false;
    bool cancelarCarga_ = false;
    int cuentaArriba_ = 0;
    int cuentaAbajo_ = 0;
    QString ultimaSentencia_;
    QStringList cambiadas_;
    // Where the pages found so far start, while the rows go by the key.
    grid::CotasPagina cotas_;
    long paginaPedida_ = 0; // the page the last statement asked for
    bool claveDescendente_ = false;
    bool recordarPaginas_ = false;
};
