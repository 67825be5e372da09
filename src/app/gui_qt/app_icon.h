// The program's icon, drawn rather than shipped: a dictionary page with a key.
#pragma once

#include <QIcon>
#include <QImage>

namespace sorubex {

QIcon AppIcon();

// The same drawing at size x size pixels; the installed PNG icons are made from it. Needs no
// QGuiApplication.
QImage AppIconImage(int size);

}  // namespace sorubex
