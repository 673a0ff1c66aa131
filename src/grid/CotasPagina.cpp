#include "grid/CotasPagina.h"

namespace grid {

void CotasPagina::usar(const QString& firma)
{
    if (firma != firma_) {
        inicios_.clear();
        firma_ = firma;
    }
}

void CotasPagina::olvidar()
{
    inicios_.clear();
}

void CotasPagina::anotar(long pagina, const QString& clave, bool descendente, const QString& primera,
                         const QString& ultima, bool completa)
{
    if (pagina < 1)
        return;
    const std::optional<QString> desde = LiteralEntero(primera);
    const std::optional<QString> hasta = LiteralEntero(ultima);
    if (!desde || !hasta)
        return;
    inicios_[pagina] = clave + (descendente ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) + *desde;
    if (completa)
        inicios_[pagina + 1] = clave + (descendente ? QStringLiteral(" < ") : QStringLiteral(" > ")) + *hasta;
}

std::optional<CotasPagina::Cota> CotasPagina::cercana(long pagina) const
{
    auto it = inicios_.upper_bound(pagina);
    if (it == inicios_.begin())
        return std::nullopt;
    --it;
    return Cota{it->first, it->second};
}

std::optional<QString> LiteralEntero(const QString& texto)
{
    const QString t = texto.trimmed();
    const qsizetype signo = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Eighteen digits fit any engine's integer.
    if (t.size() == signo || t.size() - signo > 18)
        return std::nullopt;
    for (qsizetype i = signo; i < t.size(); ++i)
        if (!t.at(i).isDigit() || t.at(i).unicode() > 127)
            return std::nullopt;
    return t;
}

} // namespace grid
