/*
 * Writes text values as SQL literals: TextoSQL wraps in single quotes what DuplicarComillas
 * returns, so D'Angelo gives 'D''Angelo'.
 */
#include "data/SqlLiteral.h"

namespace data {

QString DuplicarComillas(const QString& valor)
{
    QString resultado = valor;
    resultado.replace(QLatin1Char('\''), QLatin1String("''"));
    return resultado;
}

QString TextoSQL(const QString& valor)
{
    return QLatin1Char('\'') + DuplicarComillas(valor) + QLatin1Char('\'');
}

} // namespace data
