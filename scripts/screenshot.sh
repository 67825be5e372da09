#!/usr/bin/env bash
# Takes the pictures of the window for the README: docs/screenshot-idle.png right after start,
# docs/screenshot-mode4.png with mode 4 chosen and the MY_DICs.csv it reads in the file box, and
# docs/screenshot-running.png during a mode 4 run, with the bar and 中断 showing. The window runs
# under Xvfb at 96 dpi, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target sorubex-gui -j "$(nproc)"

lines=${SCREENSHOT_LINES:-3000000}  # enough for a run of a few seconds
work=$(mktemp -d)
xvfb_pid=
gui_pid=
cleanup() {
  [ -n "$gui_pid" ] && kill "$gui_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The window works in the folder of its executable: a copy in a scratch folder, beside a large
# generated MY_DICs.csv, keeps the run there.
cp build/sorubex-gui "$work/"
seq 1 "$lines" |
  awk '{ printf "\"yomi%d\",\"key\",\"key\",\"見出し語%d\",\"説明の一行目!二行目\"\r\n", $1, $1 }' |
  iconv -f UTF-8 -t CP932 >"$work/MY_DICs.csv"

# shellcheck source=scripts/xvfb.sh
. scripts/xvfb.sh
start_xvfb screenshot -screen 0 1024x768x24 -dpi 96

"$work/sorubex-gui" >/dev/null 2>&1 &
gui_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^SORUBEX$' | head -1)
sleep 1  # first paint
mkdir -p docs
import -window "$wid" docs/screenshot-idle.png

# Places in the window, from its layout in twips at 15 a pixel: the client area is 396 pixels
# high, the rest is the menu bar above it and the status bar below, about equally tall.
eval "$(xdotool getwindowgeometry --shell "$wid")"
menu=$(((HEIGHT - 396) / 2))
xdotool mousemove --window "$wid" 51 $((menu + 228)) click 1  # MY_DICs.csv から ... (mode 4)
sleep 0.3
import -window "$wid" docs/screenshot-mode4.png
xdotool mousemove --window "$wid" 284 $((menu + 368)) click 1  # 実行
sleep 0.8
import -window "$wid" docs/screenshot-running.png
if [ "$(tail -c 9 "$work/MY_DICs.htm" 2>/dev/null)" = $'</HTML>\r\n' ] || [ ! -e "$work/MY_DICs.htm" ]; then
  echo "screenshot: the run was not under way at the second picture (set SCREENSHOT_LINES higher)" >&2
  exit 1
fi
echo "screenshot: wrote docs/screenshot-idle.png, docs/screenshot-mode4.png and docs/screenshot-running.png"
