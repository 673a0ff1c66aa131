// Showing a stored order note and writing or deleting one as one batch.

#include "forms/orders/FrmPedidos.h"

#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "data/ListaCampos.h"
#include "data/LoteUnido.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Connection.h"
#include "platform/ui/App.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "toolkit/Globales.h"

namespace {

constexpr int kTipoTexto = 8;
const QString kTexto = QStringLiteral("'");

// The columns of a note after its number, in the order they are written,
// with the box each comes from ("" for the two that come from elsewhere).
struct Columna {
    const char* columna;
    const char* caja;
};
constexpr Columna kColumnas[] = {
    {"Empresa", "Empresa"},
    {"IdEmpresa", "IdEmpresa"},
    {"Fecha", "Fecha"},
    {"Contacto", "Contacto"},
    {"IdEvento", ""},
    {"EventoLibre", "Evento"},
    {"Medidas_Stand", "Medidas_Stand"},
    {"Produccion", "Produccion"},
    {"Observaciones", "Observaciones"},
    {"Responsable", "Responsable"},
    {"Producto", "Producto"},
    {"Presupuesto_Inicial", "Presupuesto_Inicial"},
    {"Presupuesto_Fecha", "Presupuesto_Fecha"},
    {"Presupuesto_Final", "Presupuesto_Final"},
    {"PresupuestoF_Fecha", "PresupuestoF_Fecha"},
    {"Estado", ""},
    {"Seguimiento", "Seguimiento"},
};

bool esNumero(const QString& texto)
{
    bool ok = false;
    texto.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// ---- Show ------------------------------------------------------------------------------

void FrmPedidos::MostrarRegistro()
{
    const int evento = indice(QStringLiteral("Evento"));
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    proc.step([this] { Modifica = true; });
    proc.step([this] { gUtilCampos().LlenarCampos(txtFields, *rs); });
    // The frame shows this note's event only: a note without a known event
    // leaves it empty rather than showing the previous note's.
    proc.step([this] { LimpiarEvento(); });
    proc.step([&] {
        txtFields(evento).setText(gUtil().NuloATexto(
            gBaseDatos().DatosTabla(QStringLiteral("MV_EVENTOS"), gUtil().NuloATexto((*rs)["IdEvento"].Value()),
                                    QStringLiteral("NOMBRE"), QStringLiteral("ID"), kTipoTexto, QString(), true)));
    });
    proc.step([&] {
        int enter = ui::vbKeyReturn;
        txtFields_KeyDown(evento, enter, 0);
    });
    // The company's name is not looked up when a note is shown: the label
    // no longer describes the box.
    proc.step([this] { LBLDesc(0).setCaption(QStringLiteral("...")); });
    proc.step([this] {
        // A state that is no item shows none rather than the previous note's,
        // which a save would then store into this one.
        cmbEstados->setListIndex(-1);
        const QString estado = gUtil().NuloATexto((*rs)["ESTADO"].Value());
        for (int i = 0; i < cmbEstados->ListCount(); ++i) {
            if (cmbEstados->List(i).compare(estado, Qt::CaseInsensitive) == 0) {
                cmbEstados->setListIndex(i);
                break;
            }
        }
        if (esNumero(estado)) {
            const int posicion = static_cast<int>(gUtil().TextoAEntero(estado)) - 1;
            cmbEstados->setListIndex(posicion >= 0 && posicion < cmbEstados->ListCount() ? posicion : -1);
        }
    });
    proc.step([&] {
        const QString libre = gUtil().NuloATexto((*rs)["EVENTOLIBRE"].Value());
        if (!libre.trimmed().isEmpty())
            txtFields(evento).setText(libre);
    });
    proc.step([this] { InicializaGrillas(); });
    proc.step([this] {
        const QString numero = gUtil().NuloATexto((*rs)["IdComprobante"].Value());
        CargarArchivos(*MsFlexGrid1, numero, QStringLiteral("PRE"));
        CargarArchivos(*MSFlexGrid2, numero, QStringLiteral("BOC"));
    });
    proc.run();
}

void FrmPedidos::CargarArchivos(ui::FlexGrid& grilla, const QString& numero, const QString& tipo)
{
    ado::RecordsetPtr archivos;
    gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM MV_PEDIDOS_ARCH WHERE IDCOMPROBANTE=")
                                    + data::TextoSQL(numero) + QStringLiteral(" AND TIPOARCHIVO=")
                                    + data::TextoSQL(tipo) + QStringLiteral(" ORDER BY NROARCHIVO"),
                                archivos, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (archivos && !archivos->BOF()) {
        int fila = 0;
        while (!archivos->EOF_()) {
            ui::DoEvents();
            ++fila;
            grilla.setTextMatrix(fila, 0, gUtil().NuloATexto((*archivos)["nroarchivo"].Value()));
            grilla.setTextMatrix(fila, 1, gUtil().NuloATexto((*archivos)["Fecha"].Value()));
            grilla.setTextMatrix(fila, 2, gUtil().NuloATexto((*archivos)["Ruta"].Value()));
            grilla.setRows(grilla.Rows() + 1);
            archivos->MoveNext();
        }
    }
    gBaseDatos().CierraRecordset(archivos);
}

// ---- Save and delete ---------------------------------------------------------------------

void FrmPedidos::GrabarRegistro()
{
    std::vector<QString> lote{QString()};
    const QString numero = txtFields(indice(QStringLiteral("IdComprobante"))).Text();
    const QString condicion = QStringLiteral("IDCOMPROBANTE=") + data::TextoSQL(numero);
    // An error answered with Retry is no error of the save unless the retry
    // fails as well: a batch stored on a retry is a save without error.
    if (!Baja && !sinCambiosAjenos())
        return;
    // A stored note gets only the columns the user changed, and its files
    // only when a file grid was changed: another workstation's change to the
    // rest stays.
    const bool archivos = Nuevo || mostrado_.Cambiado(kControlArchivos, textoControl(kControlArchivos));
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        const int respuesta = ErrorGrabacion(e, QString());
        if (respuesta != ui::ErrRetry)
            HayError = true;
        return respuesta;
    });
    if (Baja) {
        proc.step([&] {
            lote.push_back(QStringLiteral("DELETE MV_PEDIDOS WHERE ") + condicion);
            lote.emplace_back();
            lote.push_back(QStringLiteral("DELETE FROM MV_PEDIDOS_ARCH WHERE ") + condicion);
            lote.emplace_back();
        });
    } else {
        proc.step([&] {
            if (!archivos)
                return;
            lote.push_back(QStringLiteral("DELETE FROM MV_PEDIDOS_ARCH WHERE ") + condicion);
            lote.emplace_back();
        });
        proc.step([&] {
            bool nueva = true;
            if (Nuevo) {
                AgregarCampo(QStringLiteral("IdComprobante"), numero, kTexto, true);
                nueva = false;
            }
            for (const Columna& c : kColumnas) {
                const QString columna = QString::fromLatin1(c.columna);
                QString valor;
                if (columna == QLatin1String("IdEvento"))
                    valor = esNumero(lblIdEvento->Caption()) ? lblIdEvento->Caption() : QStringLiteral("-1");
                else if (columna == QLatin1String("Estado"))
                    valor = cmbEstados->Text();
                else
                    valor = TextoParaGrabar(txtFields(indice(QString::fromLatin1(c.caja))));
                if (!Nuevo && !columnaCambiada(c.columna, c.caja))
                    continue;
                AgregarCampo(columna, valor, kTexto, nueva);
                nueva = false;
            }
            if (Nuevo)
                ArmarSentencia(gListaCampos, lote, QStringLiteral("MV_PEDIDOS"), false, QString(), false);
            else if (!nueva)
                ArmarSentencia(gListaCampos, lote, QStringLiteral("MV_PEDIDOS"), true, condicion, false);
        });
        proc.step([&] {
            if (!archivos)
                return;
            ArmarArchivos(*MsFlexGrid1, numero, QStringLiteral("PRE"), lote);
            ArmarArchivos(*MSFlexGrid2, numero, QStringLiteral("BOC"), lote);
        });
    }
    // The batch is stored whole or not at all: a statement refused (the
    // number taken by another workstation, a value too long) must not leave
    // the files of this note replaced, or its files under another
    // workstation's note. A busy database goes to the error dialog, whose
    // Retry runs the whole batch again.
    proc.step([&] {
        if (!data::GrabaLote(gBaseDatos(), lote))
            HayError = true;
    });
    proc.run();
}

