/*
 * Starts the program, ending with kExitNotCompleted before any argument is parsed if the text
 * services report an error.
 */
#include <iostream>

#include "app/cli/cli_app.h"
#include "app/cli/terminal.h"
#include "text/text_services.h"
#include "text/utf.h"

int main(int argc, char** argv) {
  if (const auto error = sorubex::TextServicesError()) {
    std::cerr << "sorubex: " << sorubex::ToUtf8(*error) << '\n';
    return sorubex::kExitNotCompleted;
  }
  // Comes before the run so that an early Ctrl-C is counted too.
  sorubex::InstallInterruptHandler();
  return sorubex::RunCommandLine(argc, argv, std::cout, std::cerr, sorubex::UserLanguage());
}
