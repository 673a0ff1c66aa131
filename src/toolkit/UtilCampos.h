#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/TextBox.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace ui {
class Control;
class Form;
} // namespace ui

namespace toolkit {

// What a bound box can hold, from its column's type.
enum class ClaseColumna { Desconocida, Texto, Entero, Decimal, Fecha };

// Column facts that PrepararCampos needs.
struct ColumnaTabla {
    QString nombre;
    ClaseColumna clase = ClaseColumna::Desconocida;
    long largo = 0; // defined size of text columns
};

// The bound text boxes of the edit windows (gUtilCampos). Each box carries
// its column in DataField; the helpers fill, prepare, clear and filter them
// by that column.
class UtilCampos {
public:
    using Cajas = ui::ControlArray<ui::TextBox>;

    // Each box takes its column of the current row as text (Null as "", the
    // padding of text columns cut). Boxes bound to names that are not
    // columns of the row, and every box when there is no current row, are
    // left alone.
    void LlenarCampos(const Cajas& cajas, const ado::Recordset& rs) const;

    // Prepares each box from its column of the table: MaxLength is the
    // column's size for text columns (no limit for long texts), and the box
    // remembers what its column holds for FiltrarTecla. Boxes bound to
    // names that are not columns are left alone. The table's columns are
    // read once per connection string and table.
    void PrepararCampos(Cajas& cajas, const QString& tabla, const QString& conexion);
    void PrepararCampos(Cajas& cajas, const QString& tabla, const ado::ConnectionPtr& conexion);

    // Clears the bound boxes (those with a DataField) of the window; with
    // desde 1 every box but box 0. With segundo true, bound check boxes are
    // unchecked too. With a control name, every control of that name is
    // cleared instead (text boxes' text, labels' caption).
    void LimpiarCampos(QWidget& ventana, int desde = 0, bool segundo = false, const QString& nombre = {}) const;

    // Enter accepts the box being edited.
    bool EsTeclaAceptar(int KeyCode) const;
    // With Enter, moves the focus to the next control of the focused
    // window, in tab order, that can take it. The window is the one whose
    // control holds the focus, or the one given.
    void SiguienteCampo(int KeyCode) const;
    void SiguienteCampo(int KeyCode, ui::Form& ventana) const;

    // Filters a typed character for the box's column: whole-number columns
    // take digits and a leading "-"; decimal columns also take "," or ".",
    // which becomes the decimal separator, once; date columns take digits,
    // "/", "-", ":" and blanks. Any other character becomes 0 (refused).
    // Control characters and boxes of text or unprepared columns pass.
    void FiltrarTecla(ui::TextBox& caja, int& KeyAscii) const;

    QString SeparadorDecimal() const;

    // Whether a number box (whole-number or decimal column) holds a number
    // as the regional settings read it, or nothing. A text pasted into it
    // ("12abc") passes FiltrarTecla and does not; text, date and unprepared
    // boxes always do.
    bool ContieneNumero(const ui::TextBox& caja) const;
    // The operator's words for a number box that holds no number.
    static QString MensajeNoNumerico(const ui::TextBox& caja);

    // Index of the box bound to the column, blind to case and blanks
    // around it; -1 when none is.
    template <class T>
    int IndiceDataField(const QString& columna, const ui::ControlArray<T>& cajas) const
    {
        const QString buscada = columna.trimmed();
        for (int i : cajas.indices())
            if (cajas(i).DataField().trimmed().compare(buscada, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // What the box's column holds, as PrepararCampos left it.
    static ClaseColumna Clase(const ui::TextBox& caja);
    // Tells a box what it holds, for editors that no table prepares.
    static void setClase(ui::TextBox& caja, ClaseColumna clase);
    static ClaseColumna ClaseDeTipo(int adoType);

private:
    const std::vector<ColumnaTabla>& columnas(const QString& tabla, const QString& clave,
                                              const ado::ConnectionPtr& conexion);
    void aplicar(Cajas& cajas, const std::vector<ColumnaTabla>& columnas) const;

    QHash<QString, std::vector<ColumnaTabla>> cache_;
};

} // namespace toolkit
