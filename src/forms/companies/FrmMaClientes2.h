#pragma once

#include "forms/common/FormularioEdicion.h"
#include "platform/ui/CheckBox.h"

#include <QPointer>
#include <memory>

class AlertasCuenta;

namespace ui {
class ComboBox;
class CommandButton;
class ErrorSteps;
class FlexGrid;
class Frame;
class TabStrip;
} // namespace ui

// The companies window ("EMPRESAS"): the customer accounts of the chart of
// accounts (MA_CUENTAS) with their additional data (MA_CUENTASADIC), keyed
// by the account code in box 0. Enter on the code shows a stored account
// (found by its code or its optional code) or starts a new one; "NUEVO"
// proposes the next free code under the customers' title account. "GRABAR"
// validates every box and writes the chart row, the additional-data row, the
// inherited user groups of a new account and one action-log row; "BORRAR"
// marks the account as removed (Dada_De_Baja), never deleting a row.
// The window also serves suppliers (pClientes false); this program opens it
// for customers only. Opened as ui::SharedForm<FrmMaClientes2>::get().Show().
class FrmMaClientes2 : public FormularioEdicion {
public:
    FrmMaClientes2();
    ~FrmMaClientes2() override;

    // ---- Members ------------------------------------------------------------
    bool pClientes = true;
    QString TipoLista;
    QString ClaseDefault;
    bool CodigoRepetido = false;
    // The box that last took the focus and its text then.
    struct TextoAlEntrar {
        int indice = -1;
        QString texto;
    } alEntrar_;
    // A supplier's discounts Dto1 .. Dto3 as shown, which the save compares
    // with the boxes before recalculating the supplier's prices.
    vb::Currency Dto1Anterior;
    vb::Currency Dto2Anterior;
    vb::Currency Dto3Anterior;

    ui::TabStrip* SSTab1 = nullptr;
    ui::TabStrip* SSTab3 = nullptr;
    ui::ControlArray<ui::CheckBox> Chkfields{QStringLiteral("Chkfields")};
    ui::ControlArray<ui::Label> lblDetalle{QStringLiteral("lblDetalle")};
    ui::ControlArray<ui::Label> lblLabels{QStringLiteral("lblLabels")};
    ui::TextBox* TxtSucursal = nullptr;
    ui::TextBox* txtImputacion = nullptr;
    ui::Label* DescImputacion = nullptr;
    ui::CheckBox* ChkVerEnCpte = nullptr;
    ui::ComboBox* CmbMoneda = nullptr;
    ui::Label* LblMoneda = nullptr;
    ui::Label* LblCodigo = nullptr;
    ui::Label* LblPago = nullptr;
    ui::Label* lblLista = nullptr;
    ui::Label* LblLiquidacion = nullptr;
    ui::Label* lblDepositoEntrega = nullptr;
    ui::Label* lblCodOpt = nullptr;
    ui::Label* lblClase = nullptr;
    ui::Label* LblDesClase = nullptr;
    ui::Frame* FrmDomicilioFiscal = nullptr;
    ui::FlexGrid* MsFlexGrid1 = nullptr;
    ui::FlexGrid* MSFlexGrid5 = nullptr;
    // The floating editors of MsFlexGrid1 and MSFlexGrid5.
    ui::TextBox* TxtEdit = nullptr;
    ui::TextBox* txtEdit2 = nullptr;
    // The "&Saldos" page.
    ui::FlexGrid* MSFGDetalle = nullptr;
    ui::Label* LblSaldoActual = nullptr;
    ui::Label* LblValores = nullptr;
    // The "Alerts" page and its alerts of the shown account.
    ui::FlexGrid* MSFlexGrid2 = nullptr;
    ui::TextBox* txtAlert = nullptr;
    ui::CheckBox* chkActiva = nullptr;
    ui::CommandButton* cmdGuardar = nullptr;
    ui::CommandButton* cmdNuevo = nullptr;
    std::unique_ptr<AlertasCuenta> Alertas;
    // The box that a look-up fills.
    QPointer<ui::TextBox> ControlActivo;

    // ---- Public operations ----------------------------------------------------
    // The rule of one bound box (by its DataField); sets HayError.
    void ValidaCampo(ui::TextBox& Campo);
    void CampoValida(int Index, ui::TextBox& Texto) override;
    // Every box in index order, stopping at the first failure; the branch box
    // too while a branch is edited.
    bool ValidarCampos();
    bool Datosvalidos() override { return ValidarCampos(); }
    // The window ready for a new account: flags off, title prefix in the code
    // box, detail off.
    void NuevoRegistro(int Limpiar = 0);
    void Inicializa() override { NuevoRegistro(0); }
    void DetalleOn(bool on) override;
    void InicializaDetalle() override;
    void AbrirTablaPrincipal(const QString& Tabla);
    // True when the first code range of TA_RANGOS_DATOS_ADIC (in the
    // database's order) that holds the code has the given view.
    bool ValidaRangoVistas(const QString& Cuenta, const QString& Vista);
    // The index of the bound box of a column (-1 when none).
    int Indice(const QString& DataField) const;
    ui::TextBox& Caja(const QString& DataField);
    ui::CheckBox* Marca(const QString& DataField);

