#pragma once

#include <QString>
#include <vector>

// The hierarchy of a code table shown as a tree: codes arrive ordered, and a
// longer code than the current node's goes one level down, an equal one is
// its sibling, a shorter one climbs until it is not shorter. Only lengths count.
namespace lookup {

struct NodoArbol {
    QString clave;  // "A" & code; the root is "A"
    QString texto;  // code & " - " & description; the root "Consulta..."
    int padre = -1; // index of the parent node, -1 for the root
};

struct FilaArbol {
    QString codigo;
    QString descripcion;
};

// Node 0 is the root. A row whose key is already taken is left out and its
// index (in `filas`) reported in `repetidas`.
std::vector<NodoArbol> armarArbol(const std::vector<FilaArbol>& filas, std::vector<int>* repetidas = nullptr);

// Splits a node text at its first "-": code before, description after, both
// trimmed; a text without "-" is all description.
void partirTextoNodo(const QString& texto, QString& codigo, QString& descripcion);

} // namespace lookup
