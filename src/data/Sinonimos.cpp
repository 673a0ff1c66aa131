#include "data/Sinonimos.h"

#include <array>

namespace data {

namespace {

struct Sinonimo {
    const char* tabla;
    const char* sinonimo;
};

// In the order they are applied. AC_CUENTASDIARIO is matched only with a
// blank or a "." after it, so it never takes the front of AC_CUENTASDIARIO_CCOSTO.
constexpr std::array<Sinonimo, 7> kSinonimos{{
    {"MA_CUENTAS", "SS_MA_CUENTAS"},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS"},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS"},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
}};

// The places where a name is taken as a table: after a blank or "(" and
// before a blank; after a blank, "(" or "," and before a ".".
// MA_CUENTAS also after "{" and before ".".
void Renombrar(QString& sql, const QString& tabla, const QString& sinonimo, bool conLlave)
{
    struct Forma {
        QChar antes;
        QChar despues;
    };
    const QChar b = QLatin1Char(' ');
    const QChar par = QLatin1Char('(');
    const QChar coma = QLatin1Char(',');
    const QChar punto = QLatin1Char('.');
    const std::array<Forma, 5> formas{{{b, b}, {par, b}, {b, punto}, {par, punto}, {coma, punto}}};
    for (const Forma& f : formas)
        sql.replace(f.antes + tabla + f.despues, f.antes + sinonimo + f.despues, Qt::CaseInsensitive);
    if (conLlave)
        sql.replace(QLatin1Char('{') + tabla + punto, QLatin1Char('{') + sinonimo + punto, Qt::CaseInsensitive);
}

} // namespace

QString QuitarMarcaAdmin(const QString& sql)
{
    QString resultado = sql;
    resultado.remove(kMarcaAdmin, Qt::CaseInsensitive);
    return resultado;
}

QString AplicarSinonimos(const QString& sql, bool esAdmin)
{
    if (esAdmin)
        return QuitarMarcaAdmin(sql);
    QString resultado = sql;
    bool primera = true;
    for (const Sinonimo& s : kSinonimos) {
        const QString tabla = QString::fromLatin1(s.tabla);
        Renombrar(resultado, tabla, QString::fromLatin1(s.sinonimo), primera);
        if (primera)
            resultado.replace(kMarcaAdmin + tabla, tabla, Qt::CaseInsensitive);
        primera = false;
    }
    return QuitarMarcaAdmin(resultado);
}

} // namespace data
