#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The records of an import file as the import takes them, one at a time,
// with their fields split; a record that holds something the database
// cannot take whole (a NUL character, a quote left open) comes with the
// field and the reason to refuse it.
namespace importacion {

enum class Lectura {
    Lineas,        // one record per line (any line end), TABs become blanks
    LineasHastaCr, // one record per line ending at CR: a lone LF stays in
                   // the record; TABs become blanks
    LineasYTabs,   // one record per line, a TAB separates records too
    TresValores,   // a stream of comma-separated values, three per record
};

struct Leido {
    long linea = 0;
    QStringList campos;
    bool vacio = false;
    QString campo; // the field that cannot be read, and why ("" when none)
    QString razon;
};

class FuenteRegistros {
public:
    virtual ~FuenteRegistros() = default;
    // The next record; false at the end of the file. Raises error 57 when
    // reading the file fails.
    virtual bool Siguiente(Leido& registro) = 0;
};

// The records of the file read the given way; raises error 53 when it does
// not open.
std::unique_ptr<FuenteRegistros> AbrirFuente(Lectura lectura, const QString& ruta);

} // namespace importacion
