#include "data/Sinonimos.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CasoSinonimo {
    const char* entrada;
    const char* usuario;       // an ordinary user
    const char* administrador; // an administrator
};

TEST(Sinonimos, UsuarioYAdministrador)
{
    const std::vector<CasoSinonimo> casos{
        {"SELECT * FROM MA_CUENTAS WHERE cuenta = '1'", "SELECT * FROM SS_MA_CUENTAS WHERE cuenta = '1'",
         "SELECT * FROM MA_CUENTAS WHERE cuenta = '1'"},
        {"SELECT * FROM @Admin_MA_CUENTAS WHERE cuenta = '1'", "SELECT * FROM MA_CUENTAS WHERE cuenta = '1'",
         "SELECT * FROM MA_CUENTAS WHERE cuenta = '1'"},
        // At the end, before a comma, a ")" or a line break: not a table place.
        {"SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS"},
        {"SELECT * FROM MA_CUENTAS, MV_ASIENTOS\r\n", "SELECT * FROM MA_CUENTAS, MV_ASIENTOS\r\n",
         "SELECT * FROM MA_CUENTAS, MV_ASIENTOS\r\n"},
        // Every form, case-blind, surroundings kept.
        {"select ma_cuentas.a,(ma_cuentas.b),{MA_CUENTAS.c} from (ma_cuentas x)",
         "select SS_MA_CUENTAS.a,(SS_MA_CUENTAS.b),{SS_MA_CUENTAS.c} from (SS_MA_CUENTAS x)",
         "select ma_cuentas.a,(ma_cuentas.b),{MA_CUENTAS.c} from (ma_cuentas x)"},
        // The "{" form belongs to MA_CUENTAS only.
        {"SELECT {MV_ASIENTOS.a} FROM MV_ASIENTOS WHERE 1=1", "SELECT {MV_ASIENTOS.a} FROM SS_MV_ASIENTOS WHERE 1=1",
         "SELECT {MV_ASIENTOS.a} FROM MV_ASIENTOS WHERE 1=1"},
        {"SELECT V_TA_DEPOSITO.x,V_TA_FAMILIAS.y FROM V_TA_DEPOSITO JOIN V_TA_FAMILIAS ON 1=1 JOIN V_TA_CAJAS ON 1=1",
         "SELECT SS_V_TA_DEPOSITO.x,SS_V_TA_FAMILIAS.y FROM SS_V_TA_DEPOSITO JOIN SS_V_TA_FAMILIAS ON 1=1 JOIN "
         "SS_V_TA_CAJAS ON 1=1",
         "SELECT V_TA_DEPOSITO.x,V_TA_FAMILIAS.y FROM V_TA_DEPOSITO JOIN V_TA_FAMILIAS ON 1=1 JOIN V_TA_CAJAS ON 1=1"},
        // The cost-centre table has its own synonym, with an underscore added.
        {"SELECT * FROM AC_CUENTASDIARIO_CCOSTO WHERE 1=1", "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1=1",
         "SELECT * FROM AC_CUENTASDIARIO_CCOSTO WHERE 1=1"},
        {"SELECT * FROM AC_CUENTASDIARIO WHERE 1=1", "SELECT * FROM SS_AC_CUENTASDIARIO WHERE 1=1",
         "SELECT * FROM AC_CUENTASDIARIO WHERE 1=1"},
        // The marker before another table keeps it as it is, and is removed.
        {"SELECT * FROM @admin_MV_ASIENTOS WHERE 1=1", "SELECT * FROM MV_ASIENTOS WHERE 1=1",
         "SELECT * FROM MV_ASIENTOS WHERE 1=1"},
    };
    for (const CasoSinonimo& c : casos) {
        const QString entrada = QString::fromUtf8(c.entrada);
        EXPECT_EQ(data::AplicarSinonimos(entrada, false), QString::fromUtf8(c.usuario)) << c.entrada;
        EXPECT_EQ(data::AplicarSinonimos(entrada, true), QString::fromUtf8(c.administrador)) << c.entrada;
    }
}

} // namespace
