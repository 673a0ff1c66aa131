#include "forms/companies/AlertasCuenta.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SentenciaVerificada.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"

#include <QDateTime>
#include <cstdint>

namespace {

// MV_ALERTA.MENSAJE holds 255 characters; a longer text would fail the save
// without a word (the data layer passes truncation errors silently), so the
// editor takes no more than that.
constexpr int kLargoMensaje = 255;

// Grid columns.
enum : int { cFecha = 0, cUsuario = 1, cMensaje = 2, cActivo = 3, cId = 4, kColumnas = 5 };

QString texto(const ado::RecordsetPtr& rs, const QString& columna)
{
    return gUtil().NuloATexto(rs->fields().Item(columna));
}

// "dd/mm/yyyy hh:mm:ss" with the system's date separator; Null gives "".
QString fechaHora(const vb::Variant& valor)
{
    if (valor.isNull() || valor.isEmpty())
        return {};
    const QString sep(vb::regional().dateSeparator);
    return vb::CDate(valor).toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep
                                     + QStringLiteral("yyyy HH:mm:ss"));
}

} // namespace

AlertasCuenta::AlertasCuenta(ui::FlexGrid& MSFlexGrid2, ui::TextBox& txtAlert, ui::CheckBox& chkActiva,
                             const ui::ControlArray<ui::TextBox>& txtFields)
    : grilla_(MSFlexGrid2), txtAlert_(txtAlert), chkActiva_(chkActiva), txtFields_(txtFields)
{
    txtAlert_.setMaxLength(kLargoMensaje);
}

QString AlertasCuenta::codigo() const
{
    const int i = gUtilCampos().IndiceDataField(QStringLiteral("CODIGO"), txtFields_);
    return i < 0 ? QString() : txtFields_(i).Text();
}

