/*
 * Builds the command bar. kComandos, indexed by the Comando enum, gives each command's text, title
 * and hot keys, while kOrdenBotones only sets where the buttons sit. Disponible decides whether a
 * command is offered, from the bar's Enabled, the command's design flag, its state switch and, for
 * Consultar, consultaHabilitada_. Every setter that changes one of these calls actualizar, which
 * enables or disables the buttons to match. A click and ProcesarTecla both end in lanzar, which
 * hands the command's text to onComando.
 */
#include "toolkit/UtilKor.h"

#include "platform/ui/KeyCodes.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace toolkit {

namespace {

struct Definicion {
    const char* texto;
    const char* titulo;
    int tecla;     // VB key code without modifiers
    // The second key counts only when exactly otraMascara is held; 0 means the command has one
    // key.
    int otraTecla; // second key, with otraMascara; 0 when none
    int otraMascara;
};

// In the order of UtilKor::Comando.
constexpr std::array<Definicion, UtilKor::CantidadComandos> kComandos{{
    {"NUEVO", "Nuevo", ui::vbKeyF2, 0, 0},
    {"BORRAR", "Borrar", ui::vbKeyF4, ui::vbKeyDelete, ui::vbCtrlMask},
    {"GRABAR", "Grabar", ui::vbKeyF5, 0, 0},
    {"PLANILLA", "Planilla", ui::vbKeyF8, 0, 0},
    {"CONSULTAR", "Consultar", ui::vbKeyF3, 0, 0},
    {"REPORTE", "Reporte", ui::vbKeyF6, 0, 0},
    {"CERRAR", "Cerrar", ui::vbKeyF10, ui::vbKeyF4, ui::vbCtrlMask},
    {"CANCELAR", "Cancelar", ui::vbKeyEscape, 0, 0},
}};

// Order of the buttons on the bar.
constexpr std::array<UtilKor::Comando, UtilKor::CantidadComandos> kOrdenBotones{
    UtilKor::Nuevo,     UtilKor::Grabar,   UtilKor::Borrar,  UtilKor::Cancelar,
    UtilKor::Consultar, UtilKor::Planilla, UtilKor::Reporte, UtilKor::Cerrar};

QString nombreTecla(int codigo, int mascara)
{
    QString nombre;
    if (mascara & ui::vbCtrlMask)
        nombre += QStringLiteral("Ctrl+");
    // F-keys are named by their offset from vbKeyF1, so vbKeyF10 gives "F10".
    if (codigo >= ui::vbKeyF1 && codigo <= ui::vbKeyF12)
        return nombre + QStringLiteral("F%1").arg(codigo - ui::vbKeyF1 + 1);
    if (codigo == ui::vbKeyEscape)
        return nombre + QStringLiteral("Esc");
    if (codigo == ui::vbKeyDelete)
        return nombre + QStringLiteral("Supr");
    return nombre + QString::number(codigo);
}

// The numbered switches and the command each drives.
int comandoDeInterruptor(int numero)
{
    // Numbers 4, 5 and any others give -1, which the switch methods ignore or read as off.
    switch (numero) {
    case 1: return UtilKor::Grabar;
    case 3: return UtilKor::Borrar;
    case 7: return UtilKor::Cancelar;
    case 2: return UtilKor::Nuevo;
    case 8: return UtilKor::Cerrar;
    case 6: return UtilKor::Reporte;
    default: return -1;
    }
}

} // namespace

UtilKor::UtilKor(QWidget* parent, const QString& nombre) : QWidget(parent), ui::Control(static_cast<QWidget&>(*this))
{
    setName(nombre);
    // Design flags and switches start on; consultaHabilitada_ starts false, so Consultar stays
    // disabled until it is set.
    diseno_.fill(true);
    estado_.fill(true);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(2);
    for (Comando c : kOrdenBotones) {
        auto* boton = new QToolButton(this);
        boton->setObjectName(QStringLiteral("cmd") + QString::fromLatin1(kComandos[c].titulo));
        boton->setText(QString::fromLatin1(kComandos[c].titulo));
        // Tooltips list the hot keys, as in "Borrar (F4, Ctrl+Supr)".
        boton->setToolTip(QString::fromLatin1(kComandos[c].titulo) + QStringLiteral(" (") + Atajo(c)
                          + QLatin1Char(')'));
        boton->setFocusPolicy(Qt::NoFocus); // the focus stays in the window's boxes
        boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A click calls lanzar without checking Disponible; the button's enabled state, kept by
        // actualizar, stands in for that check.
        connect(boton, &QToolButton::clicked, this, [this, c] { lanzar(c); });
        fila->addWidget(boton);
        // botones_ is indexed by Comando, not by position on the bar.
        botones_[c] = boton;
    }
    fila->addStretch(1);
    // setStyleBar uses every entry of botones_, so it runs only after the loop has filled them.
    setStyleBar(1);
    actualizar();
}

