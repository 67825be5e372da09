/*
 * Sets a widget's geometry, relative to its parent, from twips.
 */
#include "app/gui_qt/twips.h"

#include <QWidget>

namespace sorubex {

void PlaceInTwips(QWidget& widget, const Twips& place) {
  widget.setGeometry(TwipsToRect(place, widget.logicalDpiX(), widget.logicalDpiY()));
}

}  // namespace sorubex
