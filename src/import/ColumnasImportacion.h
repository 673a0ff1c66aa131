#pragma once

#include "platform/ado/Connection.h"

#include <QString>
#include <optional>
#include <unordered_map>

// What the import knows of a target column, read once per table from the
// database's column list, and the SQL literal of a file's value for it: a
// value the column cannot hold whole is refused with its reason instead of
// being cut, turned into 0 or into 1900-01-01.
namespace importacion {

enum class ClaseColumna { Texto, Entero, Decimal, Real, Bit, Fecha, Otra };

struct InfoColumna {
    QString nombre;
    ClaseColumna clase = ClaseColumna::Otra;
    long tamano = 0;      // characters, for texts (0: no limit known)
    int precision = 0;    // digits, for decimals
    int escala = 0;       // decimals, for decimals
    long long minimo = 0; // range, for whole numbers
    long long maximo = 0;
    bool admiteNulo = true;
};

// A value's literal, or why the column cannot take it.
struct Literal {
    QString sql;   // the literal, when the value is accepted
    QString razon; // empty when accepted
    bool aceptado() const { return razon.isEmpty(); }
};

// The SQL literal of a file's value for the column. Texts keep their
// apostrophes (doubled inside the literal) and must fit the column;
// numbers are read with "." as decimal point and must fit the column's
// type; a flag takes any whole number (not 0 is 1) and the yes and no words
// (Verdadero/Falso, True/False, Sí/Si/S, No/N); dates are read as the
// engines read a datetime written as text, day first (d/m/y, y/m/d,
// yyyymmdd, the month by its Spanish or English name, an optional time with
// seconds, milliseconds, AM or PM); an empty number or date is no value
// (Null). "NULL" in any letter case is Null for every column. Null into a
// column that takes none is refused.
Literal LiteralColumna(const InfoColumna& columna, const QString& valor);

// The columns of the import's tables on one connection, read once each.
class EsquemaImportacion {
public:
    explicit EsquemaImportacion(ado::ConnectionPtr conexion) : conexion_(std::move(conexion)) { }
    // The column of the table (names blind to case); an unknown column is
    // of class Otra and takes its value as text. Raises the database's
    // error when the column list cannot be read. The reference stays valid
    // as long as the object.
    const InfoColumna& Columna(const QString& tabla, const QString& columna);

private:
    ado::ConnectionPtr conexion_;
    std::unordered_map<QString, std::unordered_map<QString, InfoColumna>> tablas_;
};

} // namespace importacion
