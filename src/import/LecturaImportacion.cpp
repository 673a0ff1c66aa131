/*
 * Reads the import's text files in 256 KiB blocks and hands them out as lines, records or
 * comma-separated values. LectorLineas settles the encoding once from the first 512 bytes and the
 * line-end mode once from a scan of the whole file. It then splits on CR/LF, keeping the byte
 * offset and line number after every line so a caller can go back to any line end. LectorRegistros
 * splits those lines further at TAB, and LectorValores cuts values out of the line text plus its
 * line end, refilling across lines for quoted values. ExaminarArchivo classifies a path before any
 * reader opens it.
 */
#include "import/LecturaImportacion.h"

#include "platform/variant/VbError.h"
#include "toolkit/Codificacion.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

namespace importacion {

namespace {

const QChar kTab(9);
constexpr char16_t kLf = 10;
constexpr char16_t kCr = 13;

// Bytes read from the file at a time.
constexpr qint64 kBloque = 256 * 1024;
// Bytes looked at to tell UTF-16 text without a byte-order mark.
constexpr qsizetype kMuestra = 512;

// Whether the bytes look like UTF-16 text without its mark: at least two
// characters, all of them with one zero byte on the same side.
enum class FormaUtf16 { No, Little, Big };
// The sample must show a zero byte on one side in at least three quarters of its pairs, with none
// on the other side. With 8 pairs, 6 zero odd bytes give 24 >= 24, so Little; 5 give 20 < 24, so
// No. A single stray zero on the other side rules the sample out.
FormaUtf16 PareceUtf16(const QByteArray& muestra)
{
    const qsizetype pares = muestra.size() / 2;
    if (pares < 2)
        return FormaUtf16::No;
    qsizetype cerosPar = 0, cerosImpar = 0;
    // Stops at pares * 2, so an odd last byte of the sample is not looked at.
    for (qsizetype i = 0; i < pares * 2; i += 2) {
        cerosPar += muestra.at(i) == '\0';
        cerosImpar += muestra.at(i + 1) == '\0';
    }
    if (cerosPar == 0 && cerosImpar * 4 >= pares * 3)
        return FormaUtf16::Little;
    if (cerosImpar == 0 && cerosPar * 4 >= pares * 3)
        return FormaUtf16::Big;
    return FormaUtf16::No;
}

// Lets Decodificar take the Latin-1 shortcut for pure 7-bit text, where Latin-1, UTF-8 and
// Windows-1252 all give the same characters.
bool Ascii(const char* datos, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(datos[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

// QFileInfo::exists follows links, so a dangling link reports no file; isSymLink still tells it
// apart from a plain missing path. The directory test comes before isFile so a folder gets its own
// reason.
EstadoArchivo ExaminarArchivo(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists()) {
        if (info.isSymLink())
            return {EstadoArchivo::Ilegible, QStringLiteral("es un enlace a un archivo que no existe")};
        return {EstadoArchivo::Inexistente, QString()};
    }
    if (info.isDir())
        return {EstadoArchivo::Ilegible, QStringLiteral("es una carpeta, no un archivo")};
    if (!info.isFile())
        return {EstadoArchivo::Ilegible,
                QStringLiteral("no es un archivo común (una tubería, un dispositivo o un socket); se omite")};
    // Opened only to learn whether it can be read. The QFile closes when it goes out of scope; the
    // readers open the file again themselves.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (archivo.error() == QFileDevice::PermissionsError)
            return {EstadoArchivo::Ilegible, QStringLiteral("no hay permiso para leerlo")};
        return {EstadoArchivo::Ilegible, archivo.errorString()};
    }
    return {};
}

// ---------------------------------------------------------------------------

LectorLineas::LectorLineas(const QString& ruta, FinRegistro fin) : archivo_(ruta), fin_(fin)
{
    if (!archivo_.open(QIODevice::ReadOnly))
        throw vb::VbError(ErrArchivoNoEncontrado, QStringLiteral("File not found"));
    // A UTF-8 mark is skipped and leaves single-byte units. FF FE is little-endian and FE FF
    // big-endian. A UTF-16 guess without a mark keeps inicioTexto_ at 0, so no bytes are skipped.
    const QByteArray muestra = archivo_.read(kMuestra);
    if (muestra.startsWith("\xEF\xBB\xBF")) {
        inicioTexto_ = 3;
    } else if (muestra.startsWith("\xFF\xFE") || muestra.startsWith("\xFE\xFF")) {
        unidad_ = 2;
        grandeFinal_ = muestra.startsWith("\xFE\xFF");
        inicioTexto_ = 2;
    } else if (const FormaUtf16 u = PareceUtf16(muestra); u != FormaUtf16::No) {
        unidad_ = 2;
        grandeFinal_ = u == FormaUtf16::Big;
    }
    // Must come after the encoding is known, because the scan reads CR as a unit of that encoding.
    // The scan moves the file, hence the Posicionar back to the text's start.
    if (fin_ == FinRegistro::RetornoDeCarro && !HayRetornoDeCarro())
        fin_ = FinRegistro::CualquierFin;
    Posicionar(inicioTexto_, 1);
}

// Drops the buffer and sets desplazamiento_ to the new offset, keeping the rule that buffer_'s
// first byte sits at desplazamiento_ in the file.
void LectorLineas::Posicionar(qint64 posicion, long linea)
{
    if (!archivo_.seek(posicion))
        throw vb::VbError(ErrEntradaSalida, QStringLiteral("Device I/O error: ") + archivo_.errorString());
    buffer_.clear();
    pos_ = 0;
    desplazamiento_ = posicion;
    finArchivo_ = false;
    terminado_ = false;
    linea_ = linea;
}

bool LectorLineas::HayRetornoDeCarro()
{
    Posicionar(inicioTexto_, 1);
    // The blocks start at an even distance from the text, so a UTF-16
    // unit never straddles two of them.
    for (;;) {
        const QByteArray bloque = archivo_.read(kBloque);
        if (bloque.isEmpty()) {
            if (archivo_.error() != QFileDevice::NoError)
                throw vb::VbError(ErrEntradaSalida, QStringLiteral("Device I/O error: ") + archivo_.errorString());
            return false;
        }
        if (unidad_ == 1) {
            if (std::memchr(bloque.constData(), '\r', std::size_t(bloque.size())))
                return true;
            continue;
        }
        // i + 1 < size skips an odd trailing byte. A CR counts only with a zero high byte, which
        // sits at i + 1 in little-endian and at i in big-endian.
        for (qsizetype i = 0; i + 1 < bloque.size(); i += 2)
            if (bloque.at(grandeFinal_ ? i + 1 : i) == '\r' && bloque.at(grandeFinal_ ? i : i + 1) == '\0')
                return true;
    }
}

// Returns false only when the file ends before `bytes` bytes are available from pos_. Before
// reading, the consumed prefix is cut off and its length added to desplazamiento_, so offsets
// computed from pos_ stay right.
bool LectorLineas::Asegurar(qsizetype bytes)
{
    if (buffer_.size() - pos_ >= bytes)
        return true;
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        desplazamiento_ += pos_;
        pos_ = 0;
    }
    while (buffer_.size() < bytes && !finArchivo_) {
        const qsizetype antes = buffer_.size();
        buffer_.resize(antes + kBloque);
        const qint64 leidos = archivo_.read(buffer_.data() + antes, kBloque);
        // The buffer is shrunk back to what was really read before the error check, so it never
        // holds the unfilled tail.
        buffer_.resize(antes + (leidos > 0 ? leidos : 0));
        if (leidos < 0)
            throw vb::VbError(ErrEntradaSalida, QStringLiteral("Device I/O error: ") + archivo_.errorString());
        if (leidos == 0)
            finArchivo_ = true;
    }
    return buffer_.size() >= bytes;
}

// The caller must have made sure the unit's bytes are in the buffer. Example: little-endian bytes
// 0D 00 give 0x000D, a CR.
char16_t LectorLineas::Unidad(qsizetype desde) const
{
    const auto byte
        = [this, desde](qsizetype i) { return char16_t(static_cast<unsigned char>(buffer_.at(pos_ + desde + i))); };
    if (unidad_ == 1)
        return byte(0);
    return grandeFinal_ ? char16_t(byte(0) << 8 | byte(1)) : char16_t(byte(1) << 8 | byte(0));
}

// A stateless decoder per call makes each line decode on its own; no partial character carries
// over from the previous line.
QString LectorLineas::Decodificar(qsizetype bytes) const
{
    const char* datos = buffer_.constData() + pos_;
    if (unidad_ == 2) {
        QStringDecoder utf16(grandeFinal_ ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(QByteArrayView(datos, bytes));
    }
    if (Ascii(datos, bytes))
        return QString::fromLatin1(datos, bytes);
    return toolkit::DecodificarTexto(QByteArray(datos, bytes));
}

// largo counts the line's bytes scanned so far. After reading more, scanning resumes at largo
// instead of the line's start. When the file ends right after a line end, the next call finds no
// unit left and returns an empty last line with an empty fin.
bool LectorLineas::Siguiente(Registro& registro)
{
    if (terminado_)
        return false;
    registro.linea = linea_;
    qsizetype largo = 0;
    for (;;) {
        if (!Asegurar(largo + unidad_)) {
            // The end of the file: the rest is the last line (a stray odd
            // byte of a UTF-16 file included, as a replacement character).
            const qsizetype resto = buffer_.size() - pos_;
            registro.texto = Decodificar(resto);
            registro.fin.clear();
            pos_ += resto;
            terminado_ = true;
            break;
        }
        const qsizetype disponible = buffer_.size() - pos_;
        char16_t u = 0;
        while (largo + unidad_ <= disponible) {
            u = Unidad(largo);
            if (u == kCr || u == kLf)
                break;
            largo += unidad_;
        }
        // The end of the buffer was reached without a line end, so Asegurar is asked for more.
        if (largo + unidad_ > disponible)
            continue; // read on
        // The LF stays in the text and the scan goes on past it. The line number still counts it,
        // so later records report their real line.
        if (u == kLf && fin_ == FinRegistro::RetornoDeCarro) {
            // A lone LF inside the record: still a new line of the file.
            ++linea_;
            largo += unidad_;
            continue;
        }
        qsizetype fin = largo + unidad_;
        // A CR followed by LF is taken as one end, even when the LF is only in the next block. A
        // CR at the very end of the file stands alone.
        if (u == kCr && Asegurar(fin + unidad_) && Unidad(fin) == kLf)
            fin += unidad_;
        registro.texto = Decodificar(largo);
        registro.fin = fin - largo == unidad_ ? QString(QChar(u)) : QStringLiteral("\r\n");
        pos_ += fin;
        ++linea_;
        break;
    }
    // An absolute file offset. Together with lineaSiguiente it lets VolverDespuesDe resume right
    // after this line.
    registro.siguiente = desplazamiento_ + pos_;
    registro.lineaSiguiente = linea_;
    return true;
}

// A record with no line end was the last one, so the reader stays finished instead of producing
// one more empty line.
void LectorLineas::VolverDespuesDe(const Registro& registro)
{
    Posicionar(registro.siguiente, registro.lineaSiguiente);
    terminado_ = registro.fin.isEmpty();
}

// ---------------------------------------------------------------------------

LectorRegistros::LectorRegistros(const QString& ruta, FinRegistro fin, bool separaTab)
    : lineas_(ruta, fin), separaTab_(separaTab)
{
}

// With separaTab, a line such as "a\tb\t" yields three records, "a", "b" and "", in turn. All
// carry that line's number, an empty fin and zero offsets; the next line is read only once they
// are used up.
bool LectorRegistros::Siguiente(Registro& registro)
{
    if (proxima_ >= piezas_.size()) {
        Registro linea;
        if (!lineas_.Siguiente(linea))
            return false;
        if (!separaTab_) {
            registro = std::move(linea);
            registro.texto.replace(kTab, QLatin1Char(' '));
            return true;
        }
        piezas_ = linea.texto.split(kTab);
        lineaPiezas_ = linea.linea;
        proxima_ = 0;
    }
    registro = Registro{piezas_.at(proxima_++), lineaPiezas_, QString(), 0, 0};
    return true;
}

// "a,,b" gives three fields with an empty middle one; an empty record gives one empty field.
QStringList Campos(const QString& registro)
{
    return registro.split(QLatin1Char(','));
}

// Negative numbers fail the same way as numbers past the end.
const QString& Campo(const QStringList& campos, int n)
{
    if (n < 0 || n >= campos.size())
        throw vb::VbError(ErrIndiceFueraDeRango, QStringLiteral("Subscript out of range"));
    return campos.at(n);
}

// ---------------------------------------------------------------------------

LectorValores::LectorValores(const QString& ruta) : lineas_(ruta) { }

// trozo_ keeps the line end, so the value scanner sees CR and LF as separators. Only an empty last
// line gives an empty chunk, which the loop skips. agotado_ stops any further read once the lines
// are exhausted.
bool LectorValores::Cargar()
{
    while (pos_ >= trozo_.size()) {
        if (agotado_ || !lineas_.Siguiente(actual_)) {
            agotado_ = true;
            return false;
        }
        trozo_ = actual_.texto + actual_.fin;
        pos_ = 0;
    }
    return true;
}

bool LectorValores::Hay()
{
    return pos_ < trozo_.size() || Cargar();
}

bool LectorValores::FinArchivo()
{
    return !Hay();
}

// Hay runs first so that, once the current chunk is used up, the number is that of the line where
// the next value starts.
long LectorValores::Linea()
{
    Hay();
    return actual_.linea;
}

std::optional<QString> LectorValores::Siguiente()
{
    if (!Hay())
        throw vb::VbError(ErrLecturaFinArchivo, QStringLiteral("Input past end of file"));
    const auto finValor = [this] {
        const QChar c = Actual();
        return c == QLatin1Char(',') || c == QChar(kCr) || c == QChar(kLf);
    };
    // Only spaces are skipped before a value; trailing spaces of an unquoted value are kept.
    while (Hay() && Actual() == QLatin1Char(' '))
        ++pos_;
    QString valor;
    // A quoted value can run over several lines, line ends included, because Hay refills trozo_.
    // The first later quote closes it; there is no doubled-quote escape. Example: "a,b" x,c gives
    // a,b, and the x is skipped up to the comma.
    if (Hay() && Actual() == QLatin1Char('"')) {
        const Registro apertura = actual_;
        ++pos_;
        for (;;) {
            if (!Hay()) {
                // Open to the end of the file: the quote's line is refused
                // and the lines after it are read as they are.
                lineaComillas_ = apertura.linea;
                // Hay has already set agotado_ at the end of the file. Clearing trozo_ and
                // agotado_ makes the next Cargar read the line after the quote's.
                lineas_.VolverDespuesDe(apertura);
                trozo_.clear();
                pos_ = 0;
                agotado_ = false;
                return std::nullopt;
            }
            const qsizetype cierre = trozo_.indexOf(QLatin1Char('"'), pos_);
            const qsizetype hasta = cierre < 0 ? trozo_.size() : cierre;
            valor += QStringView(trozo_).mid(pos_, hasta - pos_);
            pos_ = hasta;
            if (cierre >= 0)
                break;
        }
        ++pos_; // the closing quote
        // What follows the closing quote up to the separator is not read.
        while (pos_ < trozo_.size() && !finValor())
            ++pos_;
    } else {
        while (pos_ < trozo_.size() && !finValor())
            valor += trozo_.at(pos_++);
    }
    SaltarSeparador();
    return valor;
}

// Takes exactly one separator: a comma, or a CR, an LF or CR LF. So a value ending "x\r\n" leaves
// the next value at the start of the next line.
void LectorValores::SaltarSeparador()
{
    if (pos_ >= trozo_.size())
        return;
    if (Actual() == QLatin1Char(',')) {
        ++pos_;
        return;
    }
    if (Actual() == QChar(kCr))
        ++pos_;
    if (pos_ < trozo_.size() && Actual() == QChar(kLf))
        ++pos_;
}

} // namespace importacion
