// The event window's companies grid (set-up, filling, the company check)
// and the save and delete of an event.
//
// A save is one batch: the INSERT or UPDATE of MV_EVENTOS, the DELETE of the
// event's companies and one INSERT of MV_EVENTOSEP per grid row that names a
// company, stored as one unit: a refused statement leaves nothing of the
// batch, and the operator is told once.

#include "forms/events/FrmEventos.h"

#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "data/ListaCampos.h"
#include "data/LoteUnido.h"
#include "forms/common/BusquedaClave.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

namespace {

constexpr int kColumnaEmpresa = 0;
constexpr int kColumnaDescripcion = 1;
constexpr int kColumnaContacto = 2;

// The columns after the name, in the order they are written: a bound box by
// its column, or a check box.
struct ColumnaEvento {
    const char* campo;
    bool marca;
};

const ColumnaEvento kColumnas[] = {
    {"Lugar", false},      {"FhDesde", false},       {"FhHasta", false},  {"Confirmado", true},
    {"Convocante", false}, {"Organizador", false},   {"FhArmado", false}, {"FhDesarme", false},
    {"HoraArmado", false}, {"HoraDesarme", false},   {"Planos", true},    {"Reglamento", true},
    {"AlturaMax", false},  {"InstElectrica", false},
};

} // namespace

// ---- Companies grid ---------------------------------------------------------------

void FrmEventos::InicializaGrillas()
{
    // An edit left open belongs to the rows being cleared.
    TxtEdit->setVisible(false);
    TxtEdit->setText(QString());
    ui::FlexGrid& g = *MsFlexGrid1;
    g.Clear();
    g.setCols(3);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setTextMatrix(0, kColumnaEmpresa, QStringLiteral("Empresa"));
    g.setTextMatrix(0, kColumnaDescripcion, QStringLiteral("Descripción"));
    g.setTextMatrix(0, kColumnaContacto, QStringLiteral("Contacto"));
    g.setColWidth(kColumnaEmpresa, 1200);
    g.setColWidth(kColumnaDescripcion, 2600);
    g.setColWidth(kColumnaContacto, 2000);
}

void FrmEventos::LlenarGrilla()
{
    InicializaGrillas();
    const QString id = gUtil().NuloATexto((*rs)[QStringLiteral("ID")].Value());
    ado::RecordsetPtr empresas;
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    proc.step([&] {
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM MV_EVENTOSEP WHERE IDEVENTO=") + id, empresas);
    });
    proc.step([&] {
        if (!empresas || empresas->State() == ado::adStateClosed || empresas->BOF())
            return;
        ui::FlexGrid& g = *MsFlexGrid1;
        for (int p = 1; !empresas->EOF_(); ++p) {
            const QString codigo = gUtil().NuloATexto((*empresas)[QStringLiteral("IDEMPRESA")].Value());
            g.setTextMatrix(p, kColumnaEmpresa, codigo);
            g.setTextMatrix(p, kColumnaDescripcion,
                            DatoDeClave(QStringLiteral("VT_CLIENTES"), codigo, QStringLiteral("RAZON_SOCIAL"),
                                        QStringLiteral("CODIGO")));
            g.setTextMatrix(p, kColumnaContacto, gUtil().NuloATexto((*empresas)[QStringLiteral("contacto")].Value()));
            g.setRows(g.Rows() + 1);
            empresas->MoveNext();
        }
    });
    proc.atExit([&] { gBaseDatos().CierraRecordset(empresas); });
    proc.run();
}

void FrmEventos::ValidarEmpresa(ui::TextBox& Texto)
{
    ui::FlexGrid& g = *MsFlexGrid1;
    const int fila = g.Row();
    const QString Valor = Texto.Text().trimmed();
    if (Valor.isEmpty()) {
        g.setTextMatrix(fila, kColumnaDescripcion, QString());
        g.setTextMatrix(fila, kColumnaContacto, QString());
        return;
    }
    // A recordset of the check's own: rs stays on the shown event.
    ado::RecordsetPtr empresa;
    if (ExisteClave(QStringLiteral("VT_CLIENTES"), Valor, QStringLiteral("CODIGO"), &empresa)) {
        g.setTextMatrix(fila, kColumnaDescripcion,
                        gUtil().NuloATexto((*empresa)[QStringLiteral("razon_social")].Value()));
    } else {
        g.setTextMatrix(fila, kColumnaDescripcion, QString());
        g.setTextMatrix(fila, kColumnaContacto, QString());
        HayError = true;
    }
    gBaseDatos().CierraRecordset(empresa);
}

// ---- Save and delete -----------------------------------------------------------------

