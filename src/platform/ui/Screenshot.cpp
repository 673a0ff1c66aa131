#include "platform/ui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace ui {

bool SaveScreenshot(QWidget& window, const QString& pngPath)
{
    const bool wasHidden = !window.isVisible();
    if (wasHidden) {
        // Shown once (off screen under a headless platform) so every control
        // gets its real layout before the picture is taken.
        window.setAttribute(Qt::WA_DontShowOnScreen, true);
        window.show();
    }
    QCoreApplication::processEvents();
    const QPixmap picture = window.grab();
    if (wasHidden) {
        window.hide();
        window.setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    QDir().mkpath(QFileInfo(pngPath).absolutePath());
    return !picture.isNull() && picture.save(pngPath, "PNG");
}

} // namespace ui
