#pragma once

#include "forms/common/FormularioEdicion.h"
#include "platform/ui/ErrorSteps.h"

#include <QPointer>

namespace ui {
class Frame;
class TabStrip;
} // namespace ui

// The person windows (attendees, contacts): the edit life cycle keyed by a
// person's full name, with no key proposal and no recordset of the window's
// own (the name check opens it, updatable, on the person's row and the
// window keeps it), focus colours, an "Observaciones" box that Enter neither
// leaves nor breaks, a company code whose customer data is copied into a
// disabled frame " Empresa ", and description labels (lblDetalle) written by
// the field check itself.
//
// A window builds its boxes (txtFields), lblDetalle labels, SSTab1 and
// Frame1 in its constructor, then calls conectarEventos(). It names its
// company label, the company message, and adds its own checks, look-ups
// and display steps through the virtual hooks below.
class FormularioPersona : public FormularioEdicion {
public:
    ui::TabStrip* SSTab1 = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::ControlArray<ui::Label> lblDetalle{QStringLiteral("lblDetalle")};
    ui::ControlArray<ui::Label> lblLabels{QStringLiteral("lblLabels")};
    // The box the last look-up acted on (its text seeds the LIKE look-up).
    QPointer<ui::TextBox> ControlActivo;

    // ---- Public operations ------------------------------------------------
    // Flags off, boxes cleared, only the name box enabled; no key proposed.
    void Inicializa() override;
    // Columns of the window's list (the contacts' documents); nothing here.
    virtual void Encolumnar() { }
    void InicializaDetalle() override;

    // The life cycle's names lead to the person windows' own checks.
    void CampoValida(int Index, ui::TextBox& Texto) override;
    bool Datosvalidos() override { return ValidarCampos(); }

    // ---- Handlers -----------------------------------------------------------
    void UtilKor1_Comando(const QString& comando) override;
    void txtFields_GotFocus(int Index) override;
    void txtFields_LostFocus(int Index) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_MouseDown(int Index, int Button, int Shift, float X, float Y) override;

protected:
    // Taken by MostrarRegistro itself (see there).
    void tomarMostrado() override { }
    FormularioPersona(const QString& nombre, int anchoTwips, int altoTwips, const QString& tabla);

    // Every box by index, stopping at the first failing one; "GRABAR"'s check.
    bool ValidarCampos();
    // The check of one box by its column: name, province, company, and the
    // window's own columns (validarColumna).
    void Campo_valida(ui::TextBox& caja);
    // The company's address block into the frame, from VT_CLIENTES.
    // Fills the company's frame from the company in its box; false when
    // there is none (the frame emptied).
    bool CargarDatosEmpresa();
    // The emptied frame's boxes taken as the record showed them.
    void tomarMarcoVacio();

    void MostrarRegistro() override;
    void GrabarRegistro() override;
    void Consultar() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // The whole table, paged on the name: the sheet cannot page a table on
    // its default key column "ID", which these tables do not have.
    QString ClavePlanilla() const override { return ColumnaClave(); }
    QString SentenciaPlanilla() const override { return QStringLiteral("SELECT * FROM ") + TablaActiva; }

    // ---- What each window sets ------------------------------------------------
    virtual ui::Label& EtiquetaEmpresa() = 0;
    virtual QString MensajeEmpresa() const = 0;
    // After a known company code was checked (the contacts refill the frame).
    virtual void EmpresaValidada() { }
    // Checks of the window's own columns; false when the column is not one
    // of them. A failure leaves its message in `mensaje`.
    virtual bool validarColumna(const QString& columna, const QString& valor, ui::TextBox& caja, QString& mensaje);
    // Steps of the display after the company data (labels of the window).
    virtual void pasosMostrar(ui::ErrorSteps& proc);
    // The look-up of a tag the window handles itself; false when it is not one.
    virtual bool consultarTag(const QString& tag, ui::TextBox& caja);
    // The name and company look-ups; `recortar`: the choice goes in trimmed.
    void consultarLista(ui::TextBox& caja, const QString& campo, const QString& sql, bool conColeccion, bool recortar);
    void consultarEmpresa(ui::TextBox& caja);
    // Simulated Enter on the box the look-up acted on.
    void enterEn(int indice);

    static bool esColumna(const ui::TextBox& caja, const QString& columna);
    ui::TextBox* cajaDe(const QString& columna) const;

    // Building the window: a bound box, a caption of lblLabels, a
    // description label of lblDetalle ("..."), in twips inside `padre`.
    ui::TextBox& crearCaja(QWidget* padre, int indice, const QString& campo, const QString& tag, int x, int y,
                           int ancho, int orden, bool multilinea = false);
    ui::Label& crearRotulo(QWidget* padre, int indice, const QString& caption, int x, int y, int ancho = 1740);
    ui::Label& crearDetalle(QWidget* padre, int indice, int x, int y, int ancho);
    // The tab control and the disabled frame " Empresa " on its first tab.
    void crearPestanas(int x, int y, int ancho, int alto);
    void crearMarcoEmpresa(int x, int y, int ancho, int alto);

    // What a reset does beyond the shared steps (tab shown, list emptied).
    virtual void alInicializar() { }

private:
    void validarNombre(const QString& Valor, ui::TextBox& caja);
    void validarProvincia(const QString& Valor, QString& mensaje);
    void validarEmpresa(const QString& Valor, QString& mensaje);
    void focoEnNombre();
};
