#pragma once

// Geometry of the designed windows is in twips: 1440 to the inch, so 15 to a
// pixel at 96 dpi; the screen's real logical dpi scales it.
namespace ui {

double TwipsPerPixelX();
double TwipsPerPixelY();
int toPixelsX(double twips);
int toPixelsY(double twips);
double toTwipsX(double pixels);
double toTwipsY(double pixels);

// Screen.Width and Screen.Height: the primary screen in twips.
int ScreenWidth();
int ScreenHeight();

} // namespace ui
