#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test; then the same
# tests built at -O3 (Release) with GCC and with clang; then again under AddressSanitizer and
# UndefinedBehaviorSanitizer; then makes the .deb and checks it as installed
# (scripts/test-package.sh); then every fuzz target for a short while (FUZZ_SECONDS each,
# default 20, all at once; scripts/fuzz.sh has the longer run); then the Windows build,
# cross-compiled with MinGW-w64, and its tests under Wine; last the two builds compared on the
# same inputs (tests/cross/compare.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# Release builds are where optimisers find warnings the default build does not show.
for preset in release release-clang; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

scripts/test-package.sh

scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"

# The Linux and the Windows build give the same files (about 10 s).
cmake --build --preset default -j "$jobs" --target sorubex sorubex_cross_inputs
tests/cross/compare.sh build build-windows
