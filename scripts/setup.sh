#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need, when missing.
# As root it installs them; otherwise it prints the exact command to run.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libicu-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libz-mingw-w64-dev
  qt6-base-dev qt6-translations-l10n fonts-noto-cjk
  xvfb imagemagick xdotool
  clang libclang-rt-14-dev
  # for scripts/test-package.sh: dpkg-shlibdeps, desktop-file-validate, man, gio
  dpkg-dev desktop-file-utils man-db libglib2.0-bin
  # and to hold the .deb to what a Debian maintainer accepts, its copyright file machine-readable
  lintian python3-debian
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine wine64
  sdcv dictzip  # the StarDict dictionary read back in tests
  bc  # tests/cross/compare.sh times each side
  # the Windows window's tests and pictures under Wine: its caption buttons' font
  fonts-wine
  # the viewers' book: its gaiji glyphs, and its tests through the EB library
  unifont libeb16-dev eb-utils
  goldendict  # scripts/screenshot-books.sh: the books as a viewer shows them
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: these packages are missing; install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
