/*
 * Turns a file into a QImage by looking at its bytes, not its name. Metafiles go through a libwmf
 * session that renders to PNG in memory, which is then decoded. Data containing an svg tag is
 * rendered with QSvgRenderer, and anything else is left to QImage::fromData. Both vector paths get
 * their pixel size from drawnSize: never below natural size, enlarged to cover the requested size,
 * capped at kMaxSide.
 */
#include "platform/ui/PictureFile.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace ui {

namespace {

// Largest side a vector picture is drawn at.
constexpr double kMaxSide = 8192.0;

// Little-endian 16-bit value from bytes at and at+1; the caller must check the size first.
quint16 word(const QByteArray& d, int at)
{
    return quint16(quint8(d.at(at))) | quint16(quint8(d.at(at + 1))) << 8;
}

// The placeable header's key, or a standard header (memory or disk
// metafile, nine words long, version 1 or 3).
bool isMetafile(const QByteArray& d)
{
    if (d.size() >= 4 && word(d, 0) == 0xCDD7 && word(d, 2) == 0x9AC6)
        return true;
    return d.size() >= 18 && (word(d, 0) == 1 || word(d, 0) == 2) && word(d, 2) == 9
        && (word(d, 4) == 0x0300 || word(d, 4) == 0x0100);
}

// The size a vector picture of natural size `natural` is drawn at.
QSize drawnSize(QSizeF natural, const QSize& cover)
{
    // Example: natural 100×50, cover 300×300 gives max(1, 3, 6) = 6, so 600×300. The max with 1
    // means the picture is never shrunk to fit.
    double scale = 1.0;
    if (cover.isValid() && natural.width() > 0 && natural.height() > 0)
        scale = std::max({1.0, cover.width() / natural.width(), cover.height() / natural.height()});
    // The cap applies even without a cover. A natural 16384×100 gets scale 0.5, so the picture
    // shrinks to 8192×50.
    scale = std::min(scale, kMaxSide / std::max(natural.width(), natural.height()));
    return QSize(std::max(1, int(std::ceil(natural.width() * scale))),
                 std::max(1, int(std::ceil(natural.height() * scale))));
}

// One libwmf session; destroyed with everything it allocated.
class Metafile {
public:
    Metafile()
    {
        // Options start zeroed, and only the gd device function is set.
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        // On failure api_ stays null, and draw returns empty.
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None)
            api_ = nullptr;
    }
    ~Metafile()
    {
        if (api_ != nullptr)
            wmf_api_destroy(api_);
    }
    Metafile(const Metafile&) = delete;
    Metafile& operator=(const Metafile&) = delete;

    // The picture drawn as PNG bytes, empty when it cannot be drawn.
    QByteArray draw(QByteArray& data, const QSize& cover)
    {
        if (api_ == nullptr)
            return {};
        wmf_gd_t* device = WMF_GD_GetData(api_);
        // A gd device built without PNG support cannot produce output, so the result is empty.
        if ((device->flags & WMF_GD_SUPPORTS_PNG) == 0)
            return {};
        if (wmf_mem_open(api_, reinterpret_cast<unsigned char*>(data.data()), long(data.size())) != wmf_E_None)
            return {};
        wmfD_Rect box{};
        // The scanned bounding box is used both as the device's bbox and as the area played.
        if (wmf_scan(api_, 0, &box) != wmf_E_None)
            return {};
        unsigned int width = 0;
        unsigned int height = 0;
        // The size at 96 dpi is taken as the natural pixel size; a zero width or height is
        // rejected.
        if (wmf_display_size(api_, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
            return {};
        const QSize size = drawnSize(QSizeF(width, height), cover);
        QByteArray png;
        device->type = wmf_gd_png;
        // The device is switched to PNG written to memory, through the sink set below.
        device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
        device->sink.context = &png;
        // A lambda with no captures converts to the plain function pointer the sink needs. Each
        // chunk is appended to png, and its length is returned as the count written.
        device->sink.function = [](void* context, char* buffer, int length) {
            static_cast<QByteArray*>(context)->append(buffer, length);
            return length;
        };
        device->bbox = box;
        device->width = unsigned(size.width());
        device->height = unsigned(size.height());
        if (wmf_play(api_, 0, &box) != wmf_E_None)
            return {};
        return png;
    }

private:
    wmfAPI* api_ = nullptr;
};

QImage drawSvg(const QByteArray& data, const QSize& cover)
{
    QSvgRenderer svg(data);
    if (!svg.isValid())
        return {};
    // An SVG with no default size is drawn from a 100×100 base.
    const QSize natural = svg.defaultSize().isEmpty() ? QSize(100, 100) : svg.defaultSize();
    QImage image(drawnSize(QSizeF(natural), cover), QImage::Format_ARGB32_Premultiplied);
    // Filled transparent, so areas the SVG does not paint stay clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

bool looksLikeSvg(const QByteArray& data)
{
    // Only the first 4096 bytes are searched, and only for the two spellings written here.
    const QByteArray start = data.left(4096);
    return start.contains("<svg") || start.contains("<SVG");
}

} // namespace

QImage loadPicture(const QString& path, const QSize& cover)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.readAll();
    // Metafiles are tested first. A metafile that fails to render gives a null image rather than
    // trying the other readers.
    if (isMetafile(data)) {
        Metafile metafile;
        const QByteArray png = metafile.draw(data, cover);
        return png.isEmpty() ? QImage() : QImage::fromData(png, "PNG");
    }
    if (looksLikeSvg(data))
        return drawSvg(data, cover);
    // fromData picks the format from the content; data it cannot read gives a null image.
    return QImage::fromData(data);
}

} // namespace ui
