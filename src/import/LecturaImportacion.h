#pragma once

#include <QString>
#include <QStringList>

// Reading the text files of the import: the three ways a file is read, the
// record rule and the access to one field. Files are in the ANSI code page
// (Windows-1252). A file that cannot be opened raises error 53.
namespace importacion {

// VB's run-time errors that the import raises.
constexpr long ErrIndiceFueraDeRango = 9;   // a field number beyond the record
constexpr long ErrArchivoNoEncontrado = 53; // the file does not open
constexpr long ErrLecturaFinArchivo = 62;   // a value read past the end

// The whole file as records: every TAB becomes a space, then every LF (or,
// with separadorCR, every CR) separates records. Empty pieces are records too.
QStringList LeerArchivoCompleto(const QString& ruta, bool separadorCR);

// Line by line: a line ends at CR or CR LF; in each line every LF and TAB
// separates records. No TAB is turned into a space.
QStringList LeerPorLineas(const QString& ruta);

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

private:
    void saltarSeparador();
    QString texto_;
    qsizetype pos_ = 0;
};

} // namespace importacion
