/*
 * Records the row and control texts an edit window showed, so a later save can tell which controls
 * the user changed and which of those columns another session changed meanwhile.
 */
#include "forms/common/RegistroMostrado.h"

void RegistroMostrado::Limpiar()
{
    consulta_.clear();
    fila_ = data::FilaLeida();
    controles_.clear();
}

void RegistroMostrado::Empezar(DB_Dll& db, const QString& consulta)
{
    Limpiar();
    fila_ = data::FilaLeida::Leer(db, consulta);
    // An empty read leaves consulta_ empty, so HayRegistro stays false and every control counts as
    // changed.
    if (!fila_.Vacia())
        consulta_ = consulta;
}

void RegistroMostrado::Control(const QString& nombre, const QString& texto, const QString& columna)
{
    if (HayRegistro())
        controles_[nombre] = Mostrado{texto, columna.trimmed()};
}

bool RegistroMostrado::Cambiado(const QString& nombre, const QString& texto) const
{
    const auto it = controles_.find(nombre);
    return it == controles_.end() || it->second.texto != texto;
}

QStringList RegistroMostrado::Conflictos(DB_Dll& db,
                                         const std::function<QString(const QString& nombre)>& textoActual) const
{
    QStringList columnas;
    if (!HayRegistro())
        return columnas;
    const data::FilaLeida ahora = data::FilaLeida::Leer(db, consulta_);
    for (const auto& [nombre, mostrado] : controles_) {
        // Skipped: controls that hold no column, and those whose text the user left as shown.
        if (mostrado.columna.isEmpty() || textoActual(nombre) == mostrado.texto)
            continue;
        // A column held by two controls is listed once, whatever its letter case.
        if (fila_.Difiere(ahora, mostrado.columna) && !columnas.contains(mostrado.columna, Qt::CaseInsensitive))
            columnas << mostrado.columna;
    }
    return columnas;
}
