/*
 * Measures a window's widgets against the room they get on screen and returns each problem as one
 * line of text. TextosRecortados walks the window and each descendant once, picking a width check
 * by widget class. The checks share anchoTexto for the drawn width of a text and anchoVisible for
 * the width that ancestors leave uncovered. A second pass over the whole window reports
 * overlapping buttons, labels drawn over siblings, extra horizontal scroll bars and a cut title
 * caption. Findings are built by hallazgo and nombre, so each names window/widget, the text, and
 * the pixels needed and available; FueraDelArea separately compares the window's frame with a
 * rectangle.
 */
#include "Recortes.h"

#include "platform/ui/WindowPlace.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace {

// The text as drawn: mnemonic marks removed, the widest line.
int anchoTexto(const QFontMetrics& fm, QString texto)
{
    // "&&" draws a single ampersand, so it is parked on a placeholder while every lone "&" (a
    // mnemonic mark) is removed, then put back: "Save && &Exit" becomes "Save & Exit".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // A multi-line text is as wide as its widest line; an empty text gives 0.
    int ancho = 0;
    for (const QString& linea : texto.split(QLatin1Char('\n')))
        ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// The width of the widget that its ancestors, up to the window looked at,
// leave visible.
int anchoVisible(const QWidget& w)
{
    // The visible rectangle starts as the widget's own and is cut by each ancestor's rectangle,
    // moved into the widget's coordinates, up to and including the window; for the window itself
    // the loop never runs. Example: a 200 px widget at x=150 in a 300 px parent keeps x 0..149, so
    // 150 px.
    const QWidget* ventana = w.window();
    QRect visible(QPoint(0, 0), w.size());
    for (const QWidget* p = w.parentWidget(); p && &w != ventana; p = p->parentWidget()) {
        visible = visible.intersected(p->rect().translated(-w.mapTo(p, QPoint(0, 0))));
        if (p == ventana)
            break;
    }
    // Clamped to 0 for a widget lying wholly outside what its ancestors show.
    return std::max(0, visible.width());
}

QString nombre(const QWidget& w)
{
    // An unnamed widget is named by its class, so every finding still points at a widget.
    const QString n = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    return w.window()->objectName() + QLatin1Char('/') + n;
}

// One finding: window/widget, the text in quotes, then the pixels needed and the pixels available.
QString hallazgo(const QWidget& w, const QString& texto, int necesita, int tiene)
{
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(nombre(w), texto).arg(necesita).arg(tiene);
}

void revisarBoton(const QAbstractButton& b, QStringList& r)
{
    // A button without text has nothing to cut.
    if (b.text().isEmpty())
        return;
    const QStyle* s = b.style();
    const QFontMetrics fm(b.font());
    int necesita = anchoTexto(fm, b.text());
    // An icon adds its width plus a fixed 4 px beside the text.
    if (!b.icon().isNull())
        necesita += b.iconSize().width() + 4;
    // Check boxes and radio buttons add the style's indicator width and its gap to the label;
    // other buttons add the style's button margin on each side.
    if (qobject_cast<const QCheckBox*>(&b))
        necesita += s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b)
            + s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
    else if (qobject_cast<const QRadioButton*>(&b))
        necesita += s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b)
            + s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b);
    else
        necesita += 2 * s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b);
    // Compared with what the ancestors leave visible rather than the button's own width, so a
    // button clipped by its parent is caught too.
    const int tiene = anchoVisible(b);
    if (necesita > tiene)
        r << hallazgo(b, b.text(), necesita, tiene);
}

void revisarCabecera(const QHeaderView& h, QStringList& r)
{
    // Only horizontal headers with a model have column captions to measure.
    if (h.orientation() != Qt::Horizontal || !h.model())
        return;
    const QFontMetrics fm(h.font());
    const int margen = 2 * h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
    for (int i = 0; i < h.count(); ++i) {
        // Hidden or collapsed sections show no text.
        if (h.isSectionHidden(i) || h.sectionSize(i) <= 0)
            continue;
        const QString texto = h.model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (texto.isEmpty())
            continue;
        int necesita = anchoTexto(fm, texto) + margen;
        // The sort arrow takes room only in the section it is drawn in.
        if (h.isSortIndicatorShown() && h.sortIndicatorSection() == i)
            necesita += h.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &h);
        // Each section is compared with its own width; one finding per cut section.
        if (necesita > h.sectionSize(i))
            r << hallazgo(h, texto, necesita, h.sectionSize(i));
    }
}

