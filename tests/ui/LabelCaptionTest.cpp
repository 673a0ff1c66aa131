// A caption wider than its label at the font it is drawn with widens the
// label on the side its alignment leaves free; a label with a border (a value
// shown) keeps its size.

#include "platform/ui/Label.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(LabelCaption, AWideCaptionWidensTheLabelOnItsFreeSide)
{
    struct Caso {
        int alineacion;
        int borde;
        bool crece;
        int izquierdaEsperada; // -1: moved left by what was missing
    };
    const QString texto = QStringLiteral("Empresa Solicitante del Pedido");
    for (const Caso& c : {Caso{0, 0, true, 100}, Caso{1, 0, true, -1}, Caso{2, 0, true, -2}, Caso{0, 1, false, 100}}) {
        QWidget ventana;
        ventana.resize(600, 100);
        auto* l = new ui::Label(&ventana, texto);
        l->setAlignment(c.alineacion);
        l->setBorderStyle(c.borde);
        l->setGeometry(100, 10, 40, 20);
        ventana.show();
        const int falta = QFontMetrics(l->font()).horizontalAdvance(texto) - 40;
        ASSERT_GT(falta, 0);
        if (!c.crece) {
            EXPECT_EQ(l->geometry(), QRect(100, 10, 40, 20)) << "a bordered label keeps its size";
            continue;
        }
        EXPECT_GE(l->contentsRect().width(), 40 + falta) << c.alineacion;
        const int izquierda = c.izquierdaEsperada == -1 ? 100 - falta
            : c.izquierdaEsperada == -2                 ? 100 - falta / 2
                                                        : 100;
        EXPECT_EQ(l->x(), izquierda) << c.alineacion;
        // A later, shorter caption leaves the label as it is.
        const QRect antes = l->geometry();
        l->setCaption(QStringLiteral("Sí"));
        EXPECT_EQ(l->geometry(), antes);
    }
}

} // namespace
