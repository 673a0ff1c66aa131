#pragma once

#include "data/FilaLeida.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class DB_Dll;

// What an edit window showed of a stored record when it loaded it: the text
// of each control that holds a column (by a name the window gives it) and
// the record's row as read then. A save of that record writes only the
// controls whose text the user changed, so columns another workstation
// changed meanwhile keep their new values; where the user and another
// workstation changed the same column, the save does not write over it.
class RegistroMostrado {
public:
    // No record shown: every control counts as changed (a new record).
    void Limpiar();
    // The record just shown: its row read by `consulta`, which the save reads
    // again.
    void Empezar(DB_Dll& db, const QString& consulta);
    // The shown text of one control and the column it holds (none: a control
    // that is no column of the row, such as a grid cell).
    void Control(const QString& nombre, const QString& texto, const QString& columna = QString());

    bool HayRegistro() const { return !consulta_.isEmpty(); }
    // Whether the user changed the control since the record was shown; any
    // control of a new record, or one not taken, counts as changed.
    bool Cambiado(const QString& nombre, const QString& texto) const;
    // Reads the row again and names the columns the user changed (by the
    // texts the controls hold now) that another session changed as well.
    QStringList Conflictos(DB_Dll& db, const std::function<QString(const QString& nombre)>& textoActual) const;

private:
    struct Mostrado {
        QString texto;
        QString columna;
    };
    QString consulta_;
    data::FilaLeida fila_;
    std::map<QString, Mostrado> controles_;
};