void AlertasCuenta::CargaAlertas()
{
    QString cuenta;
    ado::RecordsetPtr rs;
    std::int16_t n = 0;

    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return gUtil().DialogoError(e); });
    proc.step([&] { cuenta = codigo(); });
    proc.step([&] {
        grilla_.Clear();
        grilla_.setRows(2);
        grilla_.setCols(kColumnas);
        const struct {
            const char* titulo;
            int ancho;
        } columnas[kColumnas] = {{"Fecha", 2000}, {"Usuario", 1500}, {"Mensaje", 4000}, {"ACTIVO", 0}, {"id", 0}};
        for (int c = 0; c < kColumnas; ++c) {
            grilla_.setTextMatrix(0, c, QString::fromLatin1(columnas[c].titulo));
            grilla_.setColWidth(c, columnas[c].ancho);
        }
    });
    proc.step([&] { cmdNuevo_Click(); });
    proc.step([&] {
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM MV_ALERTA WHERE CUENTA = '")
                                        + data::DuplicarComillas(cuenta) + QStringLiteral("' ORDER BY FECHAHORA DESC"),
                                    rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    // The walk keeps its place between tries, so a retried row is not added twice.
    proc.step([&] {
        // A failed open has already been reported by the data layer: the grid stays empty.
        if (!rs || rs->State() == ado::adStateClosed)
            return;
        while (!rs->EOF_()) {
            if (n == INT16_MAX)
                throw vb::VbError(6, QStringLiteral("Overflow"), QStringLiteral("CargaAlertas"));
            const int fila = n + 1;
            if (fila > 1 && grilla_.Rows() <= fila)
                grilla_.setRows(grilla_.Rows() + 1);
            if (texto(rs, QStringLiteral("ACTIVO")) == QLatin1String("1")) {
                for (int c = 0; c < kColumnas; ++c) {
                    grilla_.setRow(fila);
                    grilla_.setCol(c);
                    grilla_.setCellBackColor(kCian);
                }
            }
            grilla_.setTextMatrix(fila, cFecha, fechaHora(rs->fields().Item(QStringLiteral("FECHAHORA")).Value()));
            grilla_.setTextMatrix(fila, cUsuario, texto(rs, QStringLiteral("USUARIO")));
            grilla_.setTextMatrix(fila, cMensaje, texto(rs, QStringLiteral("MENSAJE")));
            grilla_.setTextMatrix(fila, cActivo, texto(rs, QStringLiteral("ACTIVO")));
            grilla_.setTextMatrix(fila, cId, texto(rs, QStringLiteral("ID")));
            n = static_cast<std::int16_t>(fila);
            rs->MoveNext();
        }
    });
    proc.atExit([&] { gBaseDatos().CierraRecordset(rs); });
    proc.run();
}

void AlertasCuenta::cmdNuevo_Click()
{
    txtAlert_.setText(QString());
    IdAlerta.clear();
    chkActiva_.setValue(ui::vbUnchecked);
}

void AlertasCuenta::MSFlexGrid2_Click()
{
    const int fila = grilla_.Row();
    // The header row holds captions, not an alert.
    if (fila < grilla_.FixedRows())
        return;
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    proc.step([&] { txtAlert_.setText(grilla_.TextMatrix(fila, cMensaje)); });
    proc.step([&] { IdAlerta = grilla_.TextMatrix(fila, cId); });
    proc.step([&] {
        chkActiva_.setValue(grilla_.TextMatrix(fila, cActivo) == QLatin1String("1") ? ui::vbChecked : ui::vbUnchecked);
    });
    proc.run();
}

void AlertasCuenta::cmdGuardar_Click()
{
    DB_Dll& db = gBaseDatos();
    const QString cuenta = data::TextoSQL(codigo());
    const QString usuario = data::TextoSQL(gUsuarioLogeado);
    const QString mensaje = data::TextoSQL(txtAlert_.Text());
    const bool activa = chkActiva_.Value() == ui::vbChecked;
    const QString activo = activa ? QStringLiteral("1") : QStringLiteral("0");

    // The account's other alerts are set inactive and this one written as
    // one unit, in a transaction: a statement the database refused goes to
    // the error dialog, whose Retry runs it again; any other answer leaves
    // with nothing of it written (the other alerts as they were) and the
    // editor as typed.
    const ado::ConnectionPtr cnn = db.gCnn();
    bool enTransaccion = false;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        const int respuesta = gUtil().DialogoError(e);
        return respuesta == ui::ErrRetry ? respuesta : int(ui::ErrLeave);
    });
    proc.step([&] {
        cnn->BeginTrans();
        enTransaccion = true;
    });
    proc.atExit([&] {
        if (enTransaccion)
            ui::ResumeNext([&] { cnn->RollbackTrans(); });
        enTransaccion = false;
    });
    proc.step([&] {
        if (activa)
            data::EjecutaVerificada(db, QStringLiteral("UPDATE MV_ALERTA SET ACTIVO = 0 WHERE CUENTA = ") + cuenta);
    });
    proc.step([&] {
        if (IdAlerta.trimmed().isEmpty()) {
            data::EjecutaVerificada(
                db,
                QStringLiteral("INSERT INTO MV_ALERTA (FECHAHORA,USUARIO,MENSAJE,ACTIVO,CUENTA) VALUES(")
                    + gUtil().FechaSQL(QDateTime::currentDateTime()) + QLatin1Char(',') + usuario + QLatin1Char(',')
                    + mensaje + QLatin1Char(',') + activo + QLatin1Char(',') + cuenta + QLatin1Char(')'));
        } else {
            // The key goes in as a number, so nothing but an ID can reach the WHERE.
            data::EjecutaVerificada(db,
                                    QStringLiteral("UPDATE MV_ALERTA SET  USUARIO = ") + usuario
                                        + QStringLiteral(", MENSAJE = ") + mensaje + QStringLiteral(", ACTIVO = ")
                                        + activo + QStringLiteral(" WHERE ID = ")
                                        + QString::number(IdAlerta.trimmed().toLongLong()));
        }
    });
    proc.step([&] {
        cnn->CommitTrans();
        enTransaccion = false;
    });
    if (proc.run().left)
        return;
    CargaAlertas();
}
