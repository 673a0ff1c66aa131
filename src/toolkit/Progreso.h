#pragma once

#include "platform/variant/Variant.h"

#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

namespace toolkit {

// The small modeless progress window (gProgreso): a title, a bar with the
// percent, a caption, a detail line and a wait text. Each update repaints it
// at once, so long work shows its progress while it runs.
class Progreso {
public:
    Progreso();
    ~Progreso();
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;

    // The second argument is accepted as the callers pass it.
    void AbrirProgreso(const QString& titulo, const vb::Variant& opcion = {});
    // A percent that is empty or not a number leaves the bar as it is; it is
    // kept within 0..100.
    void ActualizarProgreso(const vb::Variant& porcentaje, const QString& leyenda, const QString& detalle,
                            const QString& espera = QStringLiteral("Por Favor Espere...."));
    void CerrarProgreso();

    // What the window shows.
    bool Abierto() const;
    QString Titulo() const;
    int Porcentaje() const;
    QString Leyenda() const;
    QString Detalle() const;
    QString Espera() const;

private:
    void crear();
    std::unique_ptr<QWidget> ventana_;
    QProgressBar* barra_ = nullptr;
    QLabel* leyenda_ = nullptr;
    QLabel* detalle_ = nullptr;
    QLabel* espera_ = nullptr;
};

} // namespace toolkit
