#pragma once

#include <QDateTime>
#include <QString>

namespace ado {
class Connection;
}

namespace data {

// The copy of the database made before an import: beside the database file,
// named "<name>.copia-AAAAMMDD-HHMMSS.db" after the file, keeping the last
// kCopiasConservadas of them. A database on a server is not copied (its own
// tools do that): hecha is false and mensaje empty.
inline constexpr int kCopiasConservadas = 5;

struct CopiaPrevia {
    bool hecha = false;
    QString ruta;    // the copy, when made
    QString mensaje; // what to tell the user: where the copy is, or why it is missing
};

CopiaPrevia CopiarBaseAntesDeImportar(ado::Connection& cnn, const QDateTime& momento = QDateTime::currentDateTime());

} // namespace data