UtilKor::~UtilKor() = default;

QString UtilKor::Texto(Comando c)
{
    return QString::fromLatin1(kComandos[c].texto);
}

QStringList UtilKor::Comandos()
{
    QStringList lista;
    for (const Definicion& d : kComandos)
        lista << QString::fromLatin1(d.texto);
    return lista;
}

QString UtilKor::Atajo(Comando c) const
{
    QString atajo = nombreTecla(kComandos[c].tecla, 0);
    if (kComandos[c].otraTecla != 0)
        atajo += QStringLiteral(", ") + nombreTecla(kComandos[c].otraTecla, kComandos[c].otraMascara);
    return atajo;
}

bool UtilKor::ProcesarTecla(int KeyCode, int Shift)
{
    const int c = ComandoDeTecla(KeyCode, Shift);
    if (c < 0 || !Disponible(static_cast<Comando>(c)))
        return false;
    lanzar(static_cast<Comando>(c));
    return true;
}

int UtilKor::ComandoDeTecla(int KeyCode, int Shift)
{
    // Only Shift, Ctrl and Alt count. F5 matches only when none is held. Ctrl+F4 skips Borrar's
    // plain F4 and matches Cerrar's second key. The first match in enum order wins.
    const int mascara = Shift & (ui::vbShiftMask | ui::vbCtrlMask | ui::vbAltMask);
    for (int c = 0; c < CantidadComandos; ++c) {
        const Definicion& d = kComandos[c];
        if ((KeyCode == d.tecla && mascara == 0)
            || (d.otraTecla != 0 && KeyCode == d.otraTecla && mascara == d.otraMascara))
            return c;
    }
    return -1;
}

void UtilKor::setConsultaHabilitada(bool on)
{
    consultaHabilitada_ = on;
    actualizar();
}

bool UtilKor::Interruptor(int numero) const
{
    const int c = comandoDeInterruptor(numero);
    return c >= 0 && estado_[c];
}

void UtilKor::setInterruptor(int numero, bool on)
{
    const int c = comandoDeInterruptor(numero);
    if (c < 0)
        return;
    estado_[c] = on;
    actualizar();
}

void UtilKor::setDetalle(bool on)
{
    // The edit-group switches take on and the idle group the opposite; switch 6 is left as it was.
    for (int numero : {1, 3, 7})
        estado_[comandoDeInterruptor(numero)] = on;
    for (int numero : {2, 8})
        estado_[comandoDeInterruptor(numero)] = !on;
    actualizar();
}

void UtilKor::setStyleBar(int estilo)
{
    estilo_ = estilo;
    for (QToolButton* boton : botones_)
        boton->setAutoRaise(estilo != 0);
}

void UtilKor::setEnabled(bool enabled)
{
    // Availability depends on Enabled, so the buttons are recomputed after the control changes.
    ui::Control::setEnabled(enabled);
    actualizar();
}

bool UtilKor::Disponible(Comando c) const
{
    if (!Enabled() || !diseno_[c] || !estado_[c])
        return false;
    return c != Consultar || consultaHabilitada_;
}

bool UtilKor::Disponible(const QString& comando) const
{
    // Comandos lists the texts in enum order, so the index is the Comando; " grabar" matches after
    // trimming and upper-casing.
    const auto i = Comandos().indexOf(comando.trimmed().toUpper());
    return i >= 0 && Disponible(static_cast<Comando>(i));
}

void UtilKor::setDiseno(Comando c, bool on)
{
    diseno_[c] = on;
    actualizar();
}

void UtilKor::actualizar()
{
    for (int c = 0; c < CantidadComandos; ++c)
        botones_[c]->setEnabled(Disponible(static_cast<Comando>(c)));
}

void UtilKor::lanzar(Comando c)
{
    // With no handler set, a command does nothing.
    if (onComando)
        onComando(Texto(c));
}

} // namespace toolkit
