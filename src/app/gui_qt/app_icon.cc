/*
 * Paints the icon in code with QPainter, so that one drawing serves every size.
 */
#include "app/gui_qt/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace sorubex {

QImage AppIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are uninitialised, so the area around the page must be cleared first.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // At size 64 the factor is 2, and the 1.5 wide outline becomes 3 pixels.
  painter.scale(size / 32.0, size / 32.0);  // drawn on a grid of 32 x 32
  painter.setPen(QPen(QColor(0, 0, 128), 1.5));
  painter.setBrush(QColor(255, 255, 240));
  painter.drawRoundedRect(QRectF(4.5, 2.5, 23, 27), 2, 2);  // the page
  painter.setPen(QPen(QColor(0, 0, 255), 2));
  for (int y = 9; y <= 21; y += 6) painter.drawLine(9, y, 23, y);  // entries
  painter.setPen(QPen(QColor(192, 0, 0), 2));
  painter.drawEllipse(QRectF(16, 20, 7, 7));  // the reading key's bow
  painter.drawLine(QPointF(16.5, 25.5), QPointF(9, 29));
  painter.end();
  return image;
}

QIcon AppIcon() { return QIcon(QPixmap::fromImage(AppIconImage(32))); }

}  // namespace sorubex
