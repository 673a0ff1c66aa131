#pragma once

#include "platform/ado/Connection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

// The look-ups by name of the import: the code of the first row whose name
// column, trimmed, equals the trimmed name; "" when there is none, and then
// the name is noted for a warning (not when the name is blank). Answers
// are kept for one file (the tables they read do not change while it is
// read); a failing query raises the database's error.
namespace importacion {

// A company name as the company import stores it: every "'" becomes "´".
QString NombreEmpresa(const QString& nombre);

class Busquedas {
public:
    explicit Busquedas(ado::ConnectionPtr conexion) : conexion_(std::move(conexion)) { }
    // Forgets the answers kept so far (a new file starts).
    void Olvidar() { respuestas_.clear(); }
    // The warnings of the look-ups that found nothing since the last call,
    // e.g. "aviso: no hay ningún evento llamado "Expo"; se guarda vacío".
    QStringList TomarFaltantes() { return std::exchange(faltantes_, {}); }

    // CODIGO of the customer (VT_CLIENTES) named so, apostrophes as "´".
    QString Empresa(const QString& nombre);
    // IdConocimiento of the specialty with that description.
    QString Especialidad(const QString& descripcion);
    // CODIGO of the province (TA_ESTADOS) with that description.
    QString Provincia(const QString& descripcion);
    // ID of the event (MV_EVENTOS) with that name.
    QString Evento(const QString& nombre);

private:
    // `que` names what is looked up for the warning: "ningún evento llamado".
    QString Buscar(const QString& tabla, const QString& devuelto, const QString& clave, const QString& valor,
                   const QString& nombre, const char* que);

    ado::ConnectionPtr conexion_;
    QHash<QString, QString> respuestas_;
    QStringList faltantes_;
};

} // namespace importacion