QString rectangulo(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a label draws its text, in its parent's coordinates (the part its
// own rectangle lets through).
QRect textoDibujado(const QLabel& l)
{
    const QFontMetrics fm(l.font());
    // Lines are counted by newlines: "a\nb" is two lines, so the height is twice the font height.
    const int lineas = int(l.text().count(QLatin1Char('\n'))) + 1;
    const QSize tam(anchoTexto(fm, l.text()), fm.height() * lineas);
    // alignedRect places the text's size inside the contents rectangle by the label's alignment;
    // visualAlignment swaps left and right for a right-to-left layout.
    const QRect caja = QStyle::alignedRect(
        l.layoutDirection(), QStyle::visualAlignment(l.layoutDirection(), l.alignment()), tam, l.contentsRect());
    // Clipped to the label, since text past its edge is not drawn, and moved by its position into
    // the parent's coordinates, where sibling geometries live. Example: a label at 10,20 with a
    // left-aligned text 40 px wide gives x 10..49.
    return caja.intersected(l.rect()).translated(l.pos());
}

bool esControl(const QWidget& w)
{
    // Widgets counted as controls for the overlap check; frames and other containers are not among
    // them.
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w)
        || qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w)
        || qobject_cast<const QAbstractItemView*>(&w);
}

// Labels whose text is drawn over a control, a picture or another label's
// text of the same parent.
void revisarEncimados(const QWidget& ventana, QStringList& r)
{
    // Only plain-text labels with text and a parent are candidates; rich text is left out, as
    // anchoTexto measures the raw string.
    QList<const QLabel*> rotulos;
    for (const QLabel* l : ventana.findChildren<QLabel*>())
        if (l->isVisibleTo(&ventana) && !l->text().isEmpty() && l->textFormat() != Qt::RichText && l->parentWidget())
            rotulos << l;
    for (const QLabel* l : rotulos) {
        const QRect texto = textoDibujado(*l);
        // A text wholly clipped away covers nothing.
        if (texto.isEmpty())
            continue;
        // Only siblings are compared, because their geometries share the coordinates of
        // textoDibujado's result.
        for (const QObject* o : l->parentWidget()->children()) {
            const auto* otro = qobject_cast<const QWidget*>(o);
            if (!otro || otro == l || !otro->isVisibleTo(&ventana))
                continue;
            QRect ocupa;
            if (const auto* ol = qobject_cast<const QLabel*>(otro)) {
                // A label holding only a picture counts by its whole rectangle; labels compared by
                // their texts are checked once per pair, while visiting the label at the lower
                // address.
                if (ol->text().isEmpty() && !ol->pixmap().isNull())
                    ocupa = ol->geometry(); // a picture
                else if (ol->text().isEmpty() || ol->textFormat() == Qt::RichText || ol < l)
                    continue; // each pair of labels once
                else
                    ocupa = textoDibujado(*ol);
            } else if (esControl(*otro)) {
                // Any other sibling leaves ocupa a null rectangle, which intersects nothing, so it
                // never yields a finding.
                ocupa = otro->geometry();
            }
            if (texto.intersects(ocupa))
                r << QStringLiteral("%1 \"%2\" is drawn over %3 (text %4, control %5)")
                         .arg(nombre(*l), l->text(), nombre(*otro), rectangulo(texto), rectangulo(ocupa));
        }
    }
}

} // namespace

