/*
 * Thin case-blind wrappers over QString searches and VB's trimming, shared by the look-up code.
 */
#include "lookup/Texto.h"

#include "platform/variant/Strings.h"

namespace lookup {

QString vbTrim(const QString& s)
{
    return vb::Trim(s);
}

QString vbRTrim(const QString& s)
{
    return vb::RTrim(s);
}

bool igual(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool contiene(const QString& texto, const QString& buscado)
{
    return texto.contains(buscado, Qt::CaseInsensitive);
}

int posicion(const QString& texto, const QString& buscado)
{
    // QString's qsizetype index is narrowed to int.
    return static_cast<int>(texto.indexOf(buscado, 0, Qt::CaseInsensitive));
}

QString reemplazarTodo(QString texto, const QString& de, const QString& a)
{
    return texto.replace(de, a, Qt::CaseInsensitive);
}

QString limpiarCampo(const QString& s)
{
    QString limpio;
    limpio.reserve(s.size());
    for (QChar c : s) {
        // Both characters are dropped wherever they occur, not only at the ends. For example, "AB"
        // followed by two zero characters and a blank gives "AB".
        if (c.unicode() != 0 && c.unicode() != 255)
            limpio.append(c);
    }
    return vbTrim(limpio);
}

} // namespace lookup
