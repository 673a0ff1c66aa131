#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Reading the text files of the import (UTF-8 or Windows-1252, see
// toolkit::DecodificarTexto): the ways a file is read, the record rule and
// the access to one field. Every record keeps the number of the line it
// starts on, so a refused record can be found in its file. A file that
// cannot be opened raises error 53.
namespace importacion {

// VB's run-time errors that the import raises.
constexpr long ErrIndiceFueraDeRango = 9;   // a field number beyond the record
constexpr long ErrArchivoNoEncontrado = 53; // the file does not open
constexpr long ErrLecturaFinArchivo = 62;   // a value read past the end

// One record of a file and the line (from 1) where it starts.
struct Registro {
    QString texto;
    long linea = 0;
};

// The file as records, one per line: a line ends at CR LF, LF or CR, and the
// line end is never part of the record. With separaTab every TAB separates
// records too (all of them on the same line); without it every TAB becomes a
// space. Blank lines give empty records.
std::vector<Registro> LeerRegistros(const QString& ruta, bool separaTab = false);

// The fields of a record: split at every ","; nothing is trimmed or unquoted.
QStringList Campos(const QString& registro);

// Field n of a record; raises error 9 when the record has no such field.
const QString& Campo(const QStringList& campos, int n);

// Sequential reading of comma-separated values: values end at "," or a line
// end, a value may be enclosed in double quotes (a comma inside does not
// separate), spaces before a value are skipped.
class LectorValores {
public:
    explicit LectorValores(const QString& ruta); // raises error 53
    bool FinArchivo() const { return pos_ >= texto_.size(); }
    // The next value; raises error 62 at the end of the file.
    QString Siguiente();
    // The line (from 1) where the next value starts.
    long Linea() const { return linea_; }

private:
    void saltarBlancos();
    void saltarSeparador();
    void avanzar();
    QString texto_;
    qsizetype pos_ = 0;
    long linea_ = 1;
};

} // namespace importacion
