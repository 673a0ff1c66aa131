/*
 * Keeps each bound text box's column class as a dynamic property, written by setClase and read by
 * Clase, so FiltrarTecla and ContieneNumero can judge input without the table. LimpiarCampos and
 * SiguienteCampo work on the controls that controlesDe lists. SiguienteCampo without a window
 * first finds one through formularioConFoco, then walks that form's own controls in tab order from
 * the active one.
 */
#include "toolkit/UtilCampos.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/variant/Conversions.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

namespace toolkit {

namespace {

// The class is stored under this name as the enum's int; a box that never got it reads as
// Desconocida.
constexpr char kPropiedadClase[] = "zeltoClaseColumna";

std::vector<ui::Control*> controlesDe(QWidget& ventana)
{
    std::vector<ui::Control*> lista;
    // A widget is listed only when it is a ui::Control whose widget() is that same widget; nested
    // children are included, in findChildren order.
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (auto* c = dynamic_cast<ui::Control*>(w); c != nullptr && &c->widget() == w)
            lista.push_back(c);
    return lista;
}

QString textoSinSeleccion(const ui::TextBox& caja)
{
    QString t = caja.Text();
    // The text as it will be once a typed key replaces the selection: "12,5" with SelStart 2 and
    // SelLength 2 gives "12".
    return t.remove(caja.SelStart(), caja.SelLength());
}

ui::Form* formularioConFoco()
{
    if (ui::Control* c = ui::Control::of(QApplication::focusWidget()))
        if (ui::Form* f = c->ParentForm())
            return f;
    // Headless or no active window: the form whose control holds the focus,
    // the active window's first.
    ui::Form* candidato = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* f = dynamic_cast<ui::Form*>(w);
        if (f == nullptr || f->ActiveControl() == nullptr)
            continue;
        if (f->isActiveWindow())
            return f;
        // Without an active window, the first visible form with an active control wins, or else
        // the first one found; the result is null when no form has an active control.
        if (candidato == nullptr || (f->isVisible() && !candidato->isVisible()))
            candidato = f;
    }
    return candidato;
}

} // namespace

ClaseColumna UtilCampos::ClaseDeTipo(int tipo)
{
    switch (tipo) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adTinyInt:
    case ado::adUnsignedTinyInt:
    case ado::adBigInt: return ClaseColumna::Entero;
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adDecimal:
    case ado::adNumeric: return ClaseColumna::Decimal;
    case ado::adDate:
    case ado::adDBDate:
    case ado::adDBTime:
    case ado::adDBTimeStamp: return ClaseColumna::Fecha;
    case ado::adBSTR:
    case ado::adChar:
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adLongVarChar:
    case ado::adVarWChar:
    case ado::adLongVarWChar: return ClaseColumna::Texto;
    default: return ClaseColumna::Desconocida;
    }
}

ClaseColumna UtilCampos::Clase(const ui::TextBox& caja)
{
    const QVariant v = caja.property(kPropiedadClase);
    return v.isValid() ? static_cast<ClaseColumna>(v.toInt()) : ClaseColumna::Desconocida;
}

void UtilCampos::setClase(ui::TextBox& caja, ClaseColumna clase)
{
    caja.setProperty(kPropiedadClase, static_cast<int>(clase));
}

void UtilCampos::LimpiarCampos(QWidget& ventana, int desde, bool segundo, const QString& nombre) const
{
    const QString buscado = nombre.trimmed();
    for (ui::Control* c : controlesDe(ventana)) {
        // With desde 1, any control whose Index is 0 is skipped, in both the by-name mode and the
        // bound mode.
        if (desde == 1 && c->Index() == 0)
            continue;
        // By name, DataField and segundo do not matter, and controls of other kinds with that name
        // are left untouched.
        if (!buscado.isEmpty()) {
            if (c->Name().compare(buscado, Qt::CaseInsensitive) != 0)
                continue;
            if (auto* caja = dynamic_cast<ui::TextBox*>(c))
                caja->setText(QString());
            else if (auto* etiqueta = dynamic_cast<ui::Label*>(c))
                etiqueta->setCaption(QString());
            continue;
        }
        if (c->DataField().trimmed().isEmpty())
            continue;
        // Bound text boxes are always emptied, bound check boxes only when segundo is true, and
        // other bound kinds are left alone.
        if (auto* caja = dynamic_cast<ui::TextBox*>(c))
            caja->setText(QString());
        else if (auto* marca = dynamic_cast<ui::CheckBox*>(c); marca != nullptr && segundo)
            marca->setValue(ui::vbUnchecked);
    }
}

