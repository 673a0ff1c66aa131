#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ui {

namespace {

double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

double TwipsPerPixelX()
{
    return 1440.0 / dpiX();
}
double TwipsPerPixelY()
{
    return 1440.0 / dpiY();
}
int toPixelsX(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixelX()));
}
int toPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixelY()));
}
double toTwipsX(double pixels)
{
    return pixels * TwipsPerPixelX();
}
double toTwipsY(double pixels)
{
    return pixels * TwipsPerPixelY();
}

int ScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(toTwipsX(screen->geometry().width()))) : 0;
}

int ScreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(toTwipsY(screen->geometry().height()))) : 0;
}

} // namespace ui