// The window is listed first so that it too goes through the class checks; findChildren adds
// descendants at every depth.
QStringList TextosRecortados(const QWidget& ventana)
{
    QStringList r;
    QList<const QWidget*> widgets{&ventana};
    for (const QWidget* w : ventana.findChildren<QWidget*>())
        widgets << w;
    int barras = 0;
    for (const QWidget* w : widgets) {
        // Widgets hidden themselves or under a hidden ancestor are skipped; the window is kept
        // even when not shown.
        if (!w->isVisibleTo(&ventana) && w != &ventana)
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            // Word-wrapped labels reflow rather than cut, so they are not measured.
            if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
                continue;
            // A negative indent (Qt's "use the default") counts as 0.
            const int necesita
                = anchoTexto(QFontMetrics(l->font()), l->text()) + 2 * l->margin() + std::max(0, l->indent());
            // The room is the narrower of what the ancestors leave and the contents rectangle
            // inside the label's frame.
            const int tiene = std::min(anchoVisible(*l), l->contentsRect().width());
            if (necesita > tiene)
                r << hallazgo(*l, l->text(), necesita, tiene);
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            // Icon-only tool buttons draw no text, so theirs is not measured.
            if (qobject_cast<const QToolButton*>(b)
                && static_cast<const QToolButton*>(b)->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            revisarBoton(*b, r);
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            // A group title gets a fixed 16 px beyond its text; an empty title is never reported.
            const int necesita = anchoTexto(QFontMetrics(g->font()), g->title()) + 16;
            if (!g->title().isEmpty() && necesita > anchoVisible(*g))
                r << hallazgo(*g, g->title(), necesita, anchoVisible(*g));
        } else if (const auto* t = qobject_cast<const QTabBar*>(w)) {
            const QFontMetrics fm(t->font());
            const int tiene = anchoVisible(*t);
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i))
                    continue;
                const QRect caja = t->tabRect(i);
                const int necesita = anchoTexto(fm, t->tabText(i));
                // A tab is reported when its right edge passes the bar's visible width or it is
                // narrower than its text; the finding gives the larger need and the smaller room.
                // Example: tab x 300..379, text 90 px, visible 350: needs 379, has 80.
                if (caja.right() > tiene || caja.width() < necesita)
                    r << hallazgo(*t, t->tabText(i), std::max(necesita, caja.right()), std::min(caja.width(), tiene));
            }
        } else if (const auto* h = qobject_cast<const QHeaderView*>(w)) {
            revisarCabecera(*h, r);
        } else if (const auto* s = qobject_cast<const QScrollBar*>(w)) {
            // Only a horizontal bar whose maximum exceeds its minimum counts, that is, one that
            // can scroll.
            if (s->orientation() == Qt::Horizontal && s->maximum() > s->minimum())
                ++barras;
        }
    }
    // One scrollable horizontal bar is allowed; from two on, the count is reported.
    if (barras > 1)
        r << QStringLiteral("%1 shows %2 horizontal scroll bars").arg(ventana.objectName()).arg(barras);

    // Buttons of one parent that overlap.
    QList<const QAbstractButton*> botones;
    for (const QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&ventana) && !b->text().isEmpty())
            botones << b;
    // Each pair i<j is tried once, and only buttons under the same parent, whose geometries share
    // coordinates.
    for (int i = 0; i < botones.size(); ++i)
        for (int j = i + 1; j < botones.size(); ++j)
            if (botones[i]->parentWidget() == botones[j]->parentWidget()
                && botones[i]->geometry().intersects(botones[j]->geometry()))
                r << QStringLiteral("%1 overlaps %2").arg(nombre(*botones[i]), nombre(*botones[j]));

    // Runs after the per-widget pass and appends to the same list.
    revisarEncimados(ventana, r);

    // The caption in the title bar, beside the window's own buttons.
    if (ventana.isWindow() && !ventana.windowTitle().isEmpty()) {
        // The title's width plus a fixed 90 px is compared with the frame's width as ui::frameOf
        // gives it.
        const int necesita = anchoTexto(QFontMetrics(ventana.font()), ventana.windowTitle()) + 90;
        if (necesita > ui::frameOf(ventana).width())
            r << hallazgo(ventana, ventana.windowTitle(), necesita, ui::frameOf(ventana).width());
    }
    return r;
}

QString FueraDelArea(const QWidget& ventana, const QRect& area)
{
    // The outer frame as ui::frameOf reports it, not the client geometry.
    const QRect marco = ui::frameOf(ventana);
    // An empty string means the window fits, so callers can append every result and drop the empty
    // ones afterwards.
    if (area.contains(marco))
        return {};
    const auto texto = [](const QRect& r) {
        return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    return QStringLiteral("%1 is %2, outside the area %3").arg(ventana.objectName(), texto(marco), texto(area));
}
