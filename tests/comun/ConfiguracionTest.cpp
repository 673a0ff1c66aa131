/*
 * Tests for reading settings from TA_CONFIGURACION and copying them into the run state: single and
 * batched key reads, the full load, the account digit levels, the operation date, CUIT checks by
 * document type and the currency list. Each test gets its own fixture and so a fresh project
 * database. SetUp makes that database's connection the data layer's own and clears the remembered
 * table name before anything is read. Rows are inserted straight with SQL, then the globals or
 * return values of the code under test are compared.
 */
#include "comun/Configuracion.h"
#include "comun/Ayudantes.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "support/QtPrinters.h"
#include "support/TestServer.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A project database whose connection the data layer uses as its own.
class ConfiguracionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gBaseDatos().setgCnn(db_.connection());
        gBaseDatos().gEsAdmin = true;
        // Cleared so each test sees the table name the reading code sets: Cfg leaves
        // "TA_CONFIGURACION", while CargarConfiguracion leaves it in lower case.
        gTablaConfiguracion.clear();
    }
    void exec(const QString& sql) { db_.connection()->Execute(sql); }
    void ajuste(const QString& clave, const QString& valor)
    {
        // ValorAux is always "aux-" plus the key, so a test can tell which row Cfg's second output
        // came from.
        exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES ('%1', '%2', 'aux-%1')")
                 .arg(clave, valor));
    }

    testsupport::TestDatabase db_;
};