    // ---- Handlers ---------------------------------------------------------------
    void UtilKor1_Comando(const QString& comando) override;
    void txtFields_GotFocus(int Index) override;
    void txtFields_LostFocus(int Index) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_MouseDown(int Index, int Button, int Shift, float X, float Y) override;
    void Chkfields_Click(int Index);
    // The "&Saldos" page loads the shown account's balance when shown.
    void SSTab1_Click(int PreviousTab);

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void MostrarRegistro() override { AsignarDatos(); }
    // The shown account: its boxes, check boxes, currency, imputation
    // account and custom fields (a branch is taken as new).
    void tomarMostrado() override;
    QString textoControl(const QString& nombre) const override;
    // Whether the user changed a control of a stored account (always, for
    // a new one).
    bool controlCambiado(const QString& nombre) const;
    void GrabarRegistro() override { GrabarCuenta(); }
    void Consultar() override { ConsultaCampo(); }
    QString ClavePlanilla() const override { return QStringLiteral("Codigo"); }
    QString SentenciaPlanilla() const override;

private:
    // Building (FrmMaClientes2Diseno.cpp).
    void crearControles();
    ui::TextBox& crearCaja(QWidget* padre, int indice, const char* campo, const char* tag, const char* rotulo, int x,
                           int y, int ancho);
    void rotulo(QWidget* padre, const QString& caption, int x, int y, int ancho);
    void ocultarCaja(const QString& DataField);
    void detalle(QWidget* padre, const ui::TextBox& caja);
    void crearGrillas();
    void crearSaldos(QWidget* pagina);
    void crearAlertas(QWidget* pagina);
    void conectarGrillas();

    // Showing (FrmMaClientes2Registro.cpp).
    void AsignarDatos();

    // Field rules and look-ups (FrmMaClientes2Campos.cpp).
    void ConsultaCampo();
    // How a field rule ends: on to the description step, straight to the
    // error notice, or out of the validation.
    enum class FinRegla { Descripcion, Aviso, Salir };
    FinRegla aplicarRegla(ui::TextBox& Campo, const QString& columna, QString& mensaje);
    bool mostrarDescripcion(ui::TextBox& Campo, const QString& columna, QString& mensaje);
    // The rules of single columns: the error found, empty when none.
    QString reglaSucursal(ui::TextBox& Campo, const QString& valor);
    QString reglaCodigoPostal(ui::TextBox& Campo, const QString& valor);
    QString reglaObligatorio(ui::TextBox& Campo, const QString& valor);
    QString reglaCuit(ui::TextBox& Campo, const QString& valor);
    QString reglaClase(ui::TextBox& Campo, const QString& valor);
    QString reglaListaProveedor(ui::TextBox& Campo, const QString& valor);
    QString reglaRetencion(ui::TextBox& Campo, const QString& valor);
    QString reglaImputacion(ui::TextBox& Campo, const QString& valor);
    QString reglaLimitesCredito(ui::TextBox& Campo, const QString& valor);
    QString reglaCodigoOpcional(ui::TextBox& Campo, const QString& valor);
    QString reglaCondicion(ui::TextBox& Campo, const QString& valor);
    void avisoError(ui::TextBox& Campo, QString& mensaje);
    // False when the code's form is wrong: the rule has shown its own
    // message and the validation ends there.
    bool validarCodigo(ui::TextBox& Campo, QString valor, QString& mensaje);
    // The notice of a new account's code that another account took meanwhile.
    static QString CodigoYaUtilizado();
    void validarSucursal(ui::TextBox& Campo, const QString& valor);
    QString validarImputacion(const QString& valor);

    // Saving (FrmMaClientes2Grabar.cpp): one list of steps under one error
    // trap, built by the pasos* functions in the order they run.
    struct GrabacionCuenta;
    void GrabarCuenta();
    int respuestaErrorGrabacion(GrabacionCuenta& g, const vb::VbError& e);
    void pasosApertura(ui::ErrorSteps& proc, GrabacionCuenta& g);
    void abrirDatosAdicionales(GrabacionCuenta& g);
    void pasosBaja(ui::ErrorSteps& proc, GrabacionCuenta& g);
    void pasosCampos(ui::ErrorSteps& proc, GrabacionCuenta& g);
    void grabarCaja(GrabacionCuenta& g, int indice);
    void pasosDescuentosProveedor(ui::ErrorSteps& proc);
    void grabarDescuentosCondicion(int fila);
    void pasosPersonalizados(ui::ErrorSteps& proc, GrabacionCuenta& g);
    void pasosCierre(ui::ErrorSteps& proc, GrabacionCuenta& g);
    void actualizarCostosProveedor();
    static bool existeCuentaContable(const QString& codigo);
    void grabarCuentaContable(const QString& codigo, const QString& tipoVista);
    void rechazarCodigoTomado(GrabacionCuenta& g);
    void heredarGrupos(const QString& codigo);

    // Enter on a box, as the user presses it (FrmMaClientes2Campos.cpp).
    void enterEn(int Index);
    void enterSucursal();
    void enterImputacion();
};
