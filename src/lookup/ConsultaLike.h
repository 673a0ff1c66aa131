#pragma once

#include <QString>
#include <functional>

// The LIKE look-ups: a search on any part of the text of the first
// configured column of a table, with a row limit and the table's fixed
// condition, opened in the look-up service.
namespace lookup {

// What the LIKE look-up reads from the run.
struct EntornoLike {
    QString rutaMascara;     // the mask file
    QString topConsArt;      // setting TopConsArt
    QString usaConsultaLike; // setting UsaConsultaLIKE
    QString tituloClientes;
    QString tituloProveedores;
    bool exigeClaveArticulos = false;
    bool mostrarStock = false;
    // Answers an error of the mask file (3 leave, 4 retry, 5 go on).
    std::function<int(const QString& rutina, long numero, const QString& descripcion)> trampa;
};

// What one LIKE look-up does: an optional message, then an optional
// look-up with its statement and returned column.
struct PlanLike {
    long filas = 0;
    QString tabla;   // the table after the article-view rename
    QString texto;   // the text after a title account was cleared
    QString mensaje; // shown first when not empty
    int estiloMensaje = 0;
    bool abre = false;
    QString sql;
    QString campoDevuelto;
    bool pasaCmpsDevueltos = false;
    bool asignaValor = false; // the chosen value goes back to the caller
    bool abandonado = false;  // left on an error answer
};

// Works out the statement for `Tabla` and the typed `Texto`; the text goes
// into its literal with quotes doubled.
PlanLike planConsultaLike(const QString& Tabla, const QString& Texto, bool PorCodigo, QString Filtro,
                          const EntornoLike& entorno);

// The environment of this run: settings, run-state values, the service's
// mask file, and the utility library's error dialog.
EntornoLike entornoDeEjecucion();

} // namespace lookup

// Runs the LIKE look-up for `Tabla` with the typed `Texto`; `Valor` receives
// the chosen value, trimmed, when a look-up ran. `Reservado` is ignored.
void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor, int Reservado, bool PorCodigo,
                     const QString& Filtro);
void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor);
