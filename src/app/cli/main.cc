/*
 * Installs the interrupt handler, then runs the command line on the standard streams.
 */
#include <iostream>

#include "app/cli/cli_app.h"
#include "app/cli/terminal_frame.h"

int main(int argc, char** argv) {
  sorubex::InstallInterruptHandler();
  return sorubex::RunCommandLine(argc, argv, std::cout, std::cerr);
}
