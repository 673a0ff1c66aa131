// The demonstration database: db/schema.sql followed by db/demo.sql, as
// scripts/run builds demo/zelto.db (or the demo database on a server).

#include "db/Cuit.h"
#include "db/DbQueries.h"
#include "db/SqlScript.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dbtest::number;
using dbtest::text;

class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database_ = std::make_unique<testsupport::TestDatabase>(QString());
        ado::Connection& c = *database_->connection();
        schemaFailures_ = dbtest::runScriptFile(c, testsupport::sourcePath(QStringLiteral("db/schema.sql")));
        demoFailures_ = dbtest::runScriptFile(c, testsupport::sourcePath(QStringLiteral("db/demo.sql")));
    }
    static void TearDownTestSuite() { database_.reset(); }
    ado::Connection& db() { return *database_->connection(); }

    static inline std::unique_ptr<testsupport::TestDatabase> database_;
    static inline std::vector<dbtest::BatchFailure> schemaFailures_;
    static inline std::vector<dbtest::BatchFailure> demoFailures_;
};

TEST_F(Demo, LoadsWithoutOneError)
{
    EXPECT_TRUE(schemaFailures_.empty()) << dbtest::describe(schemaFailures_).toStdString();
    EXPECT_TRUE(demoFailures_.empty()) << dbtest::describe(demoFailures_).toStdString();
}

// Every setting the program reads at start-up, in the companies window, the
// look-ups and the reports has a row, so no reader falls back to a blank.
TEST_F(Demo, HoldsEverySettingTheProgramReads)
{
    const char* keys[] = {"Digitos_Capitulo",
                          "Digitos_SubCapitulo",
                          "Digitos_Rubro",
                          "Digitos_SubRubro",
                          "Digitos_Cuenta",
                          "Digitos_SubCuenta",
                          "TituloClientes",
                          "TituloProveedores",
                          "TituloBancos",
                          "TituloBancosDiferido",
                          "TITULOPERSONAL",
                          "TopConsArt",
                          "UsaConsultaLIKE",
                          "MostrarStockenConsultas",
                          "EXIGECLAVECONSULTALIKEARTICULOS",
                          "CantidadDecimales",
                          "CantidadDecimalesArticulos",
                          "UsaMultilesMonedas",
                          "MonedaCompras",
                          "MonedaQuindel",
                          "UsaFacturaProforma",
                          "CFondo",
                          "CLetra",
                          "UTILIZARFECHADIA",
                          "FECHAOPERHASTA",
                          "ClaseDePrecioDefault",
                          "ClasePrecioListaProv",
                          "NombreClases",
                          "NOM_PCLASE",
                          "NOM_PCLASE0",
                          "NOM_PCLASE1",
                          "NOM_PCLASE8",
                          "Stk_Nivel1",
                          "Stk_Nivel2",
                          "Stk_Nivel3",
                          "Stk_Nivel4",
                          "ClienteLeyendaDomicilioEntrega",
                          "OC_PorOmision",
                          "retail",
                          "CuentaDesCuentosOtorgados",
                          "CuentaDesCuentosRecibidos",
                          "CuentaPercepcionIVA",
                          "CuentaPercepcionIB",
                          "CuentaImpuestoInterno",
                          "USACCOSTO",
                          "USA_STK_STOCK_UDKG",
                          "UNIDADDEMEDIDA_M3",
                          "UNIDADDEMEDIDA_BL",
                          "UNIDADDEMEDIDA_KG",
                          "PERIODO",
                          "VALIDACODIGOBARRA",
                          "ModuloOrdenDeTrabajo",
                          "V_ModificaCPrecio",
                          "C_ModificaCPrecio",
                          "MADERERA",
                          "MAD_TIRAS",
                          "MAD_P2",
                          "MAD_ML",
                          "MAD_M2",
                          "MAD_HOJAS",
                          "MAD_ML_P2",
                          "MAD_M2_P2",
                          "MAD_ML_M2",
                          "CuentaCtroDist",
                          "MaxDto",
                          "MaxDtoProforma",
                          "PideClave_StockNeg",
                          "PideClave_MarkUpBase",
                          "PideClave_LimiteCredito",
                          "SS_BloqueoActivo",
                          "CONDIVAEMPRESA",
                          "Top_Default"};
    for (const char* key : keys) {
        // The statement the settings reader runs, with the key as the program spells it.
        EXPECT_EQ(
            number(
                db(),
                QStringLiteral("SELECT COUNT(*) FROM ta_configuracion WHERE CLAVE = '%1'").arg(QString::fromUtf8(key))),
            1)
            << key;
    }
    // The readers of the account-code levels use a second spelling.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'DIGITOS_SUBRUBRO'")),
              QStringLiteral("2"));
}

