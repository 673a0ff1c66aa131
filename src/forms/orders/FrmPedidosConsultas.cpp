// The order-note window's look-ups and its read-only event frame.

#include "forms/orders/FrmPedidos.h"

#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "toolkit/Globales.h"

namespace {

// Each box of the event frame and the event's column it shows.
constexpr std::pair<const char*, const char*> kEvento[] = {
    {"EvLugar", "Lugar"},           {"EvFechaD", "FhDesde"},          {"EvFechaH", "FhHasta"},
    {"EvConvocante", "Convocante"}, {"EvOrganizador", "Organizador"}, {"EvFhArmado", "FhArmado"},
    {"EvFhDesarme", "FhDesarme"},   {"EvHoraArmado", "HoraArmado"},   {"EvHoraDesarme", "HoraDesarme"},
    {"EvAltMax", "AlturaMax"},      {"EvInstElec", "InstElectrica"},
};
// MostrarEvento finds each check box by its DataField, not by its position in Check1. These names
// must therefore match the marks made in crearMarcoEvento.
constexpr std::pair<const char*, const char*> kMarcas[]
    = {{"EvConfirmada", "Confirmado"}, {"EvPlano", "Planos"}, {"EvReglamento", "Reglamento"}};

} // namespace

// ---- Event frame -----------------------------------------------------------------------------

void FrmPedidos::LimpiarEvento()
{
    for (const auto& [caja, columna] : kEvento)
        txtFields(indice(QString::fromLatin1(caja))).setText(QString());
    // This clears every check box in Check1, whatever its index.
    for (int i : Check1.indices())
        Check1(i).setValue(0);
}

void FrmPedidos::MostrarEvento(ado::Recordset& rsEvento)
{
    // A recordset at BOF is taken as no event row, so the frame is cleared.
    if (rsEvento.BOF()) {
        LimpiarEvento();
        return;
    }
    for (const auto& [caja, columna] : kEvento)
        txtFields(indice(QString::fromLatin1(caja)))
            .setText(gUtil().NuloATexto(rsEvento[QString::fromLatin1(columna)].Value()));
    for (const auto& [campo, columna] : kMarcas) {
        const int i = gUtilCampos().IndiceDataField(QString::fromLatin1(campo), Check1);
        const vb::Variant valor = rsEvento[QString::fromLatin1(columna)].Value();
        // A null or empty value unchecks the box. Otherwise the box is checked when the value
        // reads as a nonzero number or as "True" or "Verdadero". For example, "1" checks it and
        // "0" unchecks it.
        if (gUtil().NuloATexto(valor).isEmpty())
            Check1(i).setValue(0);
        else
            Check1(i).setValue(gUtil().TextoADoble(gUtil().NuloATexto(valor)) != 0.0
                                       || iguales(gUtil().NuloATexto(valor), QStringLiteral("True"))
                                       || iguales(gUtil().NuloATexto(valor), QStringLiteral("Verdadero"))
                                   ? 1
                                   : 0);
    }
}

// ---- Look-ups --------------------------------------------------------------------------------

void FrmPedidos::Consultar()
{
    // With no focused box or grid editor there is nothing to fill.
    if (!ControlActivo)
        return;
    ui::TextBox& control = *ControlActivo;
    const QString tag = control.Tag();
    // A control without a tag has no look-up.
    if (tag.trimmed().isEmpty())
        return;
    const bool editor1 = iguales(control.Name(), QStringLiteral("txtEdit"));
    const bool editor2 = iguales(control.Name(), QStringLiteral("txtEdit2"));
    if (editor1)
        MsflexEditar(*MsFlexGrid1, *TxtEdit, 32);
    else if (editor2)
        MsflexEditar(*MSFlexGrid2, *txtEdit2, 32);

    // The second argument is either SQL or, for VT_CLIENTES, a bare table name. The chosen row's
    // value of campo comes back as text.
    auto lista = [](const QString& campo, const QString& sql) {
        Lib_ClsCons3& consulta = gConsulta();
        consulta.CampoDevuelto = campo;
        consulta.ConsultaSearch(sql);
        return gUtil().NuloATexto(consulta.ValorDevuelto);
    };

    // A look-up closed without a choice changes nothing: the box keeps its
    // text and is not checked again.
    QString valor;
    // A date is written as the picker gives it, and every other value is trimmed.
    bool recortar = true;
    if (iguales(tag, QStringLiteral("FECHA"))) {
        valor = control.Text();
        if (!gUtil().ElegirFecha(valor))
            return;
        recortar = false;
    } else if (iguales(tag, QStringLiteral("MV_EVENTOS"))) {
        valor = lista(QStringLiteral("NOMBRE"), QStringLiteral("SELECT NOMBRE FROM MV_EVENTOS ORDER BY NOMBRE "));
    } else if (iguales(tag, QStringLiteral("VT_CLIENTES"))) {
        valor = lista(QStringLiteral("CODIGO"), QStringLiteral("VT_CLIENTES"));
    } else if (iguales(tag, QStringLiteral("MA_CONTACTOS"))) {
        valor = lista(QStringLiteral("NOMBRE_Y_APELLIDO"),
                      QStringLiteral("SELECT NOMBRE_Y_APELLIDO, RAZON_SOCIAL AS EMPRSA FROM MA_CONTACTOS LEFT JOIN "
                                     "VT_CLIENTES ON LTRIM(MA_CONTACTOS.CUENTAREL) = VT_CLIENTES.CODIGO"));
    } else if (iguales(tag, QStringLiteral("RUTA_ARCHIVO"))) {
        // The name is cleared before the dialog opens, so an earlier choice is not read back as
        // this one.
        CD.setFileName(QString());
        CD.ShowOpen();
        valor = CD.FileName();
    } else if (iguales(tag, QStringLiteral("MV_PEDIDOS"))) {
        valor
            = lista(QStringLiteral("IdComprobante"), QStringLiteral("SELECT * FROM MV_PEDIDOS ORDER BY IDCOMPROBANTE"));
    }
    // This also covers a tag that matches no branch: valor stays empty and the control is left as
    // it was.
    if (valor.trimmed().isEmpty())
        return;
    control.setText(recortar ? valor.trimmed() : valor);

    // Enter is sent after the value is written, so a looked-up value goes through the same key
    // handling as a typed one. Grid editors get their own onKeyDown, and bound boxes get
    // txtFields_KeyDown with IndiceCampo. Any other control gets the text without Enter.
    int enter = ui::vbKeyReturn;
    if (editor1 || editor2) {
        if (control.onKeyDown)
            control.onKeyDown(enter, 0);
    } else if (iguales(control.Name(), QStringLiteral("txtFields"))) {
        txtFields_KeyDown(IndiceCampo, enter, 0);
    }
}
