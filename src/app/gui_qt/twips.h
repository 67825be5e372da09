// The window is laid out in twips (1/1440 inch): 15 twips a pixel at 96 dpi, more pixels on a
// screen of higher logical dpi, so the controls keep their proportions to the text.
#pragma once

#include <QRect>
#include <cmath>

class QWidget;

namespace sorubex {

// Left, top, width, height in twips, relative to the control's container.
struct Twips {
  int left;
  int top;
  int width;
  int height;
};

inline int TwipsToPixels(int twips, double logical_dpi) {
  return static_cast<int>(std::lround(twips * logical_dpi / 1440.0));
}

inline QRect TwipsToRect(const Twips& place, double dpi_x, double dpi_y) {
  return QRect(TwipsToPixels(place.left, dpi_x), TwipsToPixels(place.top, dpi_y),
               TwipsToPixels(place.width, dpi_x), TwipsToPixels(place.height, dpi_y));
}

// Places `widget` at `place` for the logical dpi of the screen it will show on.
void PlaceInTwips(QWidget& widget, const Twips& place);

}  // namespace sorubex
