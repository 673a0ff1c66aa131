#pragma once

#include "forms/common/RegistroMostrado.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QString>
#include <cstdint>
#include <vector>

class EditorCelda;

namespace toolkit {
class UtilKor;
}

// The life cycle every maintenance window shares: a column of bound boxes
// (txtFields) whose box 0 holds the key; Enter on the key searches it in the
// window's table and shows the found row (modify) or starts a new record;
// the command bar UtilKor1 raises "NUEVO", "BORRAR", "GRABAR", "PLANILLA",
// "CONSULTAR", "REPORTE", "CERRAR" and "CANCELAR"; "GRABAR" validates every
// box and writes the row through the window's recordset.
//
// A window builds its controls in its constructor (boxes added to txtFields
// with their DataField and Tag, labels to LBLDesc), then calls
// conectarEventos() once. Windows that work differently (the person windows)
// override the virtual steps.
//
// States: idle (flags off, key box alone enabled, bar in its idle group),
// new record (Nuevo), modify (Modifica, the row shown), saving (Grabando
// while "GRABAR" validates). A failed save or delete (HayError) stays in its
// state with the boxes as the user left them.
// Names, Tags and DataFields as the windows compare them: blanks around
// them and letter case not counted.
bool iguales(const QString& a, const QString& b);

class FormularioEdicion : public ui::Form {
public:
    ~FormularioEdicion() override;

    // ---- Members, in their order ------------------------------------------
    ado::RecordsetPtr rs;
    bool Nuevo = false;
    bool Baja = false;
    bool Modifica = false;
    bool Grabando = false;
    std::int16_t IndiceCampo = 0;
    QString TablaActiva;
    bool HayError = false;

    ui::ControlArray<ui::TextBox> txtFields{QStringLiteral("txtFields")};
    ui::ControlArray<ui::Label> LBLDesc{QStringLiteral("LBLDesc")};
    toolkit::UtilKor* UtilKor1 = nullptr;

    // ---- Public operations ------------------------------------------------
    // Validates one box; on the key box sets the mode and may show the row.
    virtual void CampoValida(int Index, ui::TextBox& Texto);
    // Every box in index order, stopping at the first failure.
    virtual bool Datosvalidos();
    // rs on "SELECT top 1 * FROM " & table, dynamic and optimistic.
    void AbrirRecordset(const QString& Tabla);
    // Back to idle with a proposed key.
    virtual void Inicializa();
    // Detail boxes on or off (the key box stays on), bar groups switched.
    virtual void DetalleOn(bool on);
    // Every box but the key box cleared.
    virtual void InicializaDetalle();
    // Description labels of the boxes that have one.
    virtual void VerRelacion();

    // ---- Handlers (the bar and the boxes call these) ------------------------
    virtual void UtilKor1_Comando(const QString& comando);
    virtual void txtFields_GotFocus(int Index);
    virtual void txtFields_LostFocus(int Index);
    virtual void txtFields_KeyDown(int Index, int& KeyCode, int Shift);
    virtual void txtFields_KeyPress(int Index, int& KeyAscii);
    virtual void txtFields_MouseDown(int Index, int Button, int Shift, float X, float Y);

    // The key column and the window's own table.
    const QString& ColumnaClave() const { return clave_; }
    const QString& Tabla() const { return tabla_; }

protected:
    FormularioEdicion(const QString& nombre, int anchoTwips, int altoTwips, QString tabla, QString clave);

    virtual void MostrarRegistro();
    virtual void GrabarRegistro();
    virtual void Consultar();

    void Form_Load() override;
    // Every key of the window goes to the command bar's hot keys: with its
    // Shift, Ctrl and Alt state, or, when that is no hot key, the key code
    // alone on windows that set teclaSoloCodigo_ (Shift+F5 is then F5).
    // There Ctrl+F4 closes the window in any state. A key that ran a
    // command is used up (KeyCode 0).
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // The bar's hot keys, as pressed, are the window's own, ahead of any
    // shortcut of its frame.
    bool ownsKey(int keyCode, int shift) const override;
    void Form_Unload(int& Cancel) override;

    // The data sheet's key column and statement.
    virtual QString ClavePlanilla() const;
    virtual QString SentenciaPlanilla() const;

    // Wires the boxes' events and the bar's command to the handlers.
    void conectarEventos();
    // The command bar across the top of the window.
    void crearBarra(int anchoTwips);

    // Focus to the key box with its text selected; a box that cannot take
    // the focus (disabled, hidden) leaves it where it was.
    void focoEnClave(bool seleccionar = true);
    static void enfocar(ui::TextBox& caja);
    // At the end of a box's KeyDown: the look-up command follows the box of
    // the key, or the box Enter moved the focus to (its GotFocus comes last).
    void consultaSegunFoco(ui::TextBox& caja);
    // True when a found row is shown; otherwise says why nothing is deleted.
    bool hayRegistroParaBorrar() const;
    // "BORRAR": a row must be shown and the user must confirm its removal.
    bool confirmaBaja() const;
    // The removal question alone, answered Yes.
    static bool preguntaBaja();
    // After the key search: a found row is shown (modify mode), a missing key
    // starts a new record; either way the detail is switched on.
    void aplicarClave(bool existe);
    // The focused box in the run's focus colours (CFondo, CLetra); a box
    // that loses the focus goes back to black on white.
    static void colorFoco(ui::TextBox& caja, bool conFoco);

    bool teclaSoloCodigo_ = false;

    // The in-cell editors of the window's grids. "GRABAR" first puts what an
    // open editor holds into its cell (or stops, the editor kept as typed).
    std::vector<EditorCelda*> editoresCelda_;
    bool edicionesCeldaTerminadas();

    // ---- The record as shown ---------------------------------------------
    // What the window showed of the stored record it loaded; a save of it
    // writes only what the user changed.
    RegistroMostrado mostrado_;
    // Takes the shown record: its row read again by ConsultaRegistro and the
    // text of every bound box. Windows with other controls add them.
    virtual void tomarMostrado();
    // The column that names the shown row in the window's table.
    virtual QString ColumnaRegistro() const { return clave_; }
    // "SELECT * FROM" the active table for the row rs stands on.
    QString ConsultaRegistro() const;
    // The text a control taken by tomarMostrado holds now.
    virtual QString textoControl(const QString& nombre) const;
    static QString nombreCaja(int Index);
    // Whether the user changed the box since the record was shown (always,
    // for a new record).
    bool cajaCambiada(int Index) const;
    // Before a save of a shown record: true when no column the user changed
    // was changed meanwhile by another workstation. Otherwise says so, shows
    // the record again as it is stored now and leaves HayError set.
    bool sinCambiosAjenos();
    // Shows the stored record again, as the key's Enter does.
    virtual void volverAMostrar();

private:
    // Every number box holds a number (or nothing); the first that does not
    // says so and takes the focus.
    bool numerosValidos();
    void proponerClave();

    QString tabla_;
    QString clave_;
};

// The operator's message: information icon, OK, "Aviso al operador...".
void AvisoOperador(const QString& mensaje);

// The text a save batch writes for a box: its text, or "NULL" (no date) for
// a date box (Tag "FECHA") left blank, which the server would otherwise
// store as 01/01/1900 and show back as a date.
QString TextoParaGrabar(const ui::TextBox& caja);
