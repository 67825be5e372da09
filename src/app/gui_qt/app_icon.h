// The program's icon, drawn rather than shipped: a dictionary page with a key.
#pragma once

#include <QIcon>

namespace sorubex {

QIcon AppIcon();

}  // namespace sorubex
