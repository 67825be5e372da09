#!/usr/bin/env bash
# Checks the include rules of src/: a layer includes only itself and the layers its row of the
# table names (the layers below it), and each platform or library header stays where it belongs:
# ICU in text/, Qt in app/gui_qt/, CLI11 in app/cli/, Win32 headers in app/gui_win32/ and the
# _win32 files, POSIX headers in the _posix files, and none of them in a layer that the table
# does not let speak to the platform. Prints every line that breaks a rule and exits 1 if there
# is one. Run by ctest as the test "layers"; tests/app/layers_test.sh plants violations in a
# copy and expects it to fail.
#   scripts/check-layers.sh [SRC_FOLDER]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

# A layer is a folder of src/, or a sub-folder of app/ (app/form, app/cli, ...); the files
# directly in app/ (the dispatch and the table of modes) are the layer app.
conversions="di price mydic reading dictionary run archive text"
# Layer: the layers it may include besides itself.
declare -A below=(
  [text]=""
  [archive]="text"
  [run]="archive text"
  [dictionary]="text"
  [reading]="text"
  [di]="reading dictionary run archive text"
  [price]="reading dictionary run archive text"
  [mydic]="dictionary run archive text"
  [book]="reading dictionary run archive text"
  [app]="book $conversions"
  [app/form]="app book $conversions"  # the window's behaviour, without a toolkit
  [app/cli]="app book $conversions"
  [app/gui_qt]="app/form app book $conversions"
  [app/gui_win32]="app/form app book $conversions"
  # The tests' doubles: beside the programs, over what they double.
  [testing]="run archive text"
)

# The layers whose files may include a platform header at all; which header, the rules below say.
declare -A may_include_platform=([text]=1 [run]=1 [app/cli]=1 [app/gui_qt]=1 [app/gui_win32]=1)

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
icu_header="${include}<unicode/"
qt_header="${include}<Q[A-Za-z]*(/|>)"
cli11_header="${include}<CLI/"
win32_header="${include}<(windows|win[a-z0-9]*|commctrl|commdlg|shellapi|shlobj|shlwapi|objbase|ole2|share|io|direct|process)\.h>"
posix_header="${include}<(unistd|fcntl|spawn|sched|pthread|dirent|termios|signal|poll|dlfcn)\.h>|${include}<(sys|arpa|netinet)/"

# Sets `layer` to the layer of a path relative to src/ (a file, or the folder of an include).
layer_of() {
  local first="${1%%/*}" rest="${1#*/}"
  if [[ "$first" == app && "$rest" == */* ]]; then
    layer="app/${rest%%/*}"
  else
    layer="$first"
  fi
}

broken=0
complain() {
  echo "$1: $2"
  broken=1
}

while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  layer_of "$relative"
  own="$layer"
  if [[ -z "${below[$own]+set}" ]]; then
    complain "$relative" "$own/ has no row in the layer table of $0"
    continue
  fi
  allowed=" $own ${below[$own]} "
  base="${relative##*/}"
  base="${base%.*}"
  while IFS= read -r line; do
    [[ "$line" == *include* ]] || continue  # the regular expressions only for the includes
    if [[ "$line" =~ ${include}\"([^\"]+/)[^/\"]+\" ]]; then
      layer_of "${BASH_REMATCH[1]}"
      [[ "$allowed" == *" $layer "* ]] ||
        complain "$relative" "includes $layer/, above or beside $own/: $line"
    fi
    if [[ "$line" =~ $icu_header ]]; then
      [[ "$own" == text ]] || complain "$relative" "only text/ knows ICU: $line"
    elif [[ "$line" =~ $qt_header ]]; then
      [[ "$own" == app/gui_qt ]] || complain "$relative" "only app/gui_qt/ knows Qt: $line"
    elif [[ "$line" =~ $cli11_header ]]; then
      [[ "$own" == app/cli ]] || complain "$relative" "only app/cli/ knows CLI11: $line"
    elif [[ "$line" =~ $win32_header || "$line" =~ $posix_header ]]; then
      if [[ -z "${may_include_platform[$own]+set}" ]]; then
        complain "$relative" "a platform header in $own/: $line"
      elif [[ "$line" =~ $win32_header ]]; then
        [[ "$own" == app/gui_win32 || "$base" == *_win32 ]] ||
          complain "$relative" "Win32 only in app/gui_win32/ and the _win32 files: $line"
      elif [[ "$base" != *_posix ]]; then
        complain "$relative" "POSIX only in the _posix files: $line"
      fi
    fi
  done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cc' \) -print0 | sort -z)

exit "$broken"