void FrmEventos::GrabarRegistro()
{
    if (Nuevo || Modifica)
        grabarEvento();
    else if (Baja)
        borrarEvento();
}

void FrmEventos::grabarEvento()
{
    std::vector<QString> lote;
    std::int16_t numero = 0;
    QString where;
    if (!sinCambiosAjenos())
        return;
    // A stored event gets only the columns the user changed, and its
    // companies only when the grid was changed: another workstation's
    // change to the rest stays.
    bool primera = true;
    const auto agregar = [&primera](const QString& campo, const QString& valor, const QString& tipo) {
        AgregarCampo(campo, valor, tipo, primera);
        primera = false;
    };
    const bool grilla = Nuevo || mostrado_.Cambiado(kControlGrilla, textoControl(kControlGrilla));
    // An error answered with Retry is no error of the save unless the retry
    // fails as well: a batch stored on a retry is a save without error.
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        gUtil().RestablecerEstado(0);
        const int respuesta = ErrorGrabacion(e, QString());
        if (respuesta != ui::ErrRetry)
            HayError = true;
        return respuesta;
    });
    proc.step([&] {
        lote.assign(1, QString());
        primera = true;
    });
    proc.step([&] {
        const QString nombre = txtFields(0).Text();
        if (Nuevo) {
            numero = vb::CInt(vb::Variant(
                vb::CDbl(gBaseDatos().BuscaMaximo(QStringLiteral("mv_eventos"), QStringLiteral("Id"))) + 1));
            agregar(QStringLiteral("Id"), QString::number(numero), QStringLiteral("@"));
            agregar(QStringLiteral("Nombre"), nombre, QStringLiteral("'"));
        } else {
            const vb::Variant id = (*rs)[QStringLiteral("ID")].Value();
            numero = vb::CInt(id);
            where = QStringLiteral("ID=") + vb::CStr(id);
            if (cajaCambiada(0))
                agregar(QStringLiteral("Nombre"), nombre, QStringLiteral("'"));
        }
    });
    proc.step([&] {
        for (const ColumnaEvento& c : kColumnas) {
            const QString campo = QString::fromLatin1(c.campo);
            if (c.marca) {
                const int i = gUtilCampos().IndiceDataField(campo, Check1);
                if (Nuevo || mostrado_.Cambiado(nombreMarca(i), textoControl(nombreMarca(i))))
                    agregar(campo, QString::number(Check1(i).Value()), QStringLiteral("@"));
            } else {
                const int i = gUtilCampos().IndiceDataField(campo, txtFields);
                if (Nuevo || cajaCambiada(i))
                    agregar(campo, TextoParaGrabar(txtFields(i)), QStringLiteral("'"));
            }
        }
    });
    proc.step([&] {
        if (!primera)
            ArmarSentencia(gListaCampos, lote, QStringLiteral("MV_EVENTOS"), !Nuevo, where, false);
    });
    proc.step([&] {
        if (grilla)
            lote.push_back(QStringLiteral("DELETE FROM MV_EVENTOSEP WHERE IDEVENTO=") + QString::number(numero));
    });
    proc.step([&] {
        if (!grilla)
            return;
        const ui::FlexGrid& g = *MsFlexGrid1;
        for (int fila = 1; fila < g.Rows(); ++fila) {
            if (g.TextMatrix(fila, kColumnaEmpresa).isEmpty())
                continue;
            AgregarCampo(QStringLiteral("IdEvento"), QString::number(numero), QStringLiteral("@"), true);
            AgregarCampo(QStringLiteral("IdEmpresa"), g.TextMatrix(fila, kColumnaEmpresa), QStringLiteral("'"), false);
            AgregarCampo(QStringLiteral("Contacto"), g.TextMatrix(fila, kColumnaContacto), QStringLiteral("'"), false);
            ArmarSentencia(gListaCampos, lote, QStringLiteral("MV_EVENTOSEP"), false, QString(), false);
        }
    });
    // One unit: a refusal part-way (a value too long, a busy database)
    // leaves the event and its companies as they were; what was typed stays
    // on screen. A busy database goes to the error dialog, whose Retry runs
    // the whole batch again.
    proc.step([&] {
        if (!data::GrabaLote(gBaseDatos(), lote))
            HayError = true;
    });
    proc.run();
}

void FrmEventos::borrarEvento()
{
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) {
        gUtil().RestablecerEstado(0);
        HayError = true;
        return int(ErrorGrabacion(e, QString()));
    });
    proc.step([&] { rs->Delete(); });
    proc.step([&] { Inicializa(); });
    proc.run();
}
