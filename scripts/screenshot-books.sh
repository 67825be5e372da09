#!/usr/bin/env bash
# Takes the pictures of the viewers' books for the README, in GoldenDict under Xvfb at 96 dpi:
# docs/screenshot-book-epwing.png, the EPWING book alone, a word typed in kana and its entry with
# its gaiji; docs/screenshot-book-both.png, the same word in the EPWING book and the StarDict
# dictionary, one article below the other. The book is made from tests/data/book/fixture.htm.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target sorubex -j "$(nproc)"

word=${SCREENSHOT_WORD:-ぶどうとう}  # the reading key of the entry with ①, ㈱, ㎎, Ⅰ and 髙
work=$(mktemp -d)
xvfb_pid=
viewer_pid=
stop_viewer() {
  if [ -n "$viewer_pid" ]; then
    kill "$viewer_pid" 2>/dev/null || true
    wait "$viewer_pid" 2>/dev/null || true
  fi
  viewer_pid=
}
cleanup() {
  stop_viewer
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The fixture is kept as UTF-8 with LF; the dictionaries the program reads are CP932 with CR LF.
mkdir "$work/books"
iconv -f UTF-8 -t CP932 tests/data/book/fixture.htm | sed 's/$/\r/' >"$work/fixture.htm"
build/sorubex book "$work/fixture.htm" -C "$work/books" >/dev/null

# shellcheck source=scripts/xvfb.sh
. scripts/xvfb.sh
start_xvfb screenshot-books -screen 0 1280x1024x24 -dpi 96

# shoot PICTURE DIR HEIGHT: GoldenDict in a fresh home whose only dictionary folder is DIR
# (searched recursively), the word typed into the search line, the window taken once the article
# is in, HEIGHT pixels of it from the top.
shoot() {
  local picture=$1 dir=$2 height=$3 home wid
  home="$work/home-$(basename "$picture" .png)"
  mkdir -p "$home/.config/goldendict"
  # Everything that would reach the network, the tray or global hot keys is off; a setting left
  # out keeps GoldenDict's default.
  cat >"$home/.config/goldendict/config" <<EOF
<config>
 <paths>
  <path recursive="1">$dir</path>
 </paths>
 <mediawikis/>
 <websites/>
 <programs/>
 <preferences>
  <enableTrayIcon>0</enableTrayIcon>
  <closeToTray>0</closeToTray>
  <enableMainWindowHotkey>0</enableMainWindowHotkey>
  <enableClipboardHotkey>0</enableClipboardHotkey>
  <enableScanPopup>0</enableScanPopup>
  <checkForNewReleases>0</checkForNewReleases>
  <storeHistory>0</storeHistory>
  <searchInDock>1</searchInDock>
  <zoomFactor>1.3</zoomFactor>
  <wordsZoomLevel>2</wordsZoomLevel>
  <fullTextSearch>
   <enabled>0</enabled>
  </fullTextSearch>
 </preferences>
 <showingDictBarNames>1</showingDictBarNames>
</config>
EOF
  HOME=$home XDG_RUNTIME_DIR=$home goldendict >"$home/log" 2>&1 &
  viewer_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name 'GoldenDict' | head -1)
  xdotool windowmove "$wid" 0 0 windowsize "$wid" 1000 600
  sleep 2  # the dictionaries are indexed at start; the search line has the focus
  xdotool type --delay 120 "$word"
  sleep 1  # the word list fills while typing
  xdotool key Return
  timeout 20 xdotool search --sync --onlyvisible --name "^$word - GoldenDict" >/dev/null
  sleep 2  # the article is laid out after the title changes
  # The panes of favourites and history on the right stay empty: the picture ends before them.
  import -window "$wid" png:- | convert - -crop "792x$height+0+0" +repage -strip "$picture"
  stop_viewer
}

mkdir -p docs
shoot docs/screenshot-book-epwing.png "$work/books/EPWING" 300
shoot docs/screenshot-book-both.png "$work/books" 470
echo "screenshot-books: wrote docs/screenshot-book-epwing.png and docs/screenshot-book-both.png"