void FrmPedidos::ArmarArchivos(ui::FlexGrid& grilla, const QString& numero, const QString& tipo,
                               std::vector<QString>& lote)
{
    for (int i = 1; i < grilla.Rows(); ++i) {
        if (grilla.TextMatrix(i, 2).isEmpty())
            continue;
        AgregarCampo(QStringLiteral("IdComprobante"), numero, kTexto, true);
        AgregarCampo(QStringLiteral("NroArchivo"), grilla.TextMatrix(i, 0), kTexto, false);
        AgregarCampo(QStringLiteral("Fecha"), grilla.TextMatrix(i, 1), kTexto, false);
        AgregarCampo(QStringLiteral("Ruta"), grilla.TextMatrix(i, 2), kTexto, false);
        AgregarCampo(QStringLiteral("TipoArchivo"), tipo, kTexto, false);
        ArmarSentencia(gListaCampos, lote, QStringLiteral("MV_PEDIDOS_ARCH"), false, QString(), false);
    }
}

// ---- The note as shown -----------------------------------------------------------------

const QString FrmPedidos::kControlArchivos = QStringLiteral("MsFlexGrid1|MSFlexGrid2");

void FrmPedidos::tomarMostrado()
{
    // Taken after the whole note is shown: the event's name the frame fills
    // in, or a free event text, is what the user saw, so only the user's own
    // change to the event writes IdEvento and EventoLibre.
    FormularioEdicion::tomarMostrado();
    mostrado_.Control(QStringLiteral("cmbEstados"), textoControl(QStringLiteral("cmbEstados")),
                      QStringLiteral("Estado"));
    mostrado_.Control(QStringLiteral("lblIdEvento"), textoControl(QStringLiteral("lblIdEvento")),
                      QStringLiteral("IdEvento"));
    mostrado_.Control(kControlArchivos, textoControl(kControlArchivos));
}

