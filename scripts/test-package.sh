#!/usr/bin/env bash
# Makes the packages (scripts/package-linux.sh) and checks the .deb the way a user gets it: its
# dependencies resolve for apt, it unpacks (dpkg -x, into a scratch root) to the expected tree,
# the installed sorubex converts the installed samples byte for byte as the build tree's does
# (mode 4 also against tests/data/samples/), the window starts, the desktop entry validates and
# starts the window with ~/SORUBEX, and the manual pages render and list every option of
# `sorubex --help` and the window's. lintian finds no error and no warning (the one tag
# overridden, with its reason, is the national encoding of the CP932 samples), and the copyright
# file is machine-readable and names the licences of what the programs carry. The .tar.gz must
# hold the same files.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/package-linux.sh >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default --target sorubex >/dev/null  # the build tree's, to compare with

version=$(sed -n 's/^project(sorubex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=dist/sorubex_${version}_$(dpkg --print-architecture).deb
tarball=$(ls dist/sorubex-"$version"-linux-*.tar.gz)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "test-package: FAILED: $*" >&2
  failures=$((failures + 1))
}

# Dependencies: found by dpkg-shlibdeps, and all to be had from the archive for a machine that
# has nothing installed (apt's own resolver, simulated; needs the package lists of apt-get update).
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libicu libqt6widgets6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
if apt-cache show libc6 >/dev/null 2>&1; then
  : >"$work/empty-status"
  if ! apt-get install -s --no-install-recommends -o Dir::State::status="$work/empty-status" \
    "./$deb" >"$work/apt.log" 2>&1 || ! grep -q '^Inst sorubex ' "$work/apt.log"; then
    cat "$work/apt.log" >&2
    fail "apt cannot install $deb on a clean machine"
  fi
else
  echo "test-package: no apt package lists (apt-get update): dependencies not resolved" >&2
fi

root=$work/root
dpkg -x "$deb" "$root"
usr=$root/usr
icon_sizes=(16 24 32 48 64 128 256)
expected_files=(
  bin/sorubex bin/sorubex-gui share/applications/sorubex.desktop
  share/man/man1/sorubex.1.gz share/man/man1/sorubex-gui.1.gz
  share/doc/sorubex/copyright share/doc/sorubex/changelog.gz share/lintian/overrides/sorubex
  share/doc/sorubex/README.md share/doc/sorubex/docs/screenshot-idle.png
  share/doc/sorubex/samples/DI0001.TXT share/doc/sorubex/samples/y.csv
  share/doc/sorubex/samples/MY_DICs.csv share/doc/sorubex/samples/README.md)
for size in "${icon_sizes[@]}"; do
  expected_files+=("share/icons/hicolor/${size}x$size/apps/sorubex.png")
done
for file in "${expected_files[@]}"; do
  [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
# PNG signature, then the IHDR chunk's width and height.
for size in "${icon_sizes[@]}"; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/sorubex.png
  [ -f "$png" ] || continue
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  want=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size")
  [ "$header" = "$want" ] || fail "$png is not a ${size}x$size PNG"
done
# The .tar.gz holds the same tree under its top folder.
diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort) \
  <(tar tzf "$tarball" | grep -v '/$' | sed 's|^[^/]*/||' | sort) >"$work/tar.diff" ||
  fail "the .tar.gz and the .deb hold different files: $(cat "$work/tar.diff")"

# What a Debian maintainer asks of a package. lintian ends with status 2 on a tag of the kinds
# --fail-on names; overridden tags do not count (but do with --show-overrides, hence two runs).
if lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then status=0; else status=$?; fi
[ "$status" -eq 0 ] && ! grep -qE '^[EW]: ' "$work/lintian.log" ||
  fail "lintian $deb (status $status): $(cat "$work/lintian.log")"