// The level digits make the customers' codes whole codes: title plus the
// digits of the last level in use.
TEST_F(Demo, CustomerCodesFitTheAccountLevels)
{
    int end = 0;
    int fullLength = 0;
    for (const char* key : {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro", "Digitos_SubRubro",
                            "Digitos_Cuenta", "Digitos_SubCuenta"}) {
        const int digits
            = text(db(),
                   QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromUtf8(key)))
                  .toInt();
        end += digits;
        if (digits > 0)
            fullLength = end;
    }
    const QString title
        = text(db(), QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TituloClientes'")).trimmed();
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE LEN(CODIGO) <> %1").arg(fullLength)),
              0);
    EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE CODIGO NOT LIKE '%1%'").arg(title)),
              0);
}

TEST_F(Demo, HasAnAdministratorAndAnOrdinaryUser)
{
    EXPECT_EQ(number(db(), QStringLiteral("SELECT Administrador FROM ta_usuarios WHERE nombre = 'admin'")), 1);
    EXPECT_EQ(number(db(), QStringLiteral("SELECT Administrador FROM ta_usuarios WHERE nombre = 'operador'")), 0);
}

TEST_F(Demo, HoldsTheDataSetOfAFairOrganiser)
{
    struct Count {
        const char* query;
        double atLeast;
    };
    const Count counts[] = {
        {"SELECT COUNT(*) FROM VT_CLIENTES", 200},
        {"SELECT COUNT(*) FROM MA_CUENTASADIC WHERE CODIGO LIKE '11201%'", 200},
        {"SELECT COUNT(*) FROM MA_CONTACTOS WHERE CuentaRel IN (SELECT CODIGO FROM VT_CLIENTES)", 200},
        {"SELECT COUNT(*) FROM MA_ASISTENTES", 100},
        {"SELECT COUNT(*) FROM v_ta_categoria", 20},
        {"SELECT COUNT(*) FROM P_Ta_Conocimientos", 15},
        {"SELECT COUNT(*) FROM TA_ESTADOS", 24},
        {"SELECT COUNT(*) FROM TA_PAISES", 5},
        {"SELECT COUNT(*) FROM TA_TIPODOCUMENTO", 3},
        {"SELECT COUNT(*) FROM TA_CONDIVA", 3},
        {"SELECT COUNT(*) FROM TA_MONEDAS", 2},
        {"SELECT COUNT(*) FROM MV_EVENTOS", 6},
        {"SELECT COUNT(*) FROM MV_EVENTOSEP WHERE IdEmpresa IN (SELECT CODIGO FROM VT_CLIENTES)", 36},
        {"SELECT COUNT(*) FROM MV_PEDIDOS", 40},
        {"SELECT COUNT(*) FROM MV_PEDIDOS_ARCH WHERE TipoArchivo = 'PRE'", 20},
        {"SELECT COUNT(*) FROM MV_PEDIDOS_ARCH WHERE TipoArchivo = 'BOC'", 5},
        {"SELECT COUNT(DISTINCT CUENTA) FROM MV_ASIENTOS WHERE CUENTA LIKE '11201%'", 20},
        {"SELECT COUNT(*) FROM V_ChequesRecibidos", 1},
    };
    for (const auto& c : counts)
        EXPECT_GE(number(db(), QString::fromUtf8(c.query)), c.atLeast) << c.query;

    // Order notes in every state of the window's list.
    for (const char* state : {"Concreta", "Intermedia", "Probable", "Facturada", "Anulado"})
        EXPECT_GE(
            number(db(),
                   QStringLiteral("SELECT COUNT(*) FROM MV_PEDIDOS WHERE Estado = '%1'").arg(QString::fromUtf8(state))),
            1)
            << state;
    // Every note names a known company and event; every attached file a known note.
    EXPECT_EQ(number(db(),
                     QStringLiteral(
                         "SELECT COUNT(*) FROM MV_PEDIDOS WHERE IdEmpresa NOT IN (SELECT CODIGO FROM VT_CLIENTES)")),
              0);
    EXPECT_EQ(
        number(db(),
               QStringLiteral("SELECT COUNT(*) FROM MV_PEDIDOS WHERE IdEvento NOT IN (SELECT ID FROM MV_EVENTOS)")),
        0);
    EXPECT_EQ(number(db(),
                     QStringLiteral("SELECT COUNT(*) FROM MV_PEDIDOS_ARCH WHERE IdComprobante NOT IN (SELECT "
                                    "IdComprobante FROM MV_PEDIDOS)")),
              0);
    // Provinces of the companies and contacts are codes of the province table.
    EXPECT_EQ(number(db(),
                     QStringLiteral(
                         "SELECT COUNT(*) FROM MA_CUENTASADIC WHERE PROVINCIA NOT IN (SELECT CODIGO FROM TA_ESTADOS)")),
              0);
    EXPECT_EQ(number(db(),
                     QStringLiteral(
                         "SELECT COUNT(*) FROM MA_CONTACTOS WHERE Provincia NOT IN (SELECT CODIGO FROM TA_ESTADOS)")),
              0);
    // The balances tab finds movements and a balance for the first customer.
    EXPECT_GT(number(db(), QStringLiteral("SELECT SALDO FROM VE_SALDOSCTA WHERE CUENTA = '112010001'")), 0.0);
}

