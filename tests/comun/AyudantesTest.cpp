#include "comun/Ayudantes.h"
#include "comun/EstadoEjecucion.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

struct MonedaCase {
    const char* valor;
    int decimales;
    const char* esperado;
};

class FmtMonedaTest : public ::testing::TestWithParam<MonedaCase> { };

TEST_P(FmtMonedaTest, FormatsWithTheLocaleSeparatorAndEvenRounding)
{
    vb::regional() = vb::RegionalSettings{}; // "," decimal, 2 currency digits
    CantidadDecimales = QStringLiteral("3");
    const MonedaCase& c = GetParam();
    EXPECT_EQ(FmtMoneda(QString::fromUtf8(c.valor), vb::Variant(c.decimales)), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Amounts, FmtMonedaTest,
                         ::testing::Values(MonedaCase{"1234.5", 2, "1234,50"}, // a lone "." is the decimal sign
                                           MonedaCase{"1234.5", 0, "1234,50"}, // locale currency digits
                                           MonedaCase{"1234.5", -2, "1234"},   // half to the even neighbour
                                           MonedaCase{"1235.5", -2, "1236"},
                                           MonedaCase{"1234,5", -1, "1234,500"}, // configured decimals
                                           MonedaCase{"1.234,565", 2, "1234,56"}, MonedaCase{"-2,345", 2, "-2,34"},
                                           MonedaCase{"abc", 2, "0,00"},
                                           MonedaCase{"12,3 as typed", -3, "12,3 as typed"}));

TEST(CuitTest, WeightedSumAndLength)
{
    EXPECT_TRUE(DigitosCuitValidos(QStringLiteral("20-12345678-6")));
    EXPECT_TRUE(DigitosCuitValidos(QStringLiteral("30/71234567.1")));
    EXPECT_TRUE(DigitosCuitValidos(QStringLiteral("27 33445566 7")));
    EXPECT_FALSE(DigitosCuitValidos(QStringLiteral("20-12345678-5")));
    // 10 or 14 characters after cleaning are refused whatever the sum
    EXPECT_FALSE(DigitosCuitValidos(QStringLiteral("0000000000")));
    EXPECT_FALSE(DigitosCuitValidos(QStringLiteral("00000000000000")));
    EXPECT_TRUE(DigitosCuitValidos(QStringLiteral("00000000000")));
    // Digits after the eleventh weigh nothing; other characters take no weight.
    EXPECT_TRUE(DigitosCuitValidos(QStringLiteral("20-12345678-6 9")));
    EXPECT_TRUE(DigitosCuitValidos(QStringLiteral("20A12345678-6")));
}

// The wait lets the event loop run, so the windows stay responsive.
TEST(PausaTest, WaitsWhileEventsAreHandled)
{
    bool atendido = false;
    QTimer::singleShot(10, [&atendido] { atendido = true; });
    QElapsedTimer reloj;
    reloj.start();
    Pausa(100);
    EXPECT_GE(reloj.elapsed(), 100);
    EXPECT_TRUE(atendido);
}

TEST(MascaraFechaTest, AddsSlashesAfterDayAndMonth)
{
    struct Caso {
        const char* antes;
        int tecla;
        const char* despues;
        int teclaQueda; // the key the box then inserts (0: spent)
    };
    const Caso casos[] = {
        {"31", '1', "31/", '1'},       {"31/12", 8, "31/12", 8}, // backspace adds nothing
        {"31/12", '2', "31/12/", '2'}, {"3", '1', "3", '1'},
        {"31", '/', "31/", 0},                                   // the typed "/" is the mask's own
        {"31/12", '/', "31/12/", 0},   {"31/", '/', "31/", '/'}, // elsewhere a "/" is the box's to take
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " + " + char(c.tecla));
        ui::TextBox caja(nullptr);
        caja.setText(QString::fromLatin1(c.antes));
        int tecla = c.tecla;
        MascaraFecha(tecla, caja);
        EXPECT_EQ(caja.Text(), QString::fromLatin1(c.despues));
        EXPECT_EQ(tecla, c.teclaQueda);
        if (caja.Text() != QLatin1String(c.antes)) {
            EXPECT_EQ(caja.SelStart(), caja.Text().size());
        }
    }
}

} // namespace

#include "toolkit/UtilKor.h"

#include <QWidget>

namespace {

TEST(InicializaFormularioTest, SetsTheProgramIconAndTheCommandBarStyle)
{
    QWidget ventana;
    auto* barra = new toolkit::UtilKor(&ventana);
    gFlatToolbars = vb::Variant(0);
    InicializaFormulario(ventana);
    EXPECT_FALSE(ventana.windowIcon().isNull());
    EXPECT_EQ(barra->StyleBar(), 0);
    gFlatToolbars = vb::Variant(1);
    InicializaFormulario(ventana);
    EXPECT_EQ(barra->StyleBar(), 1);
}

// The strip: the bar in its colour up to the percentage; the caption it
// covers shows inverted (not-xor), the rest of the box keeps its colour.
TEST(PintarProgresoTest, BarUpToThePercentageInvertsTheCaption)
{
    ui::PictureBox caja(nullptr);
    caja.resize(240, 24);
    caja.setBackColor(0xFFFFFF);
    caja.setForeColor(0);
    const long rojo = 0x0000FF; // VB colours are BGR
    const QRgb barra = qRgb(255, 0, 0);
    const auto cuenta = [&](int desde, int hasta, const std::function<bool(QRgb)>& cumple) {
        const QImage dibujo = caja.drawing();
        int n = 0;
        for (int x = desde; x < hasta; ++x)
            for (int y = 0; y < dibujo.height(); ++y)
                n += cumple(dibujo.pixel(x, y)) ? 1 : 0;
        return n;
    };
    const auto esBarra = [&](QRgb c) { return c == barra; };
    const auto esTexto = [](QRgb c) { return qGray(c) < 128 && c != qRgb(255, 0, 0); };

    PintarProgreso(caja, vb::Variant(0), rojo, QString());
    EXPECT_EQ(cuenta(0, 240, esBarra), 0) << "no bar at 0";
    EXPECT_GT(cuenta(0, 240, esTexto), 0) << "the caption \" %\" is printed";

    PintarProgreso(caja, vb::Variant(50), rojo, QStringLiteral("Cargando"));
    EXPECT_EQ(caja.drawing().pixel(30, 1), barra);
    EXPECT_EQ(caja.drawing().pixel(230, 1), qRgb(255, 255, 255));

    PintarProgreso(caja, vb::Variant(100), rojo, QStringLiteral("Cargando"));
    EXPECT_EQ(caja.drawing().pixel(1, 1), barra);
    EXPECT_EQ(caja.drawing().pixel(238, 22), barra);
    // Black caption under the red bar turns into red's opposite.
    EXPECT_GT(cuenta(60, 180, [](QRgb c) { return qRed(c) < 100 && qGreen(c) > 150 && qBlue(c) > 150; }), 0);
}

} // namespace
