/*
 * Converts between VB colour longs and QColor: a value with the high bit set picks a colour from
 * the application palette by its low byte, and any other is read as red, green and blue bytes from
 * the low end.
 */
#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace ui {

QColor toQColor(long vbColor)
{
    // Masking to 32 bits keeps the high-bit test the same whether long is 32 or 64 bits wide.
    const unsigned long v = static_cast<unsigned long>(vbColor) & 0xFFFFFFFFul;
    if (v & 0x80000000ul) {
        const QPalette palette = QGuiApplication::palette();
        switch (v & 0xFF) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::Text);
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return palette.color(QPalette::ButtonText);
        case 0x18: return palette.color(QPalette::ToolTipBase);
        // Any low byte not listed, including 0x0F, gives the button colour.
        case 0x0F:
        default: return palette.color(QPalette::Button);
        }
    }
    // The low byte is red: 0x0000FF gives QColor(255, 0, 0).
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

long toVbColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace ui