# Only the samples' encoding is overridden, and the override still applies (O: shows that).
lintian --show-overrides "$deb" 2>/dev/null | grep '^O: ' >"$work/lintian-overridden.txt" || true
grep -q '^O: sorubex: national-encoding \[usr/share/doc/sorubex/samples/' \
  "$work/lintian-overridden.txt" || fail "lintian: the override of the samples' encoding is unused"
if grep -vq '^O: sorubex: national-encoding \[usr/share/doc/sorubex/samples/' \
  "$work/lintian-overridden.txt"; then
  fail "lintian overrides more than the samples' encoding: $(cat "$work/lintian-overridden.txt")"
fi

# The copyright file: machine-readable (Debian's own parser, strict), every licence it names
# given in full, the program's the one in LICENSE, the text tables under Unicode's.
/usr/bin/python3 - "$usr/share/doc/sorubex/copyright" LICENSE >"$work/copyright.log" 2>&1 <<'PY' ||
import sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
texts = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
problems = []
for files in copyright.all_files_paragraphs():
    name = files.license.synopsis
    if not files.license.text and not texts.get(name):
        problems.append(f"{' '.join(files.files)}: no text of the licence {name}")
    texts.setdefault(name, files.license.text)
for path, want in [("src/app/cli/main.cc", "Expat"), ("src/text/text_tables.cc", "Unicode-DFS-2016")]:
    found = copyright.find_files_paragraph(path)
    if found is None or found.license.synopsis != want:
        problems.append(f"{path}: not under {want}")
with open(sys.argv[2], encoding="utf-8") as f:
    licence = f.read()
words = lambda text: " ".join(text.replace("\n.\n", "\n").split())
if words(texts.get("Expat", "")) not in words(licence):
    problems.append("the Expat text differs from LICENSE")
for name in ["BSD-3-clause", "Unicode-DFS-2016"]:
    if not texts.get(name):
        problems.append(f"no text of {name}")
header = copyright.header.comment or ""
for named in ["CLI11", "zlib", "Unifont"]:
    if named not in header:
        problems.append(f"the header does not name {named}")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
  fail "the copyright file: $(cat "$work/copyright.log")"

# The installed command.
[ "$("$usr/bin/sorubex" --version)" = "sorubex $version" ] || fail "sorubex --version"
samples=$usr/share/doc/sorubex/samples
run_modes() {  # SORUBEX SAMPLES OUT: every mode on the samples, outputs into OUT
  local sorubex=$1 samples=$2 out=$3
  mkdir -p "$out"
  "$sorubex" di "$samples/DI0001.TXT" --sort -C "$out" &&
    "$sorubex" dicsv "$out/ZORVA_DIC.csv" -C "$out" &&
    "$sorubex" price "$samples/y.csv" -C "$out" &&
    cp "$samples/MY_DICs.csv" "$out/" &&
    "$sorubex" mydic -C "$out"
}
run_modes "$usr/bin/sorubex" "$samples" "$work/installed" >"$work/installed.log" 2>&1 ||
  fail "the installed sorubex on the samples: $(cat "$work/installed.log")"
run_modes build/sorubex samples "$work/built" >"$work/built.log" 2>&1 ||
  fail "build/sorubex on the samples: $(cat "$work/built.log")"
for output in ZORVA_DIC.htm ZORVA_DIC.csv ZORVA_DICs.csv ZORVA_DICs.htm ZORVA_DIC2.htm YAKKA.csv \
  YAKKAs.csv YAKKAs.htm MY_DICs.htm; do
  [ -s "$work/installed/$output" ] || fail "the installed sorubex did not write $output"
done
diff -r "$work/built" "$work/installed" >&2 || fail "installed and build tree outputs differ"
mode4=$work/installed/MY_DICs.htm
if LC_ALL=C grep -qv $'\r$' "$mode4"; then fail "MY_DICs.htm has a line without CR LF"; fi
iconv -f CP932 -t UTF-8 "$mode4" | tr -d '\r' | diff tests/data/samples/MY_DICs.expected.htm - >&2 ||
  fail "mode 4 on the installed samples differs from tests/data/samples/MY_DICs.expected.htm"

