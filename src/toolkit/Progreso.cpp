/*
 * Builds the progress window lazily on the first open or update, and keeps pointers to its bar and
 * labels, which the window owns as children. AbrirProgreso resets and shows it. ActualizarProgreso
 * sets the values and processes pending events other than user input, so the window repaints
 * during long work. CerrarProgreso only hides it for reuse. The getters read back what is shown,
 * with defaults before the window exists.
 */
#include "toolkit/Progreso.h"

#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace toolkit {

Progreso::Progreso() = default;
Progreso::~Progreso()
{
    // The shared instance lives until the program ends, possibly after the
    // application object: a window cannot be destroyed then, and the
    // process is going away anyway.
    if (QCoreApplication::instance() == nullptr)
        static_cast<void>(ventana_.release());
}

void Progreso::crear()
{
    // Parentless and owned by ventana_; Tool with stay-on-top keeps it above the working window.
    ventana_ = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    ventana_->setObjectName(QStringLiteral("frmProgreso"));
    ventana_->setFixedWidth(360);
    // The layout, bar and labels are children of the window and deleted with it, so the raw
    // pointers are valid exactly while ventana_ is.
    auto* capas = new QVBoxLayout(ventana_.get());
    leyenda_ = new QLabel(ventana_.get());
    barra_ = new QProgressBar(ventana_.get());
    barra_->setRange(0, 100);
    detalle_ = new QLabel(ventana_.get());
    espera_ = new QLabel(ventana_.get());
    capas->addWidget(leyenda_);
    capas->addWidget(barra_);
    capas->addWidget(detalle_);
    capas->addWidget(espera_);
}

void Progreso::AbrirProgreso(const QString& titulo, const vb::Variant& /*opcion*/)
{
    if (!ventana_)
        crear();
    ventana_->setWindowTitle(titulo);
    barra_->setValue(0);
    leyenda_->clear();
    detalle_->clear();
    espera_->clear();
    ventana_->show();
    // User input is excluded, so a click cannot run other code in the middle of the caller's work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Progreso::ActualizarProgreso(const vb::Variant& porcentaje, const QString& leyenda, const QString& detalle,
                                  const QString& espera)
{
    // An update before any open creates the window with an empty title.
    if (!ventana_)
        AbrirProgreso(QString());
    if (!porcentaje.isNull() && !porcentaje.isEmpty()) {
        try {
            const double valor = vb::CDbl(porcentaje);
            // The value is rounded, then kept within 0..100: 99.6 gives 100, -3 gives 0 and 250
            // gives 100.
            barra_->setValue(static_cast<int>(std::clamp(std::round(valor), 0.0, 100.0)));
        } catch (const vb::VbError&) {
            // A percent that is no number leaves the bar where it was.
        }
    }
    leyenda_->setText(leyenda);
    detalle_->setText(detalle);
    espera_->setText(espera);
    // Shows the window again after CerrarProgreso hid it.
    if (!ventana_->isVisible())
        ventana_->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Progreso::CerrarProgreso()
{
    // Hidden, not destroyed, so the next open reuses the same widgets.
    if (ventana_)
        ventana_->hide();
}

bool Progreso::Abierto() const
{
    return ventana_ && ventana_->isVisible();
}
QString Progreso::Titulo() const
{
    return ventana_ ? ventana_->windowTitle() : QString();
}
int Progreso::Porcentaje() const
{
    // The bar exists only after crear, so 0 is reported before the window is first made.
    return barra_ ? barra_->value() : 0;
}
QString Progreso::Leyenda() const
{
    return leyenda_ ? leyenda_->text() : QString();
}
QString Progreso::Detalle() const
{
    return detalle_ ? detalle_->text() : QString();
}
QString Progreso::Espera() const
{
    return espera_ ? espera_->text() : QString();
}

} // namespace toolkit
