#!/usr/bin/env bash
# The layer check catches what it is there for: src/ copied into a temporary folder passes it,
# and each line planted below into the copy makes it fail, naming the file and the rule.
#   tests/app/layers_test.sh CHECK_LAYERS_SCRIPT SRC_FOLDER
set -euo pipefail
check="$1"
src="$2"

copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp -R "$src/." "$copy"

failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}

output="$(bash "$check" "$copy" 2>&1)" || fail "the unchanged copy does not pass: $output"

# File of src/ | line planted at its end | what the complaint says
cases=(
  'app/form/main_form.cc|#include <windows.h>|a platform header in app/form/'
  'app/form/form_frame.h|#include <unistd.h>|a platform header in app/form/'
  'app/form/main_form.cc|#include <QWidget>|only app/gui_qt/ knows Qt'
  'app/form/main_form.cc|#include <CLI/CLI.hpp>|only app/cli/ knows CLI11'
  'app/form/main_form.cc|#include "app/gui_qt/main_window.h"|includes app/gui_qt/, above or beside app/form/'
  'app/gui_win32/main_window.cc|#include <QString>|only app/gui_qt/ knows Qt'
  'app/gui_win32/main_window.h|#include <QtWidgets/QWidget>|only app/gui_qt/ knows Qt'
  'app/gui_win32/main_window.cc|#include "app/gui_qt/qt_text.h"|includes app/gui_qt/, above or beside app/gui_win32/'
  'app/gui_qt/main_window.cc|#include <windows.h>|Win32 only in app/gui_win32/ and the _win32 files'
  'app/cli/cli_app.cc|#include <commctrl.h>|Win32 only in app/gui_win32/ and the _win32 files'
  'app/cli/cli_app.cc|#include <unistd.h>|POSIX only in the _posix files'
  'app/cli/cli_app.cc|#include "app/form/main_form.h"|includes app/form/, above or beside app/cli/'
  'app/dispatch.cc|#include "app/cli/cli_app.h"|includes app/cli/, above or beside app/'
  'app/modes.h|#include <windows.h>|a platform header in app/'
  'run/line_pass.cc|#include <windows.h>|Win32 only in app/gui_win32/ and the _win32 files'
  'mydic/my_dic.cc|#include <sys/stat.h>|a platform header in mydic/'
  'text/cp932.cc|#include "run/file_system.h"|includes run/, above or beside text/'
)

for planted in "${cases[@]}"; do
  IFS='|' read -r file line complaint <<<"$planted"
  target="$copy/$file"
  [[ -f "$target" ]] || { fail "$file is not in src/: the case needs another file"; continue; }
  saved="$(mktemp)"
  cp "$target" "$saved"
  printf '%s\n' "$line" >>"$target"
  if output="$(bash "$check" "$copy" 2>&1)"; then
    fail "$line in $file passes the check"
  elif [[ "$output" != *"$file: $complaint"* ]]; then
    fail "$line in $file: expected \"$file: $complaint\", got: $output"
  fi
  cp "$saved" "$target"
  rm -f "$saved"
done

exit "$failed"
