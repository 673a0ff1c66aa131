#pragma once

#include "lookup/EstadoConsultas.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Variant.h"
#include "toolkit/Util.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QTreeWidgetItem;

namespace ui {
class ComboBox;
class CommandButton;
class Frame;
class ListView;
class PictureBox;
class ScrollBar;
} // namespace ui

// The list dialog of the look-up service (caption "Consulta..."): the rows of
// one look-up query under a search box per column; the user picks one row, or
// ticks several in check-list mode. The service sets the public variables,
// loads and shows it modally, then reads the result variables after it hides.
class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- Public variables, in their declaration order --------------------
    vb::Variant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QString SQL;
    QString CampoDevuelto;
    lookup::Coleccion CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    vb::Variant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    lookup::Coleccion Valores;
    lookup::Coleccion Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;

    // ---- Public methods --------------------------------------------------
    void CalcularAncho();
    void Leer(long Cdesde, short Cuantas = 0);
    void Encolumnar();
    int Busqueda(long Clave, const QString& QueValor);
    int IndiceColumna(const QString& Columna);

    // ---- Handlers, callable as the events are raised ---------------------
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void HScroll1_Change();
    void CmbSearch_GotFocus(int j);
    void CmbSearch_LostFocus(int j);
    void CmbSearch_Change(int j);
    void CmbSearch_KeyDown(int j, int KeyCode, int Shift);
    void ListView1_KeyDown(int KeyCode, int Shift);
    void ListView1_ColumnClick(int columna); // 1-based column
    // Returns true when the key was consumed (F12 in an article look-up).
    bool Form_KeyDown(int KeyCode, int Shift);

    // ---- Controls ----------------------------------------------------------
    ui::PictureBox* picFields() const { return picFields_; }
    ui::ListView* ListView1() const { return lista_; }
    ui::ComboBox* CmbSearch(int j) const;
    int CmbSearchCount() const { return static_cast<int>(cajas_.size()); }
    ui::ScrollBar* HScroll1() const { return barra_; }
    ui::Frame* Frame1() const { return marco_; }
    ui::CommandButton* CmdAceptar() const { return aceptar_; }
    ui::CommandButton* CmdNueva() const { return nueva_; }
    ui::CommandButton* CmdCancelar() const { return cancelar_; }

    // Private state, readable for the service and for tests.
    bool EsArticulos() const { return esArticulos_; }
    const QString& TablaConsulta() const { return tablaConsulta_; }
    const QString& SQLOriginal() const { return sqlOriginal_; }
    int cajaActual() const { return cajaActual_; }
    // Column header texts and widths (twips), in column order.
    QStringList encabezados() const;
    std::vector<double> anchosColumnas() const;
    void setAnchoColumna(int indice, double twips); // 1-based

    // Where the widths file lives (the program folder unless a caller says).
    QString rutaAnchos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    ui::ComboBox* crearCaja(int j);
    QString colorFila();
    QString valorCelda(QTreeWidgetItem* fila, int k) const;
    void CargarAnchosColumnas();
    void ajustarColumnasAlContenido();
    void colocarCajas();
    void abrirDelTamanoDelContenido();
    void GrabarAnchosColumnas();
    void aplicarTwips(QWidget* w, double izquierda, double arriba, double ancho, double alto);
    void ordenar();
    void seleccionarFila(int p);
    bool F12Faltante();

    ui::PictureBox* picFields_ = nullptr;
    ui::ListView* lista_ = nullptr;
    QLabel* lblFieldName_ = nullptr;
    ui::ScrollBar* barra_ = nullptr;
    ui::Frame* marco_ = nullptr;
    ui::CommandButton* aceptar_ = nullptr;
    ui::CommandButton* nueva_ = nullptr;
    ui::CommandButton* cancelar_ = nullptr;
    std::vector<ui::ComboBox*> cajas_;
    std::vector<QString> camposCajas_;

    bool esArticulos_ = false;
    QString sqlOriginal_;
    QString sqlBase_;
    QString sqlCola_;
    QString tablaConsulta_;
    int cajaActual_ = 0;
    ado::RecordsetPtr rs_;
    toolkit::Util util_;
    bool ordenActivo_ = false;
    int claveOrden_ = 0;
    bool descendente_ = false;
    bool enCarga_ = false;
};