QString FrmPedidos::textoControl(const QString& nombre) const
{
    if (nombre == QLatin1String("cmbEstados"))
        return cmbEstados->Text();
    if (nombre == QLatin1String("lblIdEvento"))
        return lblIdEvento->Caption();
    if (nombre == kControlArchivos) {
        QString texto;
        for (const ui::FlexGrid* g : {MsFlexGrid1, MSFlexGrid2}) {
            for (int fila = 1; fila < g->Rows(); ++fila)
                for (int col = 0; col < 3; ++col)
                    texto += g->TextMatrix(fila, col) + QLatin1Char(col == 2 ? '\n' : '\t');
            texto += QLatin1Char('|');
        }
        return texto;
    }
    return FormularioEdicion::textoControl(nombre);
}

bool FrmPedidos::columnaCambiada(const char* columna, const char* caja) const
{
    const auto cambiado = [this](const QString& nombre) { return mostrado_.Cambiado(nombre, textoControl(nombre)); };
    const QString c = QString::fromLatin1(columna);
    if (c == QLatin1String("Estado"))
        return cambiado(QStringLiteral("cmbEstados"));
    const bool evento = cambiado(nombreCaja(indice(QStringLiteral("Evento"))));
    if (c == QLatin1String("IdEvento"))
        return evento || cambiado(QStringLiteral("lblIdEvento"));
    if (c == QLatin1String("EventoLibre"))
        return evento || cambiado(QStringLiteral("lblIdEvento"));
    return cajaCambiada(indice(QString::fromLatin1(caja)));
}
