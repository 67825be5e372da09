// Runs every window test class in one offscreen application.
#include <QApplication>

#include "app/gui_qt/main_window.h"
#include "gui_tests.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A window closed by one test must not end the event loops of the next.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(sorubex::WindowFont());
  int failed = 0;
  for (const auto& run : sorubex::testing::GuiTestClasses()) failed += run(argc, argv);
  return failed == 0 ? 0 : 1;
}
