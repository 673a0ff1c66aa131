#include "forms/companies/ExpresionPrecio.h"

#include "platform/variant/VbError.h"
#include "toolkit/Globales.h"

#include <gtest/gtest.h>

namespace {

vb::Currency importe(const char* texto)
{
    return gUtil().TextoANumero(QString::fromLatin1(texto));
}

TEST(ExpresionPrecio, ArmaDescuentosYRecargosEnOrden)
{
    Descuentos dto{};
    Recargos rec{};
    dto[1] = importe("10");
    dto[2] = importe("5");
    rec[1] = importe("2");
    EXPECT_EQ(ArmarExpresionPrecio(QStringLiteral("1"), dto, false, rec), "<CLASE1>%-10 %-5 %+2 ");

    // Discounts 4 to 6 only inside their dates; zero and negative values are
    // left out; fractions in the regional form.
    dto = {};
    rec = {};
    dto[1] = importe("10");
    dto[2] = importe("-5");
    dto[4] = importe("3");
    dto[7] = importe("1,5");
    rec[2] = importe("0");
    rec[3] = importe("0,25");
    EXPECT_EQ(ArmarExpresionPrecio(QStringLiteral("2"), dto, false, rec), "<CLASE2>%-10 %-1,5 %+0,25 ");
    EXPECT_EQ(ArmarExpresionPrecio(QStringLiteral("2"), dto, true, rec), "<CLASE2>%-10 %-3 %-1,5 %+0,25 ");
}

TEST(ExpresionPrecio, EvaluaDeIzquierdaADerecha)
{
    Precios precio{};
    precio[1] = importe("100");
    precio[2] = importe("200");
    precio[4] = importe("33,3333");
    precio[5] = importe("2,5");
    precio[6] = importe("3,5");
    const vb::Currency costo = importe("50");

    struct Caso {
        const char* expresion;
        const char* esperado;
    } casos[] = {
        {"<CLASE2>%-10 %+5", "189"}, // 200 - 20, then 180 + 9
        {"<CLASE1>%-10%-5", "85,5"}, // successive discounts compound
        {"<CLASE1>+5", "105"},        {"<CLASE1>-5", "95"},
        {"<CLASE1>*1,5", "150"},      {"<CLASE4>*0,5", "16,6666"}, // 16,66665 rounded to four places, half to even
        {"<CLASE1>/3", "33,3333"},    {"<CLASE2>/3", "66,6667"},
        {"<CLASE1>\\3", "33"},                                  // whole-number division truncates
        {"<CLASE1>\\2,5", "50"},                                // 2,5 rounds to 2
        {"<CLASE5>\\1", "2"},                                   // 2,5 rounds to the even 2
        {"<CLASE6>\\1", "4"},                                   // 3,5 rounds to the even 4
        {"<CLASE4>%-10", "30"},                                 // 33,3333 less 3,3333
        {"<CLASE4>%+10", "36,6666"},  {"<CLASE1>+10*2", "220"}, // no precedence
        {"<CLASE1>%-100", "0"},       {"<CLASE1>%-150", "-50"},
        {"<CLASE4>", "33,3333"},                                    // no operator: the referenced value
        {"<clase1>+1", "101"},                                      // names are blind to case
        {" < clase1 > + 1 ", "101"},                                // blanks do not count
        {"<COSTO>+1", "51"},          {"<CLASE1>+<CLASE2>", "300"}, // a reference as operand
        {"<CLASE1>*<costo>", "5000"}, {"<CLASE1>xyz+5", "105"},     // text before an operator is skipped
        {"<CLASE1>+abc", "100"},                                    // an unreadable operand is zero
        {"<CLASE1>+", "100"},         {"<CLASE3>+5", "0"},          // a zero reference gives zero, whatever follows
        {"<CLASE9>+5", "0"},                                        // an unknown name reads as zero
        {"<PRECIO>+1", "0"},          {"5+5", "0"},                 // no reference at all
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoImporte(EvaluarExpresionPrecio(QString::fromLatin1(c.expresion), precio, costo)),
                  QString::fromLatin1(c.esperado))
            << c.expresion;

    // What the builder writes reads back.
    Descuentos dto{};
    Recargos rec{};
    dto[1] = importe("10,5");
    rec[1] = importe("2");
    EXPECT_EQ(
        TextoImporte(EvaluarExpresionPrecio(ArmarExpresionPrecio(QStringLiteral("1"), dto, true, rec), precio, costo)),
        "91,29");
}

TEST(ExpresionPrecio, DivisionPorCeroYDesbordeSonErrores)
{
    Precios precio{};
    precio[1] = importe("100");
    precio[7] = importe("900000000000000");
    struct Caso {
        const char* expresion;
        long numero;
    } casos[] = {
        {"<CLASE1>/0", 11},  {"<CLASE1>\\0,4", 11}, // the divisor rounds to zero
        {"<CLASE7>*100", 6}, {"<CLASE7>+<CLASE7>", 6}, {"<CLASE7>%+200", 6},
    };
    for (const Caso& c : casos) {
        try {
            EvaluarExpresionPrecio(QString::fromLatin1(c.expresion), precio, {});
            ADD_FAILURE() << c.expresion << " gave no error";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), c.numero) << c.expresion;
        }
    }
}

TEST(ExpresionPrecio, ElPorcentajeRedondeaElProductoYLuegoSuCentesimo)
{
    // 24,6299 × 0,5 = 12,31495 is 12,315 to four places, its hundredth part
    // 0,12315 is 0,1232: the price less 0,5 % is 24,5067 (one rounding of
    // 0,1231495 would give 0,1231 and 24,5068).
    Precios precio{};
    precio[1] = importe("24,6299");
    EXPECT_EQ(TextoImporte(EvaluarExpresionPrecio(QStringLiteral("<CLASE1>%-0,5"), precio, {})), "24,5067");
    EXPECT_EQ(TextoImporte(EvaluarExpresionPrecio(QStringLiteral("<CLASE1>%+0,5"), precio, {})), "24,7531");

    // The insurance amount, to three places: 1 % of 0,149 is 0,0015 to four
    // places, then 0,002 (one rounding of 0,00149 would give 0,001).
    const struct {
        const char* precio;
        const char* porcentaje;
        const char* seguro;
    } casos[] = {{"0,149", "1", "0,002"},
                 {"0,25", "2", "0,005"},
                 {"1234,56", "1,5", "18,518"},
                 {"24,6299", "0,5", "0,123"},
                 {"0,0001", "0,5", "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoImporte(PorcentajeImporte(importe(c.precio), importe(c.porcentaje), 3)), c.seguro)
            << c.precio << " " << c.porcentaje;
}

} // namespace
