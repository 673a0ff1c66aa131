/*
 * Fills bound boxes from the current row of a recordset and prepares them from a table's columns.
 * Column lists are read with an empty query and cached in cache_ under the connection string and
 * the lowercased table name. A second PrepararCampos for the same pair therefore runs no query,
 * and in the string overload opens no connection. aplicar then gives each matching box its column
 * class and, for text columns, a MaxLength.
 */
#include "toolkit/UtilCampos.h"

#include "toolkit/Util.h"

#include "platform/ado/Field.h"

#include <algorithm>

// The bound boxes against the database: filled from a row, prepared from a
// table's columns.
namespace toolkit {

namespace {

// Text columns longer than this, or with no positive size, get MaxLength 0.
constexpr long kTextoLargo = 8000; // longer texts (and memo columns) get no MaxLength

// Position in the list of the column a box is bound to (blind to case and
// blanks around it), or -1 for an unbound box or a name not in the list.
template <class Lista, class Nombre>
qsizetype posicionDe(const ui::TextBox& caja, const Lista& lista, Nombre nombreDe)
{
    const QString columna = caja.DataField().trimmed();
    // A box with no DataField never matches, not even a column whose name is empty.
    if (columna.isEmpty())
        return -1;
    const auto it = std::find_if(std::begin(lista), std::end(lista), [&](const auto& elemento) {
        return nombreDe(elemento).compare(columna, Qt::CaseInsensitive) == 0;
    });
    return it == std::end(lista) ? -1 : static_cast<qsizetype>(it - std::begin(lista));
}

} // namespace

void UtilCampos::LlenarCampos(const Cajas& cajas, const ado::Recordset& rs) const
{
    // Without an open recordset on a current row, no box is touched.
    if (rs.State() != ado::adStateOpen || rs.BOF() || rs.EOF_())
        return;
    const ado::Fields campos = rs.fields();
    const int cantidad = campos.Count();
    QStringList nombres;
    nombres.reserve(cantidad);
    for (int i = 0; i < cantidad; ++i)
        nombres << campos.Item(i).Name().trimmed();
    Util util;
    for (int i : cajas.indices()) {
        ui::TextBox& caja = cajas(i);
        const qsizetype posicion = posicionDe(caja, nombres, [](const QString& n) -> const QString& { return n; });
        if (posicion < 0)
            continue;
        const ado::Field campo = campos.Item(static_cast<int>(posicion));
        QString texto = util.NuloATexto(campo.Value());
        // Text columns go through RecortarTexto after the Null conversion.
        if (ClaseDeTipo(campo.Type()) == ClaseColumna::Texto)
            texto = util.RecortarTexto(texto);
        caja.setText(texto);
    }
}

const std::vector<ColumnaTabla>& UtilCampos::columnas(const QString& tabla, const QString& clave,
                                                      const ado::ConnectionPtr& conexion)
{
    // "Clientes " and "clientes" share one entry; the newline keeps the connection string and the
    // table apart in the key.
    const QString llave = clave + QLatin1Char('\n') + tabla.trimmed().toLower();
    if (auto it = cache_.constFind(llave); it != cache_.constEnd())
        return it.value();
    std::vector<ColumnaTabla> lista;
    auto rs = ado::Recordset::create();
    // The always-false condition returns no rows, only the field list with its types and sizes.
    rs->Open(QStringLiteral("SELECT * FROM ") + tabla.trimmed() + QStringLiteral(" WHERE 1=0"), conexion,
             ado::adOpenForwardOnly, ado::adLockReadOnly);
    const ado::Fields campos = rs->fields();
    for (int i = 0; i < campos.Count(); ++i) {
        const ado::Field f = campos.Item(i);
        lista.push_back({f.Name(), ClaseDeTipo(f.Type()), f.DefinedSize()});
    }
    rs->Close();
    return cache_.insert(llave, std::move(lista)).value();
}

void UtilCampos::aplicar(Cajas& cajas, const std::vector<ColumnaTabla>& lista) const
{
    for (int i : cajas.indices()) {
        ui::TextBox& caja = cajas(i);
        const qsizetype posicion
            = posicionDe(caja, lista, [](const ColumnaTabla& c) -> const QString& { return c.nombre; });
        if (posicion < 0)
            continue;
        const ColumnaTabla* col = &lista[static_cast<std::size_t>(posicion)];
        setClase(caja, col->clase);
        // Only text columns set MaxLength: a size of 50 gives 50, and a size over 8000 gives 0.
        if (col->clase == ClaseColumna::Texto)
            caja.setMaxLength(col->largo > 0 && col->largo <= kTextoLargo ? static_cast<int>(col->largo) : 0);
    }
}

void UtilCampos::PrepararCampos(Cajas& cajas, const QString& tabla, const QString& conexion)
{
    // This is the same key that columnas builds, so a hit skips opening a connection.
    const QString llave = conexion + QLatin1Char('\n') + tabla.trimmed().toLower();
    if (auto it = cache_.constFind(llave); it != cache_.constEnd()) {
        aplicar(cajas, it.value());
        return;
    }
    auto cn = ado::Connection::create();
    cn->Open(conexion);
    aplicar(cajas, columnas(tabla, conexion, cn));
}

void UtilCampos::PrepararCampos(Cajas& cajas, const QString& tabla, const ado::ConnectionPtr& conexion)
{
    // The given connection is keyed by its ConnectionString, so it shares cache entries with the
    // string overload.
    aplicar(cajas, columnas(tabla, conexion->ConnectionString(), conexion));
}

} // namespace toolkit
