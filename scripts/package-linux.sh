#!/usr/bin/env bash
# Builds the Release flavour (the release preset, build-release/) and makes the Linux packages of
# it with CPack, into dist/:
#   dist/sorubex_VERSION_ARCH.deb            install with: sudo apt install ./dist/sorubex_..._amd64.deb
#   dist/sorubex-VERSION-linux-MACHINE.tar.gz  bin/, share/ under one top folder
# The .deb installs under /usr; its dependencies come from dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target sorubex sorubex-gui sorubex_icons sorubex_gzipped -j "${JOBS:-6}"

rm -rf build-release/cpack
if ! log=$(cd build-release && cpack -B cpack 2>&1); then
  echo "$log" >&2
  exit 1
fi
mkdir -p dist
version=$(sed -n 's/^project(sorubex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
rm -f dist/sorubex_"$version"_*.deb dist/sorubex-"$version"-linux-*.tar.gz
cp build-release/cpack/sorubex_"$version"_*.deb build-release/cpack/sorubex-"$version"-linux-*.tar.gz dist/
ls -l dist/sorubex_"$version"_*.deb dist/sorubex-"$version"-linux-*.tar.gz
