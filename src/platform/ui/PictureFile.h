#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace ui {

// Reads a picture file as LoadPicture does, by its content whatever its
// name: Windows metafiles (WMF, with or without the placeable header),
// SVG, and the raster formats Qt reads (PNG, JPEG, BMP, GIF, ICO). Vector
// pictures are drawn at their own size, enlarged (keeping their shape) to
// cover `cover` when it is given and larger. A file that cannot be read or
// drawn gives a null image.
QImage loadPicture(const QString& path, const QSize& cover = QSize());

} // namespace ui
