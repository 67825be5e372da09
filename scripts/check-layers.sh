#!/usr/bin/env bash
# Checks the include rules of src/: a folder includes only itself and the folders its row of the
# table names (the folders below it), and only text/ knows ICU, only app/gui_qt/ knows Qt, and
# the conversions and their shared pieces include no platform header. Prints every line that
# breaks a rule and exits 1 if there is one. Run by ctest as the test "layers".
#   scripts/check-layers.sh [SRC_FOLDER]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

# Folder of src/ (its first path part): the folders it may include besides itself.
declare -A below=(
  [text]=""
  [archive]="text"
  [run]="archive text"
  [dictionary]="text"
  [reading]="text"
  [di]="reading dictionary run archive text"
  [price]="reading dictionary run archive text"
  [mydic]="dictionary run archive text"
  [app]="di price mydic reading dictionary run archive text"
  # The tests' doubles: beside the programs, over what they double.
  [testing]="run archive text"
)

# Headers of a platform or toolkit, and the folders that may include them.
platform_headers='<(unicode/|Q[A-Za-z]*>|windows\.h>|unistd\.h>|io\.h>|sys/|fcntl\.h>|spawn\.h>)'
declare -A may_include_platform=([text]=1 [run]=1 [app]=1)

broken=0
complain() {
  echo "$1: $2"
  broken=1
}

while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  folder="${relative%%/*}"
  if [[ -z "${below[$folder]+set}" ]]; then
    complain "$relative" "folder $folder has no row in the layer table of $0"
    continue
  fi
  allowed=" $folder ${below[$folder]} "
  while IFS= read -r line; do
    if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^/\"]+)/ ]]; then
      target="${BASH_REMATCH[1]}"
      [[ "$allowed" == *" $target "* ]] || complain "$relative" "includes $target/, above or beside $folder/: $line"
    fi
    if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*$platform_headers ]]; then
      header="${BASH_REMATCH[1]}"
      if [[ "$header" == unicode/ && "$folder" != text ]]; then
        complain "$relative" "only text/ knows ICU: $line"
      elif [[ "$header" == Q* && "$relative" != app/gui_qt/* ]]; then
        complain "$relative" "only app/gui_qt/ knows Qt: $line"
      elif [[ -z "${may_include_platform[$folder]+set}" ]]; then
        complain "$relative" "a platform header in $folder/: $line"
      fi
    fi
  done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cc' \) -print0 | sort -z)

exit "$broken"
