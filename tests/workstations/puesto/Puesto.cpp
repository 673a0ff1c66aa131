#include "Puesto.h"

#include "forms/companies/FrmMaClientes2.h"
#include "forms/orders/FrmPedidos.h"
#include "forms/people/frmMA_Asistentes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SharedForm.h"
#include "support/CommandBar.h"
#include "support/RealInput.h"
#include "toolkit/Globales.h"

#include <QCoreApplication>

namespace {

constexpr int kReintentosPorGuardado = 40;

bool contiene(const QString& texto, const char* parte)
{
    return texto.contains(QLatin1String(parte), Qt::CaseInsensitive);
}

// A failure the operator tries again: the database was busy or chose this
// workstation as a deadlock's victim.
bool esperaOBloqueo(const ui::ShownDialog& d)
{
    // SQL Server words its deadlock (1205) "... was deadlocked ... chosen as
    // the deadlock victim. Rerun the transaction."
    return contiene(d.prompt, "timeout") || contiene(d.prompt, "-2147217871") || contiene(d.prompt, "deadlock");
}

QString unaLinea(QString texto)
{
    texto.replace(QLatin1Char('\t'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

// A click in a box and Enter, as the operator gives them.
template <class W>
void enter(W& w, int indice)
{
    testsupport::click(w.txtFields(indice));
    testsupport::pressKey(w.txtFields(indice), Qt::Key_Return);
}

// Whether the window stored what it had: a stored record leaves the window
// ready for the next one; a save its checks ended (a read that failed, with
// its message shown) leaves the record on screen without an error flag.
template <class W>
bool seGuardo(const W& w)
{
    return !w.HayError && !w.Nuevo;
}

template <class W>
W& ventana()
{
    W& w = ui::SharedForm<W>::get();
    w.Show();
    return w;
}

} // namespace

Puesto::Puesto(int numero, QTextStream& informe) : numero_(numero), informe_(informe)
{
    operador_.answerEveryMessage([this](const ui::ShownDialog& d) {
        const std::vector<int> botones = ui::MsgBoxAnswers(d.buttons);
        const auto ofrece = [&](int b) { return std::find(botones.begin(), botones.end(), b) != botones.end(); };
        if (ofrece(ui::vbRetry) && esperaOBloqueo(d) && reintentos_ < kReintentosPorGuardado) {
            ++reintentos_;
            return int(ui::vbRetry);
        }
        if (ofrece(ui::vbAbort))
            return int(ui::vbAbort);
        if (ofrece(ui::vbCancel))
            return int(ui::vbCancel);
        return botones.front();
    });
    ventana<FrmPedidos>();
    ventana<FrmMaClientes2>();
    ventana<frmMA_Asistentes>();
}

Puesto::~Puesto()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{&ui::SharedForm<FrmPedidos>::get(), &ui::SharedForm<FrmMaClientes2>::get(),
                                         &ui::SharedForm<frmMA_Asistentes>::get()})
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class F>
void Puesto::registrar(const QString& tipo, const QString& clave, F&& guardar)
{
    reintentos_ = 0;
    vistos_ = operador_.shown().size();
    const bool guardo = guardar();
    const std::vector<ui::ShownDialog>& vistos = operador_.shown();
    for (std::size_t i = vistos_; i < vistos.size(); ++i)
        informe_ << "aviso\t" << tipo << '\t' << clave << '\t' << unaLinea(vistos[i].title) << '\t'
                 << unaLinea(vistos[i].prompt) << '\n';
    const char* resultado = guardo ? "guardado" : vistos.size() > vistos_ ? "rechazado" : "silencioso";
    informe_ << resultado << '\t' << tipo << '\t' << clave << '\n';
    informe_.flush();
    if (guardo)
        ++guardados_;
}

// A new note with the number the window proposes, the requesting company, and
// one file in each grid named after the workstation and the number.
void Puesto::grabarPedido()
{
    FrmPedidos& w = ventana<FrmPedidos>();
    using C = FrmPedidos::Caja;
    testsupport::command(w, QStringLiteral("CANCELAR"));
    enter(w, C::cIdComprobante);
    const QString numero = w.txtFields(C::cIdComprobante).Text().trimmed();
    if (!w.Nuevo) // the proposed number was stored meanwhile: the window shows that note
        return;
    registrar(QStringLiteral("pedido"), numero, [&] {
        const QString puesto = QString::number(numero_);
        w.txtFields(C::cEmpresa).setText(QStringLiteral("Puesto ") + puesto);
        w.txtFields(C::cIdEmpresa).setText(QStringLiteral("1102000001"));
        w.txtFields(C::cContacto).setText(QStringLiteral("Operador ") + puesto);
        w.txtFields(C::cMedidas).setText(QStringLiteral("6x4"));
        w.MsFlexGrid1->setTextMatrix(1, 0, QStringLiteral("1"));
        w.MsFlexGrid1->setTextMatrix(1, 1, QStringLiteral("01/02/2026"));
        w.MsFlexGrid1->setTextMatrix(1, 2, QStringLiteral("/planos/%1/%2.pdf").arg(puesto, numero));
        w.MSFlexGrid2->setTextMatrix(1, 2, QStringLiteral("/bocetos/%1/%2.png").arg(puesto, numero));
        testsupport::command(w, QStringLiteral("GRABAR"));
        return seGuardo(w);
    });
}

// A new customer with the code the window proposes for "NUEVO".
void Puesto::grabarEmpresa()
{
    FrmMaClientes2& w = ventana<FrmMaClientes2>();
    testsupport::clickCommand(w, QStringLiteral("NUEVO"));
    enter(w, 0);
    const QString codigo = w.txtFields(0).Text().trimmed();
    if (!w.Nuevo)
        return;
    registrar(QStringLiteral("empresa"), codigo, [&] {
        const auto caja = [&w](const char* columna) -> ui::TextBox& {
            return w.txtFields(gUtilCampos().IndiceDataField(QString::fromLatin1(columna), w.txtFields));
        };
        caja("Razon_Social").setText(QStringLiteral("Puesto %1 SA").arg(numero_));
        caja("CONTACTO").setText(QStringLiteral("Operador %1").arg(numero_));
        caja("OBSERVACIONES").setText(QStringLiteral("Alta del puesto %1").arg(numero_));
        caja("PROVINCIA").setText(QStringLiteral("B"));
        caja("PAIS").setText(QStringLiteral("AR"));
        w.txtImputacion->setText(QStringLiteral("4101"));
        testsupport::clickCommand(w, QStringLiteral("GRABAR"));
        return seGuardo(w);
    });
}

// A new attendee named after the workstation, related to the customer.
void Puesto::grabarAsistente()
{
    frmMA_Asistentes& w = ventana<frmMA_Asistentes>();
    constexpr int kNombre = 0;
    constexpr int kCelular = 7;
    constexpr int kEmpresa = 15;
    testsupport::command(w, QStringLiteral("NUEVO"));
    const QString nombre = QStringLiteral("Asistente %1-%2").arg(numero_).arg(++serie_, 5, 10, QLatin1Char('0'));
    w.txtFields(kNombre).setText(nombre);
    enter(w, kNombre);
    if (!w.Nuevo)
        return;
    registrar(QStringLiteral("asistente"), nombre, [&] {
        w.txtFields(kEmpresa).setText(QStringLiteral("1102000001"));
        w.txtFields(kCelular).setText(QStringLiteral("15-%1").arg(serie_));
        testsupport::command(w, QStringLiteral("GRABAR"));
        return seGuardo(w);
    });
}