# The installed window starts (offscreen) and keeps running until stopped.
(cd "$work" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 3 "$usr/bin/sorubex-gui") \
  >"$work/gui.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 124 ] || fail "sorubex-gui ended with status $status: $(cat "$work/gui.log")"

# The desktop entry: valid, its icon is the one installed, and it starts sorubex-gui with the
# folder SORUBEX in the user's home (a stand-in sorubex-gui on PATH records its arguments).
desktop=$usr/share/applications/sorubex.desktop
desktop-file-validate "$desktop" >&2 || fail "desktop-file-validate $desktop"
grep -qx 'Icon=sorubex' "$desktop" || fail "the desktop entry's Icon is not sorubex"
grep -q '^Name\[ja\]=' "$desktop" && grep -q '^Comment\[ja\]=' "$desktop" ||
  fail "the desktop entry lacks the Japanese Name or Comment"
mkdir -p "$work/stand-in" "$work/home of user"
cat >"$work/stand-in/sorubex-gui" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" >"$work/gui-args"
STANDIN
chmod +x "$work/stand-in/sorubex-gui"
HOME="$work/home of user" PATH="$work/stand-in:$PATH" timeout 20 gio launch "$desktop" ||
  fail "gio launch $desktop"
for _ in $(seq 50); do [ -s "$work/gui-args" ] && break; sleep 0.1; done
[ "$(cat "$work/gui-args" 2>/dev/null)" = "-C
$work/home of user/SORUBEX" ] || fail "the desktop entry starts: $(cat "$work/gui-args" 2>/dev/null)"

# The manual pages render without warnings; sorubex's names every option the help lists.
man_page=$usr/share/man/man1/sorubex.1.gz
gui_page=$usr/share/man/man1/sorubex-gui.1.gz
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$gui_page" >"$work/gui-man.txt" 2>"$work/gui-man.err" ||
  fail "man -l $gui_page"
[ -s "$work/gui-man.err" ] && fail "man -l $gui_page warns: $(cat "$work/gui-man.err")"
grep -q '^SORUBEX-GUI(1)' "$work/gui-man.txt" && grep -qE '^ {7}-C, --directory DIR' "$work/gui-man.txt" ||
  fail "man -l $gui_page: no SORUBEX-GUI(1) heading or no -C, --directory"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" >"$work/man.txt" 2>"$work/man.err" ||
  fail "man -l $man_page"
[ -s "$work/man.err" ] && fail "man -l $man_page warns: $(cat "$work/man.err")"
grep -q '^SORUBEX(1)' "$work/man.txt" || fail "man -l $man_page: no SORUBEX(1) heading"
LC_ALL=C MANWIDTH=200 man -l "$man_page" 2>/dev/null >"$work/man-ascii.txt"
# Each option a line of its own in OPTIONS, as "       --count" or "       -C, --directory DIR".
sed -n '/^OPTIONS/,/^[A-Z]/p' "$work/man-ascii.txt" | grep -E '^ {7}-' >"$work/man-options.txt"
for command in "" di dicsv price mydic; do
  # shellcheck disable=SC2086  # no subcommand for the top-level help
  for option in $("$usr/bin/sorubex" $command --help | grep -oE '(^|[ ,])--?[a-zA-Z][a-z-]*' |
    sed 's/^[ ,]*//' | sort -u); do
    grep -qE "^ {7}(-[a-zA-Z], )?$option( |,|$)" "$work/man-options.txt" ||
      fail "the manual page's OPTIONS lack $option (sorubex $command --help)"
  done
done
for command in di dicsv price mydic; do
  sed -n '/^COMMANDS/,/^[A-Z]/p' "$work/man-ascii.txt" | grep -qE "^ {7}$command( |$)" ||
    fail "the manual page's COMMANDS lack $command"
done

if [ "$failures" -ne 0 ]; then
  echo "test-package: $failures checks failed" >&2
  exit 1
fi
echo "test-package: $deb and $tarball pass"
