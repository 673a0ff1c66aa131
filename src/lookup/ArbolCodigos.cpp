/*
 * Builds the code tree as a flat vector in which each node holds its parent's index, and splits
 * node texts back into code and description. armarArbol keeps a cursor on the last node added and
 * places each new key by comparing its length with the cursor's key.
 */
#include "lookup/ArbolCodigos.h"

#include "lookup/Texto.h"

#include <QSet>

namespace lookup {

std::vector<NodoArbol> armarArbol(const std::vector<FilaArbol>& filas, std::vector<int>* repetidas)
{
    std::vector<NodoArbol> nodos;
    nodos.reserve(filas.size() + 1);
    nodos.push_back({QStringLiteral("A"), QStringLiteral("Consulta..."), -1});
    // Keys are compared in upper case, so "a1" repeats "A1". The root's key counts as taken, so a
    // row with an empty code repeats the root.
    QSet<QString> claves{QStringLiteral("A")};
    int actual = 0;
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const QString clave = QStringLiteral("A") + filas[i].codigo;
        if (claves.contains(clave.toUpper())) {
            if (repetidas)
                repetidas->push_back(i);
            continue;
        }
        // Codes 1, 11, 2 trace as follows. "A2" (length 2) is shorter than "A11" (length 3), so
        // the cursor climbs to "A1". The lengths are now equal, so "A2" becomes the sibling of
        // "A1" under the root.
        while (actual > 0 && clave.size() < nodos[actual].clave.size())
            actual = nodos[actual].padre;
        int padre = 0;
        if (clave.size() == nodos[actual].clave.size())
            padre = nodos[actual].padre;
        else
            padre = actual; // longer (or the root is reached)
        if (padre < 0)
            padre = 0;
        nodos.push_back({clave, filas[i].codigo + QStringLiteral(" - ") + filas[i].descripcion, padre});
        claves.insert(clave.toUpper());
        actual = static_cast<int>(nodos.size()) - 1;
    }
    return nodos;
}

void partirTextoNodo(const QString& texto, QString& codigo, QString& descripcion)
{
    // Only the first "-" splits the text, so a code that itself contains "-" is cut there.
    const qsizetype guion = texto.indexOf(QLatin1Char('-'));
    if (guion < 0) {
        codigo.clear();
        descripcion = vbTrim(texto);
        return;
    }
    codigo = vbTrim(texto.left(guion));
    descripcion = vbTrim(texto.mid(guion + 1));
}

} // namespace lookup