TEST_F(Demo, CompanyCuitsPassTheCheckDigit)
{
    EXPECT_TRUE(dbtest::validCuit(QStringLiteral("30-50001091-2")));
    EXPECT_FALSE(dbtest::validCuit(QStringLiteral("30-50001091-3")));

    auto rs = db().Execute(
        QStringLiteral("SELECT A.CODIGO, A.NUMERO_DOCUMENTO FROM MA_CUENTASADIC A INNER JOIN TA_TIPODOCUMENTO T ON "
                       "T.CODIGO = A.DOCUMENTO_TIPO WHERE T.DESCRIPCION = 'CUIT'"));
    int checked = 0;
    while (!rs->EOF_()) {
        const QString cuit = vb::CStr(rs->fields().Item(1).Value());
        EXPECT_TRUE(dbtest::validCuit(cuit))
            << vb::CStr(rs->fields().Item(0).Value()).toStdString() << " " << cuit.toStdString();
        ++checked;
        rs->MoveNext();
    }
    EXPECT_GE(checked, 200);
}

// A company name with an apostrophe is stored whole.
TEST_F(Demo, KeepsTextsWithQuotes)
{
    EXPECT_EQ(
        number(db(),
               QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE RAZON_SOCIAL = 'Panadería O''Higgins S.R.L.'")),
        1);
}

// An ordinary user's queries read the restricted synonyms in place of the
// tables; each answers with the rows of its table.
TEST_F(Demo, AnOrdinaryUserSeesTheRestrictedSynonyms)
{
    const std::pair<const char*, const char*> synonyms[] = {
        {"SS_MA_CUENTAS", "MA_CUENTAS"},
        {"SS_MV_ASIENTOS", "MV_ASIENTOS"},
        {"SS_V_TA_DEPOSITO", "V_TA_DEPOSITO"},
        {"SS_V_TA_FAMILIAS", "V_TA_FAMILIAS"},
        {"SS_V_TA_CAJAS", "V_TA_CAJAS"},
        {"SS_AC_CUENTASDIARIO", "AC_CUENTASDIARIO"},
        {"SS_AC_CUENTAS_DIARIO_CCOSTO", "AC_CUENTASDIARIO_CCOSTO"},
    };
    for (const auto& [synonym, table] : synonyms) {
        SCOPED_TRACE(synonym);
        const double rows = number(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table)));
        EXPECT_GT(rows, 0);
        EXPECT_EQ(number(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(synonym))), rows);
    }
    // The account statement the companies window opens, as rewritten for an
    // ordinary user.
    EXPECT_EQ(text(db(), QStringLiteral("SELECT Descripcion FROM SS_MA_CUENTAS WHERE CODIGO = '11201'")),
              QStringLiteral("DEUDORES POR VENTAS"));
}

} // namespace
