#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The query-mask file "consultas.vmd": a headerless run of fixed-length
// records of 1202 bytes in the ANSI code page, text fields blank-padded,
// each record ended by CR LF. The table field is the key.
namespace lookup {

struct MascaraConsulta {
    QString Nombre; // 100 bytes, written, never matched
    QString Tabla;  // 100 bytes, the key
    QString Campos; // 500 bytes, "|COL1|COL2|"
    QString Where;  // 500 bytes, condition without WHERE

    static constexpr int kLargoNombre = 100;
    static constexpr int kLargoTabla = 100;
    static constexpr int kLargoCampos = 500;
    static constexpr int kLargoWhere = 500;
    static constexpr int kLargoRegistro = 1202;
};

// One record as stored: each field cut or padded with blanks to its width.
QByteArray codificarMascara(const MascaraConsulta& m);
// One record as read: the fields as stored, padding included. A short
// (last, cut) record reads as if the missing bytes were zeros.
MascaraConsulta decodificarMascara(const QByteArray& registro);

// Whether the file is there (an ordinary file).
bool existeArchivo(const QString& ruta);

// Reads records from the first until `acepta` takes one; nullopt when the
// file is absent or no record is taken. The table field handed to `acepta`
// is cleaned (characters 0 and 255 removed, trimmed).
std::optional<MascaraConsulta> leerMascaras(const QString& ruta,
                                            const std::function<bool(const QString& tablaLimpia)>& acepta);
// The first record whose cleaned table equals `tabla` trimmed, case ignored.
std::optional<MascaraConsulta> buscarMascara(const QString& ruta, const QString& tabla);

// Appends one record at the end of the file (creating it).
void agregarMascara(const QString& ruta, const MascaraConsulta& m);

// A record's column list as a comma list: "|" becomes ",", blanks trimmed,
// then one leading and one trailing comma dropped. The article lists pass
// their own separator in place of ",".
QString listaDeColumnas(const QString& campos, const QString& separador = QStringLiteral(","));

// Writes the seven default records. The start-up calls it when the file is missing.
void CrearMascarasConsultas(const QString& ruta);

// Column list of `Tabla` for the LIKE look-ups: `Campos` becomes the comma
// list ("*" when none), `Primero` its first column. `mostrarStock` is the
// run-state flag MostrarStockenConsultas (stock columns of the article view).
// Throws vb::VbError 5 when the taken list holds a single column.
void CamposMascara(const QString& ruta, const QString& Tabla, QString& Campos, QString& Primero, bool mostrarStock);

} // namespace lookup
