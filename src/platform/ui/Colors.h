#pragma once

#include <QColor>

// VB colours are longs in BGR order (&HBBGGRR&); values with the high bit
// set (&H800000nn&) name system colours, mapped here to the palette.
namespace ui {

constexpr long vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00, vbYellow = 0x00FFFF, vbBlue = 0xFF0000,
               vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF;
constexpr long vbButtonFace = 0x8000000F, vbWindowBackground = 0x80000005, vbWindowText = 0x80000008,
               vbHighlight = 0x8000000D, vbHighlightText = 0x8000000E, vbGrayText = 0x80000011,
               vbButtonText = 0x80000012, vbInfoBackground = 0x80000018;

constexpr long RGB(int r, int g, int b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
QColor toQColor(long vbColor);
long toVbColor(const QColor& color);

} // namespace ui
