#include "import/LecturaImportacion.h"

#include "platform/variant/VbError.h"
#include "toolkit/Codificacion.h"

#include <QFile>

namespace importacion {

namespace {

const QChar kTab(9);
const QChar kLf(10);
const QChar kCr(13);

// The file's text; error 53 when it does not open.
QString LeerTexto(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw vb::VbError(ErrArchivoNoEncontrado, QStringLiteral("File not found"));
    return toolkit::DecodificarTexto(archivo.readAll());
}

} // namespace

std::vector<Registro> LeerRegistros(const QString& ruta, bool separaTab)
{
    const QString texto = LeerTexto(ruta);
    std::vector<Registro> registros;
    long linea = 1;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    while (inicio <= n) {
        qsizetype fin = inicio;
        while (fin < n && texto.at(fin) != kCr && texto.at(fin) != kLf)
            ++fin;
        QString renglon = texto.mid(inicio, fin - inicio);
        if (separaTab) {
            for (const QString& pieza : renglon.split(kTab))
                registros.push_back({pieza, linea});
        } else {
            renglon.replace(kTab, QLatin1Char(' '));
            registros.push_back({renglon, linea});
        }
        if (fin >= n)
            break;
        inicio = fin + 1;
        if (texto.at(fin) == kCr && inicio < n && texto.at(inicio) == kLf)
            ++inicio; // CR LF ends the line as one
        ++linea;
    }
    return registros;
}

QStringList Campos(const QString& registro)
{
    return registro.split(QLatin1Char(','));
}

const QString& Campo(const QStringList& campos, int n)
{
    if (n < 0 || n >= campos.size())
        throw vb::VbError(ErrIndiceFueraDeRango, QStringLiteral("Subscript out of range"));
    return campos.at(n);
}

LectorValores::LectorValores(const QString& ruta) : texto_(LeerTexto(ruta)) {}

void LectorValores::avanzar()
{
    const QChar c = texto_.at(pos_++);
    if (c == kLf || (c == kCr && (pos_ >= texto_.size() || texto_.at(pos_) != kLf)))
        ++linea_;
}

void LectorValores::saltarBlancos()
{
    while (pos_ < texto_.size() && texto_.at(pos_) == QLatin1Char(' '))
        avanzar();
}

QString LectorValores::Siguiente()
{
    if (FinArchivo())
        throw vb::VbError(ErrLecturaFinArchivo, QStringLiteral("Input past end of file"));
    saltarBlancos();
    const auto finValor = [this] {
        const QChar c = texto_.at(pos_);
        return c == QLatin1Char(',') || c == kCr || c == kLf;
    };
    QString valor;
    if (pos_ < texto_.size() && texto_.at(pos_) == QLatin1Char('"')) {
        avanzar();
        while (pos_ < texto_.size() && texto_.at(pos_) != QLatin1Char('"')) {
            valor += texto_.at(pos_);
            avanzar();
        }
        if (pos_ < texto_.size())
            avanzar(); // the closing quote
        // What follows the closing quote up to the separator is not read.
        while (pos_ < texto_.size() && !finValor())
            avanzar();
    } else {
        const qsizetype inicio = pos_;
        while (pos_ < texto_.size() && !finValor())
            avanzar();
        valor = texto_.mid(inicio, pos_ - inicio);
    }
    saltarSeparador();
    return valor;
}

void LectorValores::saltarSeparador()
{
    if (pos_ >= texto_.size())
        return;
    if (texto_.at(pos_) == QLatin1Char(',')) {
        avanzar();
        return;
    }
    if (texto_.at(pos_) == kCr)
        avanzar();
    if (pos_ < texto_.size() && texto_.at(pos_) == kLf)
        avanzar();
}

} // namespace importacion
