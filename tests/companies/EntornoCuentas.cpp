// The forms' fixture is compiled here as well, so these tests share it.
#include "forms/EntornoFormularios.cpp"

#include "EntornoCuentas.h"

#include "data/SqlLiteral.h"

// Runs after the forms fixture's constructor, so the configuration it writes lands in that
// fixture's database before any test body or subclass constructor runs.
EntornoCuentas::EntornoCuentas()
{
    niveles(1, 1, 2, 2, 4, 0);
    config(QStringLiteral("TituloClientes"), QStringLiteral("1102"));
    config(QStringLiteral("TituloProveedores"), QStringLiteral("2101"));
}

// Deleting the key before inserting keeps one row per key, so calling it again with the same key
// replaces the value instead of adding a second row; both texts go through data::TextoSQL rather
// than being pasted in.
void EntornoCuentas::config(const QString& clave, const QString& valor)
{
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + data::TextoSQL(clave));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                 .arg(data::TextoSQL(clave), data::TextoSQL(valor)));
}

// Pairs the six arguments by position with the six keys, writing each as a decimal number through
// config.
void EntornoCuentas::niveles(int n1, int n2, int n3, int n4, int n5, int n6)
{
    const int n[] = {n1, n2, n3, n4, n5, n6};
    const char* const claves[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                                  "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
    for (int i = 0; i < 6; ++i)
        config(QString::fromLatin1(claves[i]), QString::number(n[i]));
}

// Always stores Descripcion 'Cuenta', Dada_De_Baja 0 and Titulo 1 or 0.
void EntornoCuentas::cuenta(const QString& codigo, bool titulo)
{
    ejecutar(QStringLiteral(
                 "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES (%1, 'Cuenta', %2, 0)")
                 .arg(data::TextoSQL(codigo), titulo ? QStringLiteral("1") : QStringLiteral("0")));
}
