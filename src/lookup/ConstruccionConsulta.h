#pragma once

#include "lookup/MascaraConsulta.h"

#include <QString>
#include <QStringList>

// The statement texts that the look-up service builds from what a caller
// hands over: a whole SELECT, a bare name with a mask record, or a bare name
// whose fields are read from the table.
namespace lookup {

// " (" & Where & ") " unless the condition is one character or starts with "(".
QString envolverWhere(const QString& where);

// Row limit from the TopConsArt setting: its leading number rounded half to
// even; 1000 when that gives less than one row.
long filasTope(const QString& topConsArt);

// A whole SELECT: used as it is, the article view read through VT_MA_ARTICULOS.
QString consultaDeSentencia(const QString& sql);

struct ConsultaMascara {
    enum class Estado { Lista, SinConfigurar };
    Estado estado = Estado::Lista;
    QString sql;
};
// A mask record found for the name. `CampoBusqueda` takes the first column
// when empty; `whereEnvuelto` is the caller's condition already wrapped.
ConsultaMascara consultaDeMascara(const MascaraConsulta& registro, QString& CampoBusqueda, const QString& whereEnvuelto,
                                  long filas);

// A bare name whose fields (in table order) are known: the kept fields in
// reverse order, the search column chosen among them.
QString consultaDeCampos(const QStringList& campos, const QString& tabla, QString& CampoBusqueda, long filas);

} // namespace lookup
