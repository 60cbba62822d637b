// Twips (1/1440 inch), the unit in which the windows are laid out, and screen pixels. The conversion
// uses the logical resolution of the primary screen (96 dpi gives 15 twips per pixel).
#pragma once

class QFont;
class QWidget;

namespace fx::platform {

// Twips per pixel horizontally and vertically, from the primary screen; 15 when there is no screen.
double twips_je_pixel_x();
double twips_je_pixel_y();

int twips_zu_pixel_x(double twips);
int twips_zu_pixel_y(double twips);
double pixel_zu_twips_x(int pixel);
double pixel_zu_twips_y(int pixel);

// Places a control at a rectangle given in twips; a size that rounds to nothing stays one pixel.
void setze_twips(QWidget* w, double left, double top, double width, double height);
// The fixed-pitch font of the value tables ("Courier New", or the system's typewriter face).
QFont courier(double punkte);

}  // namespace fx::platform
