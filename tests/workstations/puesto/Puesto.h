#pragma once

#include "platform/ui/DialogScript.h"

#include <QString>
#include <QTextStream>
#include <memory>

class FrmPedidos;
class FrmMaClientes2;
class frmMA_Asistentes;

// One workstation of the office: the order-note, companies and attendees
// windows open on the run's connection, each saving new records as an
// operator does (the number or code the window proposes, the boxes filled,
// "GRABAR"). Every dialog is answered by the operator's rule: a time-out or
// a deadlock is tried again, any other error is left, a notice is accepted.
//
// Each save ends in one line of the report:
//   guardado <kind> <key>      the window says it stored the record
//   rechazado <kind> <key>     the window refused it and said so in a dialog
//   silencioso <kind> <key>    the window refused it without a word (a fault)
//   aviso <kind> <key> <title> <prompt>   a dialog shown during that save
// Kinds are "pedido", "empresa" and "asistente"; fields are separated by tabs.
class Puesto {
public:
    Puesto(int numero, QTextStream& informe);
    ~Puesto();

    void grabarPedido();
    void grabarEmpresa();
    void grabarAsistente();

    int guardados() const { return guardados_; }

private:
    // Runs one save and writes its line: `guardo` says whether the window
    // reports it stored.
    template <class F>
    void registrar(const QString& tipo, const QString& clave, F&& guardar);

    int numero_;
    QTextStream& informe_;
    ui::DialogScript operador_;
    std::size_t vistos_ = 0;
    int reintentos_ = 0;
    int serie_ = 0;
    int guardados_ = 0;
};
