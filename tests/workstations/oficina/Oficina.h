#pragma once

#include "platform/ado/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// An office of several workstations (separate processes of zelto_puesto,
// each a copy of the program's windows) saving on one database at the same
// time, for the workstation tests and the benchmark.
namespace oficina {

// What the workstations reported, all of them together.
struct Informe {
    std::map<QString, QStringList> guardados; // kind -> "key@workstation" the windows said they stored
    std::map<QString, int> rechazados;        // kind -> saves refused with a dialog
    QStringList silenciosos;                  // "kind key": refused without a word
    QStringList avisos;                       // "title | prompt" of every dialog shown
    QStringList fallas;                       // workstations that did not end well, and why
    std::map<QString, int> intentos;          // kind -> saves ended, stored or not
    int esperas = 0;                          // time-outs of a busy database shown
    int guardadosTrasEspera = 0;              // saves stored after a time-out and Retry
    double segundos = 0;                      // the time they were saving
    bool cumplido = false;                    // the office saw what it waited for

    int totalGuardados() const;
};

// What the office waits for, however long it takes (up to a generous
// bound), before it tells the workstations to stop: every workstation has
// ended `rondas` rounds (a note, a customer, an attendee), every kind has
// been stored at least once, and, with `espera`, a save has met a time-out
// of the busy database. A benchmark also asks for `segundos` of saving, to
// measure a rate; the tests leave it at 0. `hasta`, when given, must say so
// too: a test that does something to the database while they work says
// when it is done. It is asked from the thread that runs the office.
// `limite` bounds the wait in seconds: generous, however loaded the
// machine; a test whose own steps take long (a server stopped and started)
// gives a longer one.
struct Objetivo {
    int rondas = 2;
    bool espera = false;
    double segundos = 0;
    std::function<bool()> hasta = nullptr;
    int limite = 300;
};

// What the workstations' windows read: the account levels and titles, the
// ledger account customers are imputed to, and the customer 1102000001 the
// notes and attendees name.
void prepararBase(const ado::ConnectionPtr& cnn);

// Runs `puestos` workstations on the database of the connection string,
// with their program folders, reports and signals under `carpeta`: they all
// start saving once every one has its windows open, and stop when the
// office has seen the objective met. Gathers what they reported. `espera`
// > 0 sets their command timeout in seconds.
Informe trabajar(const QString& conexion, int puestos, const QString& carpeta, const Objetivo& objetivo,
                 int espera = 0);

// Whether a dialog's text reports a statement that ran out of time.
bool esEspera(const QString& texto);

} // namespace oficina
