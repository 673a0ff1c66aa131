#include "toolkit/Util.h"

#include <QDir>
#include <QRegularExpression>

namespace toolkit {

QString Util::QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2, const QString& c3) const
{
    QString r = texto;
    for (const QString* c : {&c1, &c2, &c3})
        if (!c->isEmpty())
            r.remove(*c, Qt::CaseSensitive);
    return r;
}

namespace {

QString reemplazar(const QString& texto, const QString& que, const QString& por, Qt::CaseSensitivity caso)
{
    // An empty search text would insert between every character.
    if (que.isEmpty())
        return texto;
    QString r = texto;
    return r.replace(que, por, caso);
}

} // namespace

QString Util::Reemplazar(const QString& texto, const QString& que, const QString& por) const
{
    return reemplazar(texto, que, por, Qt::CaseSensitive);
}

QString Util::SustituirTexto(const QString& texto, const QString& que, const QString& por) const
{
    return reemplazar(texto, que, por, Qt::CaseSensitive);
}

QString Util::ReemplazarTodo(const QString& texto, const QString& que, const QString& por) const
{
    return reemplazar(texto, que, por, Qt::CaseInsensitive);
}

QString Util::ReemplazarTexto(const QString& texto, const QString& que, const QString& por) const
{
    return reemplazar(texto, que, por, Qt::CaseInsensitive);
}

QString Util::RecortarTexto(const QString& texto) const
{
    qsizetype fin = texto.size();
    while (fin > 0 && (texto[fin - 1] == QLatin1Char(' ') || texto[fin - 1] == QChar(0)))
        --fin;
    return texto.left(fin);
}

int Util::ContarPalabras(const QString& texto) const
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return static_cast<int>(texto.split(blancos, Qt::SkipEmptyParts).size());
}

QString Util::AjustarTexto(const QString& texto, std::optional<int> largo) const
{
    if (!largo || *largo < 0)
        return texto;
    if (texto.size() >= *largo)
        return texto.left(*largo);
    return texto.leftJustified(*largo, QLatin1Char(' '));
}

QString Util::AjustarTexto(const vb::Variant& valor, std::optional<int> largo) const
{
    return AjustarTexto(NuloATexto(valor), largo);
}

QString Util::CarpetaConBarra(const QString& carpeta) const
{
    if (carpeta.isEmpty())
        return {};
    QString r = carpeta;
    if (QDir::separator() == QLatin1Char('/'))
        r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.size() > 1 && (r.endsWith(QLatin1Char('/')) || r.endsWith(QLatin1Char('\\'))))
        r.chop(1);
    if (r == QStringLiteral("/") || r == QStringLiteral("\\"))
        return QString(QDir::separator());
    return r + QDir::separator();
}

} // namespace toolkit
