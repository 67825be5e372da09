#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_app.h"
#include "app/cli/console_win32.h"
#include "app/cli/terminal.h"
#include "text/text_services.h"
#include "text/utf.h"

// The narrow argv of main() is in the ANSI code page, which loses every Japanese name on a
// system set to another; the wide command line keeps them.
int main() {
  sorubex::ConsoleStreamBuf out_buffer(STD_OUTPUT_HANDLE);
  sorubex::ConsoleStreamBuf err_buffer(STD_ERROR_HANDLE);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  if (const auto error = sorubex::TextServicesError()) {
    err << "sorubex: " << sorubex::ToUtf8(*error) << std::endl;
    return sorubex::kExitNotCompleted;
  }
  const std::vector<std::string> arguments = sorubex::Utf8Arguments();
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  if (argv.empty()) argv.push_back("sorubex");
  sorubex::InstallInterruptHandler();
  const int status = sorubex::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err,
                                             sorubex::UserLanguage());
  out.flush();
  err.flush();
  sorubex::MarkRunOver();
  return status;
}