TEST_F(ConfiguracionTest, CfgReadsValueAndAuxiliaryAndMissingKeysGiveABlank)
{
    ajuste(QStringLiteral("TituloClientes"), QStringLiteral(" 1105 "));
    QString aux = QStringLiteral("x");
    // The value as stored; PostgreSQL stores texts without their trailing
    // blanks (docs/postgresql-dialect.md), the leading ones stay.
    EXPECT_EQ(Cfg(QStringLiteral(" TituloClientes "), aux),
              testsupport::onServer() ? QStringLiteral(" 1105") : QStringLiteral(" 1105 "));
    EXPECT_EQ(aux, QStringLiteral("aux-TituloClientes"));
    EXPECT_EQ(gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
    // A key with no row gives a single blank and empties the auxiliary output.
    EXPECT_EQ(Cfg(QStringLiteral("NoExiste"), aux), QStringLiteral(" "));
    EXPECT_EQ(aux, QString());
    // A key with a quote stays inside its literal.
    EXPECT_EQ(Cfg(QStringLiteral("D'Angelo"), aux), QStringLiteral(" "));
}

TEST_F(ConfiguracionTest, LoadCopiesSettingsIntoTheRunState)
{
    // Blanks are trimmed, a tab stays as it was stored.
    ajuste(QStringLiteral("TituloClientes"), QStringLiteral(" 1105\t "));
    // "si" in lower case still turns the flag on.
    ajuste(QStringLiteral("MostrarStockenConsultas"), QStringLiteral("si"));
    ajuste(QStringLiteral("CantidadDecimales"), QStringLiteral(" 2"));
    ajuste(QStringLiteral("UsaFacturaProforma"), QStringLiteral("SI"));
    ajuste(QStringLiteral("CFondo"), QStringLiteral("0"));
    ajuste(QStringLiteral("CLetra"), QStringLiteral("255"));
    exec(QStringLiteral(
        "INSERT INTO TA_USUARIOS (NOMBRE, Administrador, Unegocio, VerProforma) VALUES ('ana', 0, NULL, 0)"));
    gUsuarioLogeado = QStringLiteral("ana");
    ui::DialogScript script; // any dialog would fail the test

    CargarConfiguracion(QStringLiteral("/prog/"));

    EXPECT_EQ(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
    EXPECT_EQ(TituloClientes, QStringLiteral("1105\t"));
    // Here the blank from a missing key is trimmed, so the global ends up empty.
    EXPECT_EQ(TituloProveedores, QString()); // missing: " " trimmed
    EXPECT_TRUE(MostrarStockenConsultas);
    EXPECT_EQ(CantidadDecimales, QStringLiteral(" 2"));
    EXPECT_FALSE(UsaFacturaProforma); // the user's VerProforma turns it off
    // A stored "0" background becomes kCian, while a non-zero colour such as CLetra's 255 is kept
    // as stored.
    EXPECT_EQ(CFondo, kCian);
    EXPECT_EQ(CLetra, 255);
    // The user's Unegocio is NULL, yet the business unit reads "   1".
    EXPECT_EQ(gUnidadNegocio, QStringLiteral("   1"));
    EXPECT_EQ(gArchivoTareas, QStringLiteral("/prog/VMDOCTareas.vmd"));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST_F(ConfiguracionTest, AccountLevelsAndOverflow)
{
    const char* claves[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                            "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
    const char* valores[] = {"2", "2", "2", "2", "3", ""};
    for (int i = 0; i < 6; ++i)
        ajuste(QString::fromLatin1(claves[i]), QString::fromLatin1(valores[i]));
    LeerDigitosCuenta();
    LeerNivelesCuenta();
    // 2+2+2+2+3 and an empty sub-account give 11. FinNivel holds each level's running end: 0, 2,
    // 4, 6, 8, 11, and 11 again for the empty level.
    EXPECT_EQ(DigitosTotal, 11);
    EXPECT_EQ(FinTotal, 11);
    const std::int16_t fin[] = {0, 2, 4, 6, 8, 11, 11};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(FinNivel[static_cast<std::size_t>(i)], fin[i]) << "level " << i;
    // Both from one read give the same.
    const auto digitos = DigitosNivel;
    // Zeroed so the combined reader must refill every value itself.
    DigitosNivel.fill(0);
    FinNivel.fill(0);
    DigitosTotal = FinTotal = 0;
    LeerDigitosYNivelesCuenta();
    EXPECT_EQ(DigitosNivel, digitos);
    EXPECT_EQ(DigitosTotal, 11);
    EXPECT_EQ(FinTotal, 11);
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(FinNivel[static_cast<std::size_t>(i)], fin[i]) << "level " << i;

    // The LIKE matches the three Digitos_Sub keys. Three times 30000 passes the 32767 limit of the
    // int16 level ends, so VB error 6 (Overflow) is expected.
    exec(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '30000' WHERE CLAVE LIKE 'Digitos_Sub%'"));
    // Both readers are checked, so the combined one cannot skip the overflow.
    for (void (*leer)() : {&LeerDigitosCuenta, &LeerDigitosYNivelesCuenta}) {
        try {
            leer();
            FAIL() << "expected an overflow";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 6);
        }
    }
}

// Several keys read at once give each what Cfg gives it: the database
// matches each key (case, trailing blanks, a quote inside) as Cfg's own
// statement does.
TEST_F(ConfiguracionTest, SeveralKeysReadAtOnceGiveWhatCfgGivesEach)
{
    ajuste(QStringLiteral("TituloClientes"), QStringLiteral(" 1105 "));
    ajuste(QStringLiteral("Digitos_Cuenta"), QStringLiteral("3"));
    exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('D''Angelo', NULL)"));
    // The keys differ in case and trailing or leading blanks, and one holds a quote. The
    // statement-like key must match nothing rather than run.
    const QStringList claves{QStringLiteral("TituloClientes"),     QStringLiteral("DIGITOS_CUENTA "),
                             QStringLiteral("NoExiste"),           QStringLiteral("D'Angelo"),
                             QStringLiteral("'; DROP TABLE x --"), QStringLiteral(" TituloClientes")};
    ui::DialogScript script; // any dialog would fail the test
    const std::vector<QString> juntas = CfgVarias(claves);
    ASSERT_EQ(juntas.size(), static_cast<std::size_t>(claves.size()));
    for (qsizetype i = 0; i < claves.size(); ++i)
        EXPECT_EQ(juntas[static_cast<std::size_t>(i)], Cfg(claves.at(i))) << claves.at(i).toStdString();
    // "DIGITOS_CUENTA " with its trailing blank still finds the Digitos_Cuenta row.
    EXPECT_EQ(juntas[1], QStringLiteral("3"));
    EXPECT_EQ(juntas[2], QStringLiteral(" "));
    // A row with a NULL value gives an empty string, not the missing key's blank.
    EXPECT_EQ(juntas[3], QString());
    EXPECT_TRUE(script.unexpected().isEmpty());

    // A failed read shows Cfg's dialog once for all of them.
    gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    // Two aborts, one for each dialog a failed read raises.
    script.answer(ui::vbAbort).answer(ui::vbAbort);
    // On failure every key gets an empty string, and the count still matches the keys.
    EXPECT_EQ(CfgVarias(claves), std::vector<QString>(static_cast<std::size_t>(claves.size())));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[1].title.contains(QStringLiteral("Cfg")));
}

TEST_F(ConfiguracionTest, OperationDateAndCuitByDocumentType)
{
    UTILIZARFECHADIA = true;
    ajuste(QStringLiteral("FECHAOPERHASTA"), QStringLiteral("15/03/2026"));
    // With UTILIZARFECHADIA on, FECHAOPERHASTA in dd/MM/yyyy gives the operation date.
    EXPECT_EQ(FechaOperacion(), QDate(2026, 3, 15));
    exec(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'mañana' WHERE CLAVE = 'FECHAOPERHASTA'"));
    // A value that is not a date falls back to today.
    EXPECT_EQ(FechaOperacion(), QDate::currentDate());
    UTILIZARFECHADIA = false;

    // The type described as " c.u.i.t. " (blanks, dots, lower case) gets its digits checked. Type
    // 96 ("DNI") accepts a wrong check digit.
    exec(QStringLiteral("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('80', ' c.u.i.t. ')"));
    exec(QStringLiteral("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('96', 'DNI')"));
    EXPECT_TRUE(ValidarCuit(QStringLiteral("20-12345678-6"), vb::Variant(QStringLiteral("80"))));
    EXPECT_FALSE(ValidarCuit(QStringLiteral("20-12345678-5"), vb::Variant(QStringLiteral("80"))));
    EXPECT_TRUE(ValidarCuit(QStringLiteral("20-12345678-5"), vb::Variant(QStringLiteral("96"))));
}

// A read that fails and is not ignored gives "" (not the blank of a missing key).
TEST_F(ConfiguracionTest, AFailedReadGivesAnEmptyValue)
{
    gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    ui::DialogScript script;
    script.answer(ui::vbAbort).answer(ui::vbAbort);
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("TituloClientes"), aux), QString());
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[0].title.contains(QStringLiteral("AbrirRecordset")));
    EXPECT_TRUE(script.shown()[1].title.contains(QStringLiteral("Cfg")));
}

TEST_F(ConfiguracionTest, CurrencyComboFollowsTheSetting)
{
    // Inserted as '2' then '1'. The list shows PESO before DOLAR, trimmed and in upper case, with
    // the old "viejo" entry gone.
    exec(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('2', ' dolar ')"));
    exec(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('1', 'Peso')"));
    ui::ComboBox combo(nullptr);
    combo.AddItem(QStringLiteral("viejo"));
    UsaMultilesMonedas = true;
    CargarMonedas(combo);
    EXPECT_TRUE(combo.Visible());
    ASSERT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.List(0), QStringLiteral("PESO"));
    EXPECT_EQ(combo.List(1), QStringLiteral("DOLAR"));
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(combo.Text(), QStringLiteral("PESO"));

    // With the setting off, the combo is hidden and emptied.
    UsaMultilesMonedas = false;
    CargarMonedas(combo);
    EXPECT_FALSE(combo.Visible());
    EXPECT_EQ(combo.ListCount(), 0);
}

} // namespace
