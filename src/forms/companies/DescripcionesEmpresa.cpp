#include "forms/companies/DescripcionesEmpresa.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/VbError.h"
#include "toolkit/Globales.h"

namespace {

bool igual(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool empiezaCon(const QString& texto, const QString& prefijo)
{
    return texto.startsWith(prefijo, Qt::CaseInsensitive);
}

const QString kPuntos = QStringLiteral("...");

// Tables that several labels share (the five sellers, the sale conditions):
// only the label of the edited box shows its code.
bool tablaCompartida(const QString& tabla)
{
    return igual(tabla, QStringLiteral("V_TA_VENDEDORES")) || igual(tabla, QStringLiteral("V_TA_Cpra_Vta"));
}

bool tablaDeCodigos(const QString& tag)
{
    return empiezaCon(tag, QStringLiteral("TA_")) || empiezaCon(tag, QStringLiteral("V_TA_"))
        || empiezaCon(tag, QStringLiteral("V_MA_")) || empiezaCon(tag, QStringLiteral("FIS_"));
}

// The numbered seller and sale-condition boxes are keyed in their view by
// the one column they all copy.
QString columnaClave(const QString& columna)
{
    for (int i = 1; i <= 5; ++i) {
        if (igual(columna, QStringLiteral("IDVendedor%1").arg(i)))
            return QStringLiteral("IdVendedor");
        if (igual(columna, QStringLiteral("IDCOND_Cpra_Vta_Vdor%1").arg(i)))
            return QStringLiteral("IDCOND_Cpra_Vta");
    }
    if (igual(columna, QStringLiteral("IDCOND_Cpra_Vta")))
        return QStringLiteral("IDCOND_Cpra_Vta");
    return columna;
}

QString columnaDescripcion(const QString& tabla)
{
    if (igual(tabla, QStringLiteral("V_TA_VENDEDORES")) || igual(tabla, QStringLiteral("V_MA_PRECIOS")))
        return QStringLiteral("Nombre");
    if (igual(tabla, QStringLiteral("V_TA_Cpra_Vta")))
        return QStringLiteral("Descripcion");
    return QStringLiteral("DESCRIPCION");
}

// The first letter of every word in upper case, the rest in lower case;
// words are separated by blanks and control spacing.
QString PrimeraMayuscula(const QString& texto)
{
    QString salida = texto;
    bool inicio = true;
    for (QChar& c : salida) {
        c = inicio ? c.toUpper() : c.toLower();
        inicio = c.isSpace() || c == QChar(0);
    }
    return salida;
}

void mostrar(ui::Label& etiqueta, const QString& texto)
{
    etiqueta.setCaption(texto);
    etiqueta.setToolTipText(texto);
}

} // namespace

void MuestraDescripciones(const QString& Campo, QString& Mensaje, ui::ControlArray<ui::Label>& lblDetalle,
                          const ui::ControlArray<ui::TextBox>& txtFields, const QString& TipoLista, bool& HayError)
{
    if (igual(Campo, QStringLiteral("CodigoImputacion")) || igual(Campo, QStringLiteral("Sucursal")))
        return;

    // The box of the edited column, looked for when a label needs it; a
    // column without a box is a run-time error (VB's 340) of that label.
    auto caja = [&]() -> const ui::TextBox& { return txtFields(gUtilCampos().IndiceDataField(Campo, txtFields)); };

    // The last row sought: the labels of a shared table ask for the same
    // code, which is read once.
    QString buscado;
    bool encontrado = false;
    ado::RecordsetPtr rs;

    QString tabla;
    try {
        for (int i : lblDetalle.indices()) {
            ui::Label& etiqueta = lblDetalle(i);
            const QString tag = etiqueta.Tag().trimmed();
            tabla = tag;

            // The supplier account shows the supplier's company name.
            if (igual(tag, QStringLiteral("VT_PROVEEDORES")) && igual(Campo, QStringLiteral("CuentaPrincipal"))) {
                const QString codigo = caja().Text().trimmed();
                const QString nombre = gUtil()
                                           .NuloATexto(gBaseDatos().DatosTabla(
                                               QStringLiteral("VT_PROVEEDORES"), codigo, QStringLiteral("RAZON_SOCIAL"),
                                               QStringLiteral("Codigo"), vb::Variant(8), QString(), true))
                                           .trimmed();
                mostrar(etiqueta, nombre);
            }

            if (tag.isEmpty() || !tablaDeCodigos(tag))
                continue;
            const ui::TextBox& box = caja();
            if (!igual(tag, box.Tag().trimmed()) || !box.Visible())
                continue;

            const QString codigo = box.Text().trimmed();
            QString clave;
            QString extra;
            if (empiezaCon(tag, QStringLiteral("FIS_"))) {
                tabla = tag.mid(4);
                clave = QStringLiteral("CODIGO");
            } else if (empiezaCon(tag, QStringLiteral("V_TA_"))) {
                clave = box.DataField().trimmed();
            } else if (igual(tag, QStringLiteral("V_MA_PRECIOS"))) {
                clave = QStringLiteral("IdLista");
                extra = QStringLiteral(" AND TIPOLISTA = ") + data::TextoSQL(TipoLista);
            } else {
                clave = QStringLiteral("CODIGO");
            }

            const bool propia = !tablaCompartida(tabla) || igual(etiqueta.DataField().trimmed(), Campo.trimmed());
            if (codigo.isEmpty()) {
                // No code, no description: the label is back as designed.
                if (propia) {
                    etiqueta.setCaption(kPuntos);
                    etiqueta.setToolTipText(QString());
                }
                continue;
            }

            const QString condicion = QStringLiteral("LTRIM(RTRIM(") + columnaClave(clave) + QStringLiteral("))")
                + QStringLiteral(" = ") + data::TextoSQL(codigo) + QStringLiteral(" ") + extra;
            const QString busqueda = tabla + QLatin1Char('\n') + condicion;
            if (!rs || busqueda != buscado) {
                buscado = busqueda;
                encontrado = gBaseDatos().ExisteEnTabla(tabla, QString(), columnaClave(clave), &rs, vb::Variant(8),
                                                        condicion, true);
            }

            if (!encontrado) {
                Mensaje = QStringLiteral("CODIGO INCORRECTO");
                HayError = true;
                ui::MsgBox(Mensaje + QStringLiteral(" Tabla:") + tabla, ui::vbInformation | ui::vbOKOnly,
                           QStringLiteral("aviso al operador"));
                break;
            }
            if (propia)
                mostrar(etiqueta, PrimeraMayuscula(gUtil().NuloATexto(rs->fields().Item(columnaDescripcion(tabla)))));
        }
    } catch (const vb::VbError& e) {
        if (e.Number() != 0)
            ui::MsgBox(e.Description());
        HayError = true;
        ui::MsgBox(Mensaje + QStringLiteral(" Tabla:") + tabla, ui::vbInformation | ui::vbOKOnly,
                   QStringLiteral("aviso al operador"));
    }
    if (rs)
        gBaseDatos().CierraRecordset(rs);
}
