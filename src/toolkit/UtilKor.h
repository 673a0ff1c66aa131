#pragma once

#include "platform/ui/Control.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace toolkit {

// The command bar of every edit window, placed on it as UtilKor1.
//
// Eight commands, each a button and a hot key; pressing either raises the
// one command event, onComando, with the command's text:
//
//   command      hot key            group
//   "NUEVO"      F2                 idle
//   "CONSULTAR"  F3                 (only while ConsultaHabilitada)
//   "BORRAR"     F4, Ctrl+Del       edit
//   "GRABAR"     F5                 edit
//   "REPORTE"    F6
//   "PLANILLA"   F8
//   "CANCELAR"   Esc                edit
//   "CERRAR"     F10, Ctrl+F4       idle
//
// Plain Del is left to the text boxes, where it deletes characters: the
// window hands every key to ProcesarTecla before its boxes see it.
//
// A command is offered only while its button is enabled: its design flag
// (nuevoenabled ... cerrarenabled, set once per window), its state switch
// for the grouped buttons, ConsultaHabilitada for "CONSULTAR", and the bar's
// own Enabled. A hot key of a command that is not offered does nothing.
//
// State switches: the windows' DetalleOn writes five numbered switches,
// 1, 3 and 7 for the edit-state group ("GRABAR", "BORRAR", "CANCELAR") and
// 2 and 8 for the idle-state group ("NUEVO", "CERRAR"); setDetalle(on)
// writes all five at once. Switch 6 governs "REPORTE" alone (a window
// without a report of its own keeps it off). All switches start on.
//
// StyleBar: non-zero gives flat buttons, 0 raised ones. It is also a Qt
// property, so the form set-up can write it on a control found by name.
class UtilKor : public QWidget, public ui::Control {
    Q_OBJECT
    Q_PROPERTY(int StyleBar READ StyleBar WRITE setStyleBar)
    Q_PROPERTY(bool ConsultaHabilitada READ ConsultaHabilitada WRITE setConsultaHabilitada)

public:
    enum Comando { Nuevo, Borrar, Grabar, Planilla, Consultar, Reporte, Cerrar, Cancelar, CantidadComandos };

    explicit UtilKor(QWidget* parent = nullptr, const QString& nombre = QStringLiteral("UtilKor1"));
    ~UtilKor() override;

    // The command event: "NUEVO", "BORRAR", "GRABAR", "PLANILLA",
    // "CONSULTAR", "REPORTE", "CERRAR" or "CANCELAR".
    std::function<void(const QString& comando)> onComando;

    static QString Texto(Comando c);
    static QStringList Comandos();

    // Hot keys: raises the command of the key, when it is offered; true
    // when a command was raised.
    bool ProcesarTecla(int KeyCode, int Shift = 0);
    // The command whose hot key this is, offered now or not; -1 when none.
    static int ComandoDeTecla(int KeyCode, int Shift = 0);

    bool ConsultaHabilitada() const { return consultaHabilitada_; }
    void setConsultaHabilitada(bool on);

    // Design flags, one per button.
    bool nuevoenabled() const { return diseno_[Nuevo]; }
    bool borrarenabled() const { return diseno_[Borrar]; }
    bool grabarenabled() const { return diseno_[Grabar]; }
    bool planillaenabled() const { return diseno_[Planilla]; }
    bool consultaenabled() const { return diseno_[Consultar]; }
    bool reporteenabled() const { return diseno_[Reporte]; }
    bool cerrarenabled() const { return diseno_[Cerrar]; }
    bool cancelarenabled() const { return diseno_[Cancelar]; }
    void setnuevoenabled(bool on) { setDiseno(Nuevo, on); }
    void setborrarenabled(bool on) { setDiseno(Borrar, on); }
    void setgrabarenabled(bool on) { setDiseno(Grabar, on); }
    void setplanillaenabled(bool on) { setDiseno(Planilla, on); }
    void setconsultaenabled(bool on) { setDiseno(Consultar, on); }
    void setreporteenabled(bool on) { setDiseno(Reporte, on); }
    void setcerrarenabled(bool on) { setDiseno(Cerrar, on); }
    void setcancelarenabled(bool on) { setDiseno(Cancelar, on); }

    // Numbered state switches (1, 2, 3, 6, 7, 8); other numbers are ignored.
    bool Interruptor(int numero) const;
    void setInterruptor(int numero, bool on);
    // The edit state (on) or the idle state (off) of the two groups.
    void setDetalle(bool on);

    int StyleBar() const { return estilo_; }
    void setStyleBar(int estilo);

    void setEnabled(bool enabled) override;

    // Whether a command is offered now, and its button.
    bool Disponible(Comando c) const;
    bool Disponible(const QString& comando) const;
    QToolButton* Boton(Comando c) const { return botones_[c]; }
    QString Atajo(Comando c) const;

private:
    void setDiseno(Comando c, bool on);
    void actualizar();
    void lanzar(Comando c);

    std::array<QToolButton*, CantidadComandos> botones_{};
    std::array<bool, CantidadComandos> diseno_{};
    std::array<bool, CantidadComandos> estado_{};
    bool consultaHabilitada_ = false;
    int estilo_ = 1;
};

} // namespace toolkit
