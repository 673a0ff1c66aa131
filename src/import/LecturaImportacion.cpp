#include "import/LecturaImportacion.h"

#include "platform/variant/VbError.h"

#include <QFile>
#include <QStringDecoder>

namespace importacion {

namespace {

const QChar kTab(9);
const QChar kLf(10);
const QChar kCr(13);

// The file's text in the ANSI code page; error 53 when it does not open.
QString LeerTexto(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw vb::VbError(ErrArchivoNoEncontrado, QStringLiteral("File not found"));
    const QByteArray bytes = archivo.readAll();
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

QStringList LeerArchivoCompleto(const QString& ruta, bool separadorCR)
{
    QString texto = LeerTexto(ruta);
    texto.replace(kTab, QLatin1Char(' '));
    texto.replace(separadorCR ? kCr : kLf, kTab);
    return texto.split(kTab);
}

QStringList LeerPorLineas(const QString& ruta)
{
    const QString texto = LeerTexto(ruta);
    QStringList registros;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fin = texto.indexOf(kCr, inicio);
        if (fin < 0)
            fin = texto.size();
        QString linea = texto.mid(inicio, fin - inicio);
        linea.replace(kLf, kTab);
        registros += linea.split(kTab);
        inicio = fin + 1;
        if (inicio < texto.size() && texto.at(inicio) == kLf)
            ++inicio; // CR LF ends the line as one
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

QString LectorValores::Siguiente()
{
    if (FinArchivo())
        throw vb::VbError(ErrLecturaFinArchivo, QStringLiteral("Input past end of file"));
    while (pos_ < texto_.size() && texto_.at(pos_) == QLatin1Char(' '))
        ++pos_;
    QString valor;
    if (pos_ < texto_.size() && texto_.at(pos_) == QLatin1Char('"')) {
        const qsizetype cierre = texto_.indexOf(QLatin1Char('"'), pos_ + 1);
        const qsizetype fin = cierre < 0 ? texto_.size() : cierre;
        valor = texto_.mid(pos_ + 1, fin - pos_ - 1);
        pos_ = cierre < 0 ? texto_.size() : cierre + 1;
        // What follows the closing quote up to the separator is not read.
        while (pos_ < texto_.size() && texto_.at(pos_) != QLatin1Char(',') && texto_.at(pos_) != kCr &&
               texto_.at(pos_) != kLf)
            ++pos_;
    } else {
        const qsizetype inicio = pos_;
        while (pos_ < texto_.size() && texto_.at(pos_) != QLatin1Char(',') && texto_.at(pos_) != kCr &&
               texto_.at(pos_) != kLf)
            ++pos_;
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
        ++pos_;
        return;
    }
    if (texto_.at(pos_) == kCr)
        ++pos_;
    if (pos_ < texto_.size() && texto_.at(pos_) == kLf)
        ++pos_;
}

} // namespace importacion
