#pragma once

#include "forms/common/EditorCelda.h"
#include "forms/common/FormularioEdicion.h"
#include "platform/ui/CommonDialog.h"

#include <QPointer>
#include <memory>

namespace ado {
class Recordset;
}

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class PictureBox;
class TabStrip;
} // namespace ui

// The order notes for stands ("Pedidos", MV_PEDIDOS), keyed by their number
// IdComprobante: requesting company, contact, event (one of MV_EVENTOS, or a
// free-text name kept with IdEvento -1), stand data, budgets with their
// dates, a state, follow-up text and the attached files of MV_PEDIDOS_ARCH
// in two grids ("Archivos" and "Bocetos"). A save writes the note and its
// files as one batch of statements; the note's files are replaced on every
// save. Opened as ui::SharedForm<FrmPedidos>::get().Show().
class FrmPedidos : public FormularioEdicion {
public:
    FrmPedidos();
    ~FrmPedidos() override;

    // Box indexes of txtFields.
    enum Caja {
        cIdComprobante = 0,
        cFecha = 1,
        cIdEmpresa = 2,
        cEmpresa = 3,
        cContacto = 4,
        cEvento = 5,
        cPrimeraEvento = 6,
        cUltimaEvento = 16,
        cMedidas = 17,
        cProduccion = 18,
        cObservaciones = 19,
        cResponsable = 20,
        cProducto = 21,
        cPresupuestoInicial = 22,
        cPresupuestoFecha = 23,
        cPresupuestoFFecha = 24,
        cPresupuestoFinal = 25,
        cSeguimiento = 26,
    };

    ui::TabStrip* SSTab1 = nullptr;
    ui::Frame* frmEvento = nullptr;
    ui::ComboBox* cmbEstados = nullptr;
    ui::Label* lblIdEvento = nullptr;
    ui::ControlArray<ui::CheckBox> Check1{QStringLiteral("Check1")};
    ui::ControlArray<ui::Label> lblLabels{QStringLiteral("lblLabels")};
    ui::FlexGrid* MsFlexGrid1 = nullptr;
    ui::FlexGrid* MSFlexGrid2 = nullptr;
    ui::TextBox* TxtEdit = nullptr;
    ui::TextBox* txtEdit2 = nullptr;
    ui::PictureBox* PicGuia = nullptr;
    ui::PictureBox* PicGuia2 = nullptr;
    ui::ControlArray<ui::CommandButton> cmdVer{QStringLiteral("cmdVer")};
    ui::CommonDialog CD;
    // The box or grid editor that has the focus; the look-up acts on it.
    QPointer<ui::TextBox> ControlActivo;

    // ---- Public operations ------------------------------------------------
    void CampoValida(int Index, ui::TextBox& Texto) override;
    void Inicializa() override;
    void DetalleOn(bool on) override;
    // The key rules of the file grids' editors: Enter, Insert, Delete.
    void MSFlex_EditKeyCode(ui::FlexGrid& Grilla, ui::TextBox& Editor, int KeyCode, int Shift);

    // ---- Handlers -----------------------------------------------------------
    void UtilKor1_Comando(const QString& comando) override;
    void txtFields_GotFocus(int Index) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_MouseDown(int Index, int Button, int Shift, float X, float Y) override;
    void SSTab1_Click(int PreviousTab);
    void cmdVer_Click(int Index);

protected:
    void MostrarRegistro() override;
    // The shown note: its boxes, its state, its event and its file grids.
    void tomarMostrado() override;
    QString textoControl(const QString& nombre) const override;
    static const QString kControlArchivos;
    void GrabarRegistro() override;
    void Consultar() override;
    QString ClavePlanilla() const override { return QStringLiteral("IdComprobante"); }
    QString SentenciaPlanilla() const override { return QStringLiteral("SELECT * FROM VT_MV_PEDIDOS"); }

private:
    // Whether the user changed what a column of the note is written from.
    bool columnaCambiada(const char* columna, const char* caja) const;
    // Building (FrmPedidosDiseno.cpp).
    void crearControles();
    void crearDatos(QWidget* pagina);
    void crearMarcoEvento(QWidget* pagina);
    void crearPedido(QWidget* pagina);
    void crearGrilla(int indice, QWidget* pagina);
    ui::TextBox& crearCaja(QWidget* padre, int indice, const QString& campo, const QString& tag, int x, int y,
                           int ancho, bool multilinea = false);
    void rotulo(QWidget* padre, const QString& caption, int x, int y, int ancho = 1780);

    // The event frame filled from the event row, or cleared (rs at BOF).
    void MostrarEvento(ado::Recordset& rs);
    void LimpiarEvento();
    int indice(const QString& campo) const;

    // The file grids (FrmPedidosArchivos.cpp).
    void conectarGrilla(ui::FlexGrid& grilla, ui::TextBox& editor, ui::PictureBox& guia, int boton);
    void InicializaGrillas();
    void MsflexEditar(ui::FlexGrid& Grilla, ui::TextBox& Editor, int KeyAscii);
    void CargarArchivos(ui::FlexGrid& grilla, const QString& numero, const QString& tipo);
    void ArmarArchivos(ui::FlexGrid& grilla, const QString& numero, const QString& tipo, std::vector<QString>& lote);
    EditorCelda& editorDe(const ui::FlexGrid& grilla) const;

    // A new note was refused as its number was taken: the number the user
    // types next keeps the note on screen.
    bool numeroRepetido_ = false;

    std::unique_ptr<EditorCelda> editor1_;
    std::unique_ptr<EditorCelda> editor2_;
};
