#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

// Reading the text files of the import as a stream: a file is never held
// whole, only the line in hand. Each line is read as UTF-8 when its bytes
// are valid UTF-8 and as Windows-1252 otherwise (toolkit::DecodificarTexto);
// a file that starts with a UTF-16 byte-order mark, or whose first bytes are
// plainly UTF-16 text, is read as UTF-16. Every record keeps the number of
// the line it starts on, so a refused record can be found in its file.
namespace importacion {

// VB's run-time errors that the import raises.
constexpr long ErrIndiceFueraDeRango = 9;   // a field number beyond the record
constexpr long ErrArchivoNoEncontrado = 53; // the file does not open
constexpr long ErrEntradaSalida = 57;       // reading the file failed
constexpr long ErrLecturaFinArchivo = 62;   // a value read past the end

// Whether a file can be read, before it is opened: a FIFO or a device is
// never opened (it could block the import for ever).
struct EstadoArchivo {
    enum Clase { Legible, Inexistente, Ilegible };
    Clase clase = Legible;
    QString razon; // why it cannot be read, for Ilegible
};
EstadoArchivo ExaminarArchivo(const QString& ruta);

// Where a record ends.
enum class FinRegistro {
    CualquierFin,   // at CR LF, LF or a lone CR
    RetornoDeCarro, // at CR (CR LF as one); a lone LF stays inside the record.
                    // A file without any CR ends its records at LF.
};

// One line (or record) of a file and the line (from 1) where it starts.
struct Registro {
    QString texto;
    long linea = 0;
    QString fin;          // the line end that closed it ("" at the end of the file)
    qint64 siguiente = 0; // where the next line starts in the file, in bytes
    long lineaSiguiente = 0;
};

// The lines of a file, one at a time. After the last line end comes one
// more, empty, line.
class LectorLineas {
public:
    // Raises error 53 when the file does not open.
    explicit LectorLineas(const QString& ruta, FinRegistro fin = FinRegistro::CualquierFin);
    // The next line; false at the end of the file. Raises error 57 when
    // reading fails.
    bool Siguiente(Registro& registro);
    // Goes back (or on) to the line after `registro`.
    void VolverDespuesDe(const Registro& registro);
    // Whether the file is read as UTF-16.
    bool Utf16() const { return unidad_ == 2; }

private:
    bool Asegurar(qsizetype bytes);
    char16_t Unidad(qsizetype desde) const;
    QString Decodificar(qsizetype bytes) const;
    bool HayRetornoDeCarro();
    void Posicionar(qint64 posicion, long linea);

    QFile archivo_;
    FinRegistro fin_;
    int unidad_ = 1;           // bytes of a code unit: 1, or 2 for UTF-16
    bool grandeFinal_ = false; // UTF-16 big-endian
    qint64 inicioTexto_ = 0;   // after the byte-order mark
    QByteArray buffer_;
    qsizetype pos_ = 0;         // the next line's first byte in buffer_
    qint64 desplazamiento_ = 0; // the file position of buffer_'s first byte
    bool finArchivo_ = false;
    bool terminado_ = false;
    long linea_ = 1;
};

// The file as records, one per line (see FinRegistro). With separaTab every
// TAB separates records too (all of them on the same line); without it every
// TAB becomes a space. Blank lines give empty records.
class LectorRegistros {
public:
    LectorRegistros(const QString& ruta, FinRegistro fin, bool separaTab);
    bool Siguiente(Registro& registro);

private:
    LectorLineas lineas_;
    bool separaTab_;
    QStringList piezas_;
    qsizetype proxima_ = 0;
    long lineaPiezas_ = 0;
};

// The fields of a record: split at every ","; nothing is trimmed or unquoted.
QStringList Campos(const QString& registro);

// Field n of a record; raises error 9 when the record has no such field.
const QString& Campo(const QStringList& campos, int n);

// Sequential reading of comma-separated values: values end at "," or a line
// end, a value may be enclosed in double quotes (a comma or a line end
// inside does not separate), spaces before a value are skipped. A quote
// that is still open at the end of the file takes nothing with it: the
// value is refused and reading goes on at the line after the quote's.
class LectorValores {
public:
    explicit LectorValores(const QString& ruta); // raises error 53
    bool FinArchivo();
    // The next value; nullopt for a quote left open (LineaComillas() says
    // where). Raises error 62 at the end of the file.
    std::optional<QString> Siguiente();
    // The line (from 1) where the next value starts.
    long Linea();
    long LineaComillas() const { return lineaComillas_; }

private:
    bool Cargar();
    bool Hay();
    QChar Actual() const { return trozo_.at(pos_); }
    void SaltarSeparador();

    LectorLineas lineas_;
    Registro actual_; // the line in hand
    QString trozo_;   // its text and its line end
    qsizetype pos_ = 0;
    bool agotado_ = false;
    long lineaComillas_ = 0;
};

} // namespace importacion
