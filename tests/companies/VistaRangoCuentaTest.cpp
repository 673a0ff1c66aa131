#include "EntornoCuentas.h"

#include "data/SqlLiteral.h"
#include "forms/companies/VistaRangoCuenta.h"

namespace {

class VistaRangoCuenta : public EntornoCuentas {
protected:
    VistaRangoCuenta()
    {
        config(QStringLiteral("TituloBancos"), QString());
        config(QStringLiteral("TituloBancosDiferido"), QStringLiteral("3101"));
        config(QStringLiteral("TITULOPERSONAL"), QStringLiteral("4101"));
    }

    void rango(const char* desde, const char* hasta, const char* descripcion, const char* vista, bool pide)
    {
        ejecutar(QStringLiteral("INSERT INTO TA_RANGOS_DATOS_ADIC ([CUENTA-Desde], [CUENTA-HASTA], Descripcion, Vista, "
                                "PideVencimiento) VALUES ('%1', '%2', %3, %4, %5)")
                     .arg(QLatin1String(desde), QLatin1String(hasta),
                          descripcion ? data::TextoSQL(QLatin1String(descripcion)) : QStringLiteral("NULL"),
                          vista ? data::TextoSQL(QLatin1String(vista)) : QStringLiteral("NULL"))
                     .arg(pide ? 1 : 0));
    }
};

struct Resultado {
    QString rango = QStringLiteral("?");
    QString vista = QStringLiteral("?");
    QString tipo;
    bool pide = true;
};

Resultado obtener(const QString& cuenta, const QString& tipoInicial)
{
    Resultado r;
    r.tipo = tipoInicial;
    ObtieneVistaRangoVto(cuenta, &r.rango, &r.vista, &r.tipo, &r.pide);
    return r;
}

TEST_F(VistaRangoCuenta, RangoVistaYTipoSegunElCodigo)
{
    rango("5", "6", "Obras", "VOBRA", true);
    rango("500", "550", "Sub", "VSUB", false); // inside the range above, sorts after it
    rango("7", "7Z", "SinVista", nullptr, false);
    rango("4", "41Z", "", "", false);              // no name and no view
    rango("3", "3Z", "Perdida", "NOEXISTE", true); // a view with no TA_VISTAS row
    ejecutar("INSERT INTO TA_VISTAS (NOMBRE, TipoVista) VALUES ('VOBRA', 'OB')");
    ejecutar("INSERT INTO TA_VISTAS (NOMBRE, TipoVista) VALUES ('VSUB', 'SB')");

    struct Caso {
        const char* cuenta;
        const char* tipoInicial;
        const char* rango;
        const char* vista;
        const char* tipo;
        bool pide;
    } casos[] = {
        {"520", "", "Obras", "VOBRA", "OB", true},               // in two ranges: the first by CUENTA-Desde wins
        {"5", "", "Obras", "VOBRA", "OB", true},                 // on the lower bound
        {"6", "", "Obras", "VOBRA", "OB", true},                 // on the upper bound
        {"  55 ", "", "Obras", "VOBRA", "OB", true},             // blanks around the code
        {"60", "", "", "", "", false},                           // past "6" in text order
        {"7A", "", "SinVista", "", "NN", false},                 // a range without a view
        {"7a", "XX", "SinVista", "", "NN", false},               // bounds compared blind to case
        {"4101000001", "", "", "", "PE", false},                 // empty name and view: the title rules decide
        {"3101000001", "ZZ", "Perdida", "NOEXISTE", "ZZ", true}, // unknown view keeps the caller's type
        {"3101000001", "", "Perdida", "NOEXISTE", "BC", true},   // ... or lets the titles decide
        {"1102000005", "", "", "", "CL", false},
        {"2101000001", " ", "", "", "PR", false},
        {"11", "", "", "", "", false}, // shorter than the title: no match
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        const Resultado r = obtener(QString::fromLatin1(c.cuenta), QString::fromLatin1(c.tipoInicial));
        EXPECT_EQ(r.rango, c.rango);
        EXPECT_EQ(r.vista, c.vista);
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.pide, c.pide);
    }
}

TEST_F(VistaRangoCuenta, SinRangosSoloDecidenLosTitulos)
{
    // Nothing is written but the view type.
    const Resultado cliente = obtener(QStringLiteral("1102000005"), QString());
    EXPECT_EQ(cliente.rango, "?");
    EXPECT_EQ(cliente.vista, "?");
    EXPECT_TRUE(cliente.pide);
    EXPECT_EQ(cliente.tipo, "CL");
    EXPECT_EQ(obtener(QStringLiteral("1102000005"), QStringLiteral("OB")).tipo, "OB");

    // An empty title never matches, so not every code becomes a customer.
    config(QStringLiteral("TituloClientes"), QString());
    EXPECT_EQ(obtener(QStringLiteral("1102000005"), QString()).tipo, "");

    // Omitted out arguments are simply not written.
    rango("1", "2", "Clientes", "VCLI", true);
    ObtieneVistaRangoVto(QStringLiteral("1102000005"));
}

TEST_F(VistaRangoCuenta, UnApostrofoEnLaVistaNoRompeLaConsulta)
{
    rango("1", "2", "Clientes", "V'CLI", false);
    ejecutar("INSERT INTO TA_VISTAS (NOMBRE, TipoVista) VALUES ('V''CLI', 'VC')");
    EXPECT_EQ(obtener(QStringLiteral("1102000005"), QString()).tipo, "VC");
    EXPECT_TRUE(sinDialogos.shown().empty());
}

} // namespace
