#pragma once

#include <QString>
#include <map>
#include <optional>

// Where the pages of a sheet ordered by its key start, as the grid has found
// them: page p starts at its first key, and the page after a full page starts
// beyond that page's last key. A jump then walks only from the nearest page
// already found, and a page seen before is read straight off the key. Kept
// for one statement (its text, order, condition and page size, the
// "firma"): any other statement forgets them, and so does every recount.
namespace grid {

class CotasPagina {
public:
    // The nearest known start at or before a page: that page's number and
    // the condition on the key where it starts.
    struct Cota {
        long pagina = 0;
        QString condicion;
    };

    // Remembers only for this statement; another one forgets what was found.
    void usar(const QString& firma);
    void olvidar();

    // The keys of a page as shown: first and last; `completa` when the page
    // is full, so the next one starts beyond the last. Keys that are not
    // whole numbers are not remembered.
    void anotar(long pagina, const QString& clave, bool descendente, const QString& primera, const QString& ultima,
                bool completa);

    std::optional<Cota> cercana(long pagina) const;

private:
    QString firma_;
    std::map<long, QString> inicios_;
};

// A key text as an SQL integer literal; nothing when it is not a whole number.
std::optional<QString> LiteralEntero(const QString& texto);

} // namespace grid
