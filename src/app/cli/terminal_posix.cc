#include <unistd.h>

#include <csignal>

#include "app/cli/terminal.h"

namespace sorubex {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
  g_interrupted = 1;
  std::signal(SIGINT, OnInterrupt);  // where a delivery resets the handler, set it again
}

}  // namespace

void InstallInterruptHandler() {
  g_interrupted = 0;
  std::signal(SIGINT, OnInterrupt);
}

bool TakeInterrupt() {
  if (g_interrupted == 0) return false;
  g_interrupted = 0;
  return true;
}

ProgressTerminal ErrorStreamTerminal() {
  const bool terminal = isatty(2) != 0;
  return {terminal, terminal};
}

}  // namespace sorubex