bool UtilCampos::EsTeclaAceptar(int KeyCode) const
{
    return KeyCode == ui::vbKeyReturn;
}

void UtilCampos::SiguienteCampo(int KeyCode) const
{
    if (KeyCode != ui::vbKeyReturn)
        return;
    if (ui::Form* ventana = formularioConFoco())
        SiguienteCampo(KeyCode, *ventana);
}

void UtilCampos::SiguienteCampo(int KeyCode, ui::Form& ventana) const
{
    if (KeyCode != ui::vbKeyReturn)
        return;
    std::vector<ui::Control*> orden = controlesDe(ventana);
    // Controls whose ParentForm is another form are dropped.
    std::erase_if(orden, [&](ui::Control* c) { return c->ParentForm() != &ventana; });
    // A stable sort keeps findChildren order among controls that share a TabIndex.
    std::stable_sort(orden.begin(), orden.end(),
                     [](const ui::Control* a, const ui::Control* b) { return a->TabIndex() < b->TabIndex(); });
    const auto actual = std::find(orden.begin(), orden.end(), ventana.ActiveControl());
    // With no active control in the list, desde is the last index, so the first step lands on
    // index 0; an empty list skips the loop.
    const std::size_t desde
        = actual == orden.end() ? orden.size() - 1 : static_cast<std::size_t>(actual - orden.begin());
    for (std::size_t paso = 1; paso <= orden.size(); ++paso) {
        // With four controls and the active one at 2, the steps try 3, 0, 1 and finally 2 itself.
        ui::Control* c = orden[(desde + paso) % orden.size()];
        if (!c->TabStop() || !c->Enabled() || !c->Visible())
            continue;
        // Entered as by Tab: the box's text is selected, so typing replaces
        // what the program filled in (its GotFocus may still choose otherwise).
        if (auto* caja = dynamic_cast<ui::TextBox*>(c)) {
            caja->setSelStart(0);
            caja->setSelLength(static_cast<int>(caja->Text().size()));
        }
        c->SetFocus();
        return;
    }
}

QString UtilCampos::SeparadorDecimal() const
{
    return QString(vb::regional().decimalSeparator);
}

bool UtilCampos::ContieneNumero(const ui::TextBox& caja) const
{
    const ClaseColumna clase = Clase(caja);
    if (clase != ClaseColumna::Entero && clase != ClaseColumna::Decimal)
        return true;
    const QString texto = caja.Text().trimmed();
    return texto.isEmpty() || vb::IsNumeric(vb::Variant(texto));
}

QString UtilCampos::MensajeNoNumerico(const ui::TextBox& caja)
{
    return QStringLiteral("El campo %1 debe ser numérico: \"%2\" no es un número.")
        .arg(caja.DataField().trimmed(), caja.Text().trimmed());
}

void UtilCampos::FiltrarTecla(ui::TextBox& caja, int& KeyAscii) const
{
    // Control characters (below 32) and DEL pass unchanged, so editing keys such as Backspace keep
    // working.
    if (KeyAscii < 32 || KeyAscii == 127)
        return;
    const ClaseColumna clase = Clase(caja);
    if (clase == ClaseColumna::Desconocida || clase == ClaseColumna::Texto)
        return;
    const QChar c(KeyAscii);
    const QString resto = textoSinSeleccion(caja);
    // Only ASCII digits are accepted, because isDigit is also true for digits of other scripts.
    if (c.isDigit() && c.unicode() < 128)
        return;
    if (clase == ClaseColumna::Fecha) {
        if (c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char(':') && c != QLatin1Char(' '))
            KeyAscii = 0;
        return;
    }
    if (c == QLatin1Char('-')) {
        // A minus is taken only at the start and only when the text outside the selection has
        // none; with all of "-5" selected it is accepted.
        if (caja.SelStart() != 0 || resto.contains(QLatin1Char('-')))
            KeyAscii = 0;
        return;
    }
    if (clase == ClaseColumna::Decimal && (c == QLatin1Char(',') || c == QLatin1Char('.'))) {
        const QChar separador = vb::regional().decimalSeparator;
        // Either ',' or '.' becomes the regional separator, or is refused when the remaining text
        // already holds one: with ',' as separator, '.' typed into "35" inserts ','.
        KeyAscii = resto.contains(separador) ? 0 : separador.unicode();
        return;
    }
    // Anything else is refused, including ',' and '.' in whole-number boxes.
    KeyAscii = 0;
}

} // namespace toolkit
