#pragma once

#include <QString>
#include <vector>

// The column-widths file "CONSULTASLEN.VMD": one line per table, two quoted
// fields ("TABLE","1440|1440|") ended by CR LF.
namespace lookup {

// The name a dialog's table is stored under (the stock view shares the
// article view's line).
QString tablaDeAnchos(const QString& tablaConsulta);

// Applies the lines of `tabla` (case ignored; the last line wins) to
// `anchos`, column by column, stopping at the first missing or unreadable
// entry. Nothing happens when the file is absent.
void cargarAnchos(const QString& rutaArchivo, const QString& tabla, std::vector<double>& anchos);

// Rewrites the file through "CONSULTASLEN.AUX" in the same folder: the lines
// of other tables in their order, then the line of `tabla`. A left-over work
// copy is removed when the rewrite fails.
void grabarAnchos(const QString& rutaArchivo, const QString& tabla, const std::vector<double>& anchos);

} // namespace lookup
