/*
 * Tests the companies' account-code rules: proposing the next customer or supplier code under a
 * title, checking a code's length against the configured level ends, the message shown for a wrong
 * length, and the SQL filter built from the additional-data ranges. Each test starts from the
 * accounts environment, sets levels or settings through its helpers, scripts the dialog answers,
 * then checks the returned text or the prompt, title and buttons of each dialog shown.
 */
#include "EntornoCuentas.h"

#include "forms/companies/ReglasCodigoCuenta.h"
#include "platform/ui/Dialogs.h"

namespace {

class ReglasCodigoCuenta : public EntornoCuentas { };

// A carriage return character, the line break the rule's message uses.
const QString kCr(QChar(13));

// Builds the expected text from the title's length and d zeros for the digits that follow. For
// example, title "1102" with d = 2 gives "(4) caracteres", "2 (00)" and the example "110200".
QString mensajeFormato(const QString& singular, const QString& plural, const QString& titulo, int d)
{
    const QString ceros(d, QLatin1Char('0'));
    return QStringLiteral("El formato de la Cuenta del ") + singular
        + QStringLiteral(" debe ser informado de la siguiente manera : ") + kCr + kCr
        + QStringLiteral(" los primeros (") + QString::number(titulo.size())
        + QStringLiteral(") caracteres corresponden al titulo informado para los ") + plural + QStringLiteral(" y los ")
        + QString::number(d) + QStringLiteral(" (") + ceros
        + QStringLiteral(") restantes pertenecen al numero de cuenta") + kCr + kCr + QStringLiteral("Ejemplo: ") + kCr
        + QStringLiteral("              ") + titulo + ceros;
}

// The proposal is the highest code's number plus one, zero-filled to six digits: 1102000017 gives
// 18, so "1102000018".
TEST_F(ReglasCodigoCuenta, ProponeElSiguienteAlMayorCodigoDelTitulo)
{
    // No account yet: one more than the 1 taken for an empty title.
    EXPECT_EQ(UltimoClienteProveedor(QStringLiteral("1102"), true), "1102000002");

    // Gaps are not filled: the proposal follows the highest code. Title
    // accounts, suppliers and codes of other titles do not count.
    cuenta(QStringLiteral("1102000003"));
    cuenta(QStringLiteral("1102000017"));
    // Passing true makes this a title account, so its 999999 is ignored until its Titulo is
    // cleared below.
    cuenta(QStringLiteral("1102999999"), true);
    cuenta(QStringLiteral("1103000050"));
    cuenta(QStringLiteral("2101000040"));
    EXPECT_EQ(UltimoClienteProveedor(QStringLiteral("1102"), true), "1102000018");
    // false asks for the supplier proposal.
    EXPECT_EQ(UltimoClienteProveedor(QStringLiteral("2101"), false), "2101000041");

    // A number past the zero-fill width keeps all its digits.
    ejecutar("UPDATE MA_CUENTAS SET Titulo = 0 WHERE Codigo = '1102999999'");
    // 999999 + 1 is 1000000, seven digits, wider than the six-digit fill, so it is written whole.
    EXPECT_EQ(UltimoClienteProveedor(QStringLiteral("1102"), true), "11021000000");
}

TEST_F(ReglasCodigoCuenta, ElMayorCodigoEsElDelOrdenDeTexto)
{
    // "11029" sorts after "1102000020": its number 9 gives 10, filled to six.
    cuenta(QStringLiteral("1102000020"));
    // In text order "11029" is the highest; the part after the title is 9, so the proposal is 10.
    cuenta(QStringLiteral("11029"));
    EXPECT_EQ(UltimoClienteProveedor(QStringLiteral("1102"), true), "1102000010");
}

TEST_F(ReglasCodigoCuenta, UnApostrofoEnElTituloNoRompeLaConsulta)
{
    config(QStringLiteral("TituloClientes"), QStringLiteral("11'2"));
    cuenta(QStringLiteral("11'2000007"));
    // The title itself holds an apostrophe; the proposal still reads 7 and gives 8, with no dialog
    // shown.
    EXPECT_EQ(UltimoClienteProveedor(QStringLiteral("11'2"), true), "11'2000008");
    EXPECT_TRUE(sinDialogos.shown().empty());
}

TEST_F(ReglasCodigoCuenta, UnTituloMasLargoQueElCodigoPasaPorElDialogoDeError)
{
    struct Caso {
        const char* nombre;
        int n1;
        QString titulo;
    } casos[]
        = {{"titulo de 11", 1, QStringLiteral("11020000001")}, {"nivel 1 sin digitos", 0, QStringLiteral("1102")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // In both cases, a title longer than the code and an account level with no digits, the
        // rule shows its error dialog, answered with Abort, and returns an empty code.
        niveles(c.n1, 1, 2, 2, 4, 0);
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        EXPECT_EQ(UltimoClienteProveedor(c.titulo, true), "");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_TRUE(s.shown()[0].title.contains(QLatin1String("UltimoClienteProveedor")));
    }
}

TEST_F(ReglasCodigoCuenta, LongitudValidaSoloEnLosNivelesTresASeis)
{
    struct Caso {
        QString codigo;
        bool valida;
    } casos[] = {
        {QStringLiteral("1"), false},
        {QStringLiteral("11"), false},
        {QStringLiteral("110"), false},
        {QStringLiteral("1102"), true},
        {QStringLiteral("11020"), false},
        {QStringLiteral("110200"), true},
        {QStringLiteral("1102000"), false},
        {QStringLiteral("1102000002"), true},
        {QStringLiteral("  1102000002 "), true},
        {QStringLiteral("11020000021"), false},
        {QString(), false},
    };
    // With the environment's levels the valid lengths are 4, 6 and 10; blanks around the code do
    // not count, and an empty code is invalid.
    for (const Caso& c : casos)
        EXPECT_EQ(LongitudCtaCli_Pro_Valida(c.codigo), c.valida) << c.codigo.toStdString();
}

TEST_F(ReglasCodigoCuenta, UnNivelSinDigitosNoValidaElLargoDelAnterior)
{
    // Level 3 unused: its end equals that of level 2, which decides first.
    niveles(1, 1, 0, 2, 4, 0);
    // Levels 1, 1, 0, 2, 4, 0 end at 1, 2, 2, 4 and 8: a length of 2 ends level 2 as well as level
    // 3 and is refused.
    EXPECT_FALSE(LongitudCtaCli_Pro_Valida(QStringLiteral("11")));
    EXPECT_TRUE(LongitudCtaCli_Pro_Valida(QStringLiteral("1102")));
    // The setting counts from the next call on.
    niveles(1, 1, 2, 2, 4, 0);
    EXPECT_FALSE(LongitudCtaCli_Pro_Valida(QStringLiteral("110")));
    EXPECT_TRUE(LongitudCtaCli_Pro_Valida(QStringLiteral("1102000002")));
}

TEST_F(ReglasCodigoCuenta, MensajeDeFormatoSegunElLargoDelTitulo)
{
    struct Caso {
        QString titulo;
        bool clientes;
        int digitos;
    } casos[] = {
        {QStringLiteral("1102"), true, 2},       // ends level 3: level 4 follows
        {QStringLiteral("2101"), false, 2},      // the supplier words
        {QStringLiteral("110200"), true, 4},     // ends level 4
        {QStringLiteral("1102000002"), true, 0}, // ends level 5 before level 6
        {QStringLiteral("11"), true, 0},         // level 2: no digits given
        {QStringLiteral("110"), true, 0},        // no level end
        {QStringLiteral("1102 "), true, 0},      // blanks count in the length
    };
    // The expected digits are those of the level after the one the title's length ends; they are
    // zero when no level ends there or when that next level has none.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        ui::DialogScript s;
        s.answer(ui::vbOK);
        DisplayErrorLongitud(c.titulo, c.clientes);
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(
            s.shown()[0].prompt,
            c.clientes
                ? mensajeFormato(QStringLiteral("Cliente"), QStringLiteral("Clientes"), c.titulo, c.digitos)
                : mensajeFormato(QStringLiteral("Proveedor"), QStringLiteral("Proveedores"), c.titulo, c.digitos));
        EXPECT_EQ(s.shown()[0].title, "Aviso al Operador");
        EXPECT_EQ(s.shown()[0].buttons, ui::vbQuestion | ui::vbOKOnly);
    }
}

TEST_F(ReglasCodigoCuenta, SinNivelesInferioresLoDiceSinMensajeDeFormato)
{
    // A ten-character title ends the sixth and last level, so no level is left below it.
    niveles(1, 1, 2, 2, 2, 2); // ends 1, 2, 4, 6, 8, 10
    ui::DialogScript s;
    s.answer(ui::vbOK);
    DisplayErrorLongitud(QStringLiteral("1102000002"), true);
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].prompt, "No hay niveles Inferiores Disponibles para cuenta imputables!!!");
    EXPECT_EQ(s.shown()[0].title, "DisplayErrorLongitud");
    EXPECT_EQ(s.shown()[0].buttons, ui::vbCritical);
}

TEST_F(ReglasCodigoCuenta, FiltroDeRangosAdicionales)
{
    // With no ranges the filter is empty. Each range becomes a pair of TRIM(CODIGO) bounds, joined
    // by OR and ordered by the lower bound. Each bound is trimmed, and its apostrophe is doubled.
    EXPECT_EQ(Rangos_Adicionales(), "");
    ejecutar("INSERT INTO TA_RANGOS_DATOS_ADIC ([CUENTA-Desde], [CUENTA-HASTA], Descripcion) VALUES ('3', '4', 'B')");
    ejecutar(
        "INSERT INTO TA_RANGOS_DATOS_ADIC ([CUENTA-Desde], [CUENTA-HASTA], Descripcion) VALUES ('1 ', 'O''2', 'A')");
    EXPECT_EQ(Rangos_Adicionales(),
              " (TRIM(CODIGO)>= '1' AND TRIM(CODIGO)<= 'O''2')  OR  (TRIM(CODIGO)>= '3' AND TRIM(CODIGO)<= '4') ");
}

} // namespace
