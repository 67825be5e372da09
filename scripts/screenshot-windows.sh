#!/usr/bin/env bash
# Takes the pictures of the Windows window for the README under Wine and Xvfb, at 96 and 144 dpi
# (Wine's LogPixels in a prefix of each dpi in build-windows/): right after start, with mode 4
# chosen and the MY_DICs.csv it reads in the file box, during a mode 4 run with the bar and 中断
# showing, and the About box: docs/screenshot-win32-<dpi>dpi-{idle,mode4,running,about}.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target sorubex_window_shots

lines=${SCREENSHOT_LINES:-600000}  # a run that is still going when the bar is a third of the way
work=
xvfb_pid=
shots_pid=
cleanup() {
  [ -n "$shots_pid" ] && kill "$shots_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ -n "$work" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

# shellcheck source=scripts/xvfb.sh
. scripts/xvfb.sh
start_xvfb screenshot-windows -screen 0 1280x1024x24

# Waits for the window's "ready-N", takes the screen and cuts the window out of it.
take() {
  local n=$1 picture=$2 place
  for _ in $(seq 600); do [ -s "$work/ready-$n" ] && break; sleep 0.2; done
  [ -s "$work/ready-$n" ] || { echo "screenshot-windows: the window never got to picture $n" >&2; exit 1; }
  read -r left top right bottom < <(tr -d "\r" <"$work/ready-$n")
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$picture"
  touch "$work/go-$n"
}

mkdir -p docs
for dpi in 96 144; do
  work=$(mktemp -d)
  seq 1 "$lines" |
    awk '{ printf "\"yomi%d\",\"key\",\"key\",\"見出し語%d\",\"説明の一行目!二行目\"\r\n", $1, $1 }' |
    iconv -f UTF-8 -t CP932 >"$work/MY_DICs.csv"
  SORUBEX_WINEPREFIX="$PWD/build-windows/wineprefix-shots-$dpi" SORUBEX_DPI=$dpi \
    sh tests/app/gui_win32/wine-window.sh build-windows/sorubex_window_shots.exe \
    "Z:${work//\//\\}" &
  shots_pid=$!
  take 1 "docs/screenshot-win32-${dpi}dpi-idle.png"
  take 2 "docs/screenshot-win32-${dpi}dpi-mode4.png"
  take 3 "docs/screenshot-win32-${dpi}dpi-running.png"
  take 4 "docs/screenshot-win32-${dpi}dpi-about.png"
  wait "$shots_pid"
  shots_pid=
  rm -rf "$work"
  work=
  echo "screenshot-windows: wrote docs/screenshot-win32-${dpi}dpi-{idle,mode4,running,about}.png"
done
