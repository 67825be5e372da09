// The window's places in twips (app/form/window_layout.h) as Qt rectangles at a screen's logical
// dpi.
#pragma once

#include <QRect>

#include "app/form/window_layout.h"

class QWidget;

namespace sorubex {

inline QRect TwipsToRect(const Twips& place, double dpi_x, double dpi_y) {
  return QRect(TwipsToPixels(place.left, dpi_x), TwipsToPixels(place.top, dpi_y),
               TwipsToPixels(place.width, dpi_x), TwipsToPixels(place.height, dpi_y));
}

// Places `widget` at `place` for the logical dpi of the screen it will show on.
void PlaceInTwips(QWidget& widget, const Twips& place);

}  // namespace sorubex
