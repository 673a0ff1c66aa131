#pragma once

#include "platform/engine/AdoEnums.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <map>
#include <optional>

// Where the pages of a sheet ordered by its key start, as the grid has found
// them: page p starts at its first key, and the page after a full page starts
// beyond that page's last key. A jump then walks only from the nearest page
// already found, and a page seen before is read straight off the key. A text
// key's start is compared under the column's collation at every key walked
// past it, which may cost more than walking from the top (PostgreSQL checks
// the condition on every index entry): it is used only where the walk from it
// is no longer than the pages it skips. Kept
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

    // The keys of a page as shown, first and last, as SQL literals
    // (LiteralClave); `completa` when the page is full, so the next one starts
    // beyond the last. `texto` for a text key.
    void anotar(long pagina, const QString& clave, bool descendente, const QString& primera, const QString& ultima,
                bool completa, bool texto);

    std::optional<Cota> cercana(long pagina) const;

private:
    struct Inicio {
        QString condicion;
        bool texto = false;
    };
    QString firma_;
    std::map<long, Inicio> inicios_;
};

// A text as the SQL literal N'...' of exactly that text, every quote doubled;
// nothing when the text cannot be carried whole through a statement (NUL and
// other control characters, broken UTF-16).
std::optional<QString> LiteralTexto(const QString& texto);

// A key's value as read from its field, as a literal that the key's column
// compares with under its own collation, exactly as it orders its rows:
// whole numbers for integer columns, N'...' for char, nchar, varchar and
// nvarchar columns (the stored text, blanks included). Nothing for any other
// type or for Null: such pages are not remembered.
std::optional<QString> LiteralClave(ado::DataTypeEnum tipo, const vb::Variant& valor);

// char, nchar, varchar or nvarchar: a key LiteralClave writes as a text.
bool ClaveDeTexto(ado::DataTypeEnum tipo);

} // namespace grid
