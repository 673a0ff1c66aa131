#pragma once

#include "platform/variant/Variant.h"
#include "platform/variant/VbError.h"

#include <QString>
#include <optional>

class QWidget;

namespace ado {
class Field;
}

namespace toolkit {

// SQL dialect of the connected database, for date literals.
enum class DialectoSQL { SqlServer, Oracle, Access };

// The general utility object (gUtil): text and number helpers, SQL date
// literals, the calendar, the error dialog, the reversible scrambling of
// stored values and folder paths. The data layer, the look-up service and
// the list dialog keep their own instances; the rest of the program shares
// the one returned by gUtil() (Globales.h).
class Util {
public:
    // Numbers typed or shown by the regional settings (vb::regional()).
    // Blank or unreadable text gives 0. The thousands separator is read as
    // grouping where it groups by three; a lone thousands separator that
    // cannot be grouping (in "1.5") is read as the decimal sign. Digits past
    // the fourth decimal round half to even. Out of range raises error 6.
    vb::Currency TextoANumero(const QString& texto) const;
    std::int32_t TextoAEntero(const QString& texto) const; // rounded half to even
    double TextoADoble(const QString& texto) const;

    // Null and Empty give ""; any other value its VB text.
    QString NuloATexto(const vb::Variant& valor) const;
    QString NuloATexto(const ado::Field& campo) const;

    // Every occurrence of each given text removed (empty ones are skipped).
    QString QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2 = {},
                             const QString& c3 = {}) const;
    // Every occurrence replaced, letter case significant.
    QString Reemplazar(const QString& texto, const QString& que, const QString& por) const;
    QString SustituirTexto(const QString& texto, const QString& que, const QString& por) const;
    // Every occurrence replaced, blind to letter case.
    QString ReemplazarTodo(const QString& texto, const QString& que, const QString& por) const;
    QString ReemplazarTexto(const QString& texto, const QString& que, const QString& por) const;
    // Trailing blanks (and the NULs of fixed-length buffers) cut.
    QString RecortarTexto(const QString& texto) const;
    // Words separated by blanks, tabs or line breaks.
    int ContarPalabras(const QString& texto) const;
    // Cut to, or padded on the right with blanks to, the length; without a
    // length (or a negative one) the text is returned as it is.
    QString AjustarTexto(const QString& texto, std::optional<int> largo = std::nullopt) const;
    QString AjustarTexto(const vb::Variant& valor, std::optional<int> largo = std::nullopt) const;

    // The folder with exactly one trailing separator; "\" is read as a
    // separator. An empty folder stays empty (the current folder), never "/".
    QString CarpetaConBarra(const QString& carpeta) const;

    // SQL date literal of a date typed by the regional settings, for the
    // dialect set with setDialecto: 'yyyymmdd' (with ' hh:mm:ss' when the
    // text carries a time) for SQL Server and the embedded engine,
    // TO_DATE(...) for Oracle, #mm/dd/yyyy# for Access. Blank or unreadable
    // text gives NULL, so no statement compares with a wrong date.
    QString FechaSQL(const QString& fecha) const;
    QString FechaSQL(const QDateTime& fecha) const;
    DialectoSQL Dialecto() const { return dialecto_; }
    void setDialecto(DialectoSQL d) { dialecto_ = d; }

    // The calendar, starting on the date in texto (today when it holds none).
    // A picked date replaces texto (dd/mm/yyyy by the regional settings) and
    // gives true; a cancelled calendar leaves texto and gives false.
    bool ElegirFecha(QString& texto) const;

    // Set-up of a window at its load: a form gets key preview, so its
    // Form_KeyDown (and through it the command bar) sees every key first.
    // The flag is accepted as callers pass it.
    void PrepararFormulario(QWidget& ventana, std::optional<bool> bandera = std::nullopt) const;
    // Reset after work or an error: the busy mouse pointer goes back to the
    // default. The argument is accepted as the callers pass it (0).
    void RestablecerEstado(int modo = 0) const;
    void Restablecer(int modo = 0) const { RestablecerEstado(modo); }

    // The error dialog: "Ha ocurrido el Siguiente Error (n) description",
    // the routine named in the text and in the title, abort/retry/ignore
    // with the critical icon unless buttons are given. Returns the answer
    // (3 abort, 4 retry, 5 ignore); an error numbered 0 shows nothing and
    // returns 0.
    int DialogoError(const vb::VbError& error, std::optional<int> botones = std::nullopt,
                     const QString& rutina = {}) const;
    int DialogoError(long numero, const QString& descripcion, const QString& origen,
                     std::optional<int> botones = std::nullopt, const QString& rutina = {}) const;

    // Reversible scrambling of values kept in plain files: a printable text
    // of hexadecimal digits with a check. It hides a value from casual
    // reading only; it is no protection. Desencriptar of a text that is not
    // such a scramble gives the text unchanged.
    QString Encriptar(const QString& texto) const;
    QString Desencriptar(const QString& texto) const;

private:
    DialectoSQL dialecto_ = DialectoSQL::SqlServer;
};

} // namespace toolkit
