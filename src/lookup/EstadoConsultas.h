#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What the look-up library takes from the run: the settings reader, the
// run-state values it reads and writes, and the program folder.
namespace lookup {

// A collection of the look-up service (VB's Collection of texts); a null
// pointer is "no collection" (Nothing).
using Coleccion = std::shared_ptr<QStringList>;
inline Coleccion nuevaColeccion()
{
    return std::make_shared<QStringList>();
}

// One value of the settings table by key; a missing key gives a single
// blank. The start-up hands the configuration's own reader; until then the
// settings table is read on the data layer's connection.
using LectorCfg = std::function<QString(const QString& clave)>;
void setLectorCfg(LectorCfg lector);
QString Cfg(const QString& clave);

// Run-state values the look-ups use. The start-up copies them from the
// configuration it loaded; the LIKE look-ups rewrite gTopConsulta.
struct EstadoConsultas {
    bool MostrarStockenConsultas = false;
    bool EXIGECLAVECONSULTALIKEARTICULOS = false;
    QString TituloClientes;
    QString TituloProveedores;
    long gTopConsulta = 0;
    // Executable names of sibling programs for which the catalogue look-up
    // never takes the mask road (none for this program alone).
    QStringList programasSinMascara;
};
EstadoConsultas& estadoConsultas();

// The folder of the look-up files the program writes (masks, column widths),
// with its trailing separator: the program folder of a portable copy (or
// ZELTO_HOME), otherwise the user's data folder.
QString carpetaPrograma();

// A setting counts as on when it reads "SI" in any case.
bool esSi(const QString& valor);

} // namespace lookup
