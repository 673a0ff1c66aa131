#include "app/IconoPrograma.h"

QIcon IconoPrograma()
{
    Q_INIT_RESOURCE(Icono);
    return QIcon(QStringLiteral(":/zelto/programa/zelto.svg"));
}
