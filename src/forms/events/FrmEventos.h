#pragma once

#include "forms/common/EditorCelda.h"
#include "forms/common/FormularioEdicion.h"
#include "platform/ui/CheckBox.h"

#include <QPointer>
#include <memory>

namespace ui {
class FlexGrid;
class Frame;
class PictureBox;
class TabStrip;
} // namespace ui

// The events of the trade-fair organiser ("Eventos", MV_EVENTOS): the event
// name is the key box; Enter on it shows a stored event or starts a new
// one. Tab 0 holds the event's data, tab 1 the participating companies,
// edited in the grid through the in-cell editor. "GRABAR" writes the event
// and replaces its companies (MV_EVENTOSEP) in one statement batch; a new
// event takes the largest number plus one. "BORRAR" deletes the shown event.
// Opened as ui::SharedForm<FrmEventos>::get().Show().
class FrmEventos : public FormularioEdicion {
public:
    FrmEventos();
    ~FrmEventos() override;

    ui::TabStrip* SSTab1 = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::Frame* Frame2 = nullptr;
    ui::ControlArray<ui::Label> lblLabels{QStringLiteral("lblLabels")};
    ui::ControlArray<ui::CheckBox> Check1{QStringLiteral("Check1")};
    ui::FlexGrid* MsFlexGrid1 = nullptr;
    ui::TextBox* TxtEdit = nullptr;
    ui::PictureBox* PicGuia = nullptr;
    // The box or the grid editor that a look-up fills.
    QPointer<ui::TextBox> ControlActivo;

    // ---- Public operations ------------------------------------------------
    // Validates a bound box or the grid editor by its DataField.
    void CampoValida(ui::TextBox& Texto);
    void CampoValida(int Index, ui::TextBox& Texto) override;
    void Inicializa() override;
    void DetalleOn(bool on) override;
    // No description labels belong to this window.
    void VerRelacion() override { }
    // The in-cell editor's key rules on the companies grid.
    void MSFlex_EditKeyCode(int KeyCode, int Shift);
    EditorCelda& Editor() { return *editor_; }

    // ---- Handlers ------------------------------------------------------------
    void txtFields_GotFocus(int Index) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_MouseDown(int Index, int Button, int Shift, float X, float Y) override;
    void SSTab1_Click(int PreviousTab);

protected:
    void MostrarRegistro() override;
    void GrabarRegistro() override;
    void Consultar() override;
    // The sheet keeps its own default key column.
    QString ClavePlanilla() const override { return {}; }
    // The shown event: its boxes, its check boxes and its companies grid.
    void tomarMostrado() override;
    QString textoControl(const QString& nombre) const override;
    QString ColumnaRegistro() const override { return QStringLiteral("ID"); }
    static QString nombreMarca(int Index);
    static const QString kControlGrilla;

private:
    void construir();
    void InicializaGrillas();
    void LlenarGrilla();
    // The company code of the editor over column 0.
    void ValidarEmpresa(ui::TextBox& Texto);
    // A look-up list; the chosen value of `campo` as text ("" when cancelled).
    static QString Buscar(const QString& sql, const QString& campo);
    // Enter on a box as the user presses it.
    void EnterEn(int Index);
    void grabarEvento();
    void borrarEvento();

    std::unique_ptr<EditorCelda> editor_;
};
