#!/usr/bin/env bash
# Builds the Windows preset and writes dist/sorubex-<version>-windows-x64.zip: the window
# sorubex-gui.exe, the command line sorubex.exe, the samples (samples/README.md as README.txt,
# UTF-8 with a byte order mark and CR LF), a how-to in Japanese for a first-time user
# (packaging/windows/はじめにお読みください.txt, written as CP932 with CR LF) and LICENSE.txt:
# LICENSE and the notices of what the executables link in (packaging/third-party-notices.txt),
# UTF-8 with a byte order mark, which Notepad reads, and CR LF. The names in the archive are
# stored as UTF-8 with the flag that says so, which Windows Explorer reads. No MY_DICs.csv sits
# beside the programs: unpacked over an older folder, the zip must not replace the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows -j "${JOBS:-6}" --target sorubex sorubex-gui
version=$(sed -n 's/^project(sorubex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p dist
# Without the debug information the preset's build carries (18 MB of it).
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for exe in sorubex-gui sorubex; do
  x86_64-w64-mingw32-strip -o "$stage/$exe.exe" "build-windows/$exe.exe"
done
STAGE=$stage HOWTO=packaging/windows/はじめにお読みください.txt python3 - "$version" <<'PY'
import os, sys, zipfile
version = sys.argv[1]
top = f"sorubex-{version}-windows-x64"
stage = os.environ["STAGE"]
HOWTO = os.environ["HOWTO"]
# Kept in UTF-8 with LF to be read and diffed; the zip gets what Notepad on a Japanese Windows
# opens as it is.
with open(HOWTO, encoding="utf-8") as f:
    howto = f.read().replace("@VERSION@", version)
data = howto.replace("\n", "\r\n").encode("cp932")
with open("LICENSE", encoding="utf-8") as f, \
     open("packaging/third-party-notices.txt", encoding="utf-8") as g:
    licence = f.read() + "\n\n" + g.read()
licence_data = licence.replace("\n", "\r\n").encode("utf-8-sig")
with open("samples/README.md", encoding="utf-8") as f:
    readme_data = f.read().replace("\n", "\r\n").encode("utf-8-sig")
out = f"dist/{top}.zip"
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    # Python sets the UTF-8 name flag (bit 11) for every name that is not plain ASCII.
    z.write(f"{stage}/sorubex-gui.exe", f"{top}/sorubex-gui.exe")
    z.write(f"{stage}/sorubex.exe", f"{top}/sorubex.exe")
    for name in sorted(os.listdir("samples")):
        if name == "README.md":
            continue
        z.write(os.path.join("samples", name), f"{top}/samples/{name}")
    # A .txt, which a double click opens in Notepad (Windows opens no .md).
    z.writestr(f"{top}/samples/README.txt", readme_data)
    z.writestr(f"{top}/はじめにお読みください.txt", data)
    z.writestr(f"{top}/LICENSE.txt", licence_data)
# The how-to lists what the folder holds; a file added, renamed or dropped (a MY_DICs.csv beside
# the programs would overwrite the user's own when a new zip is unpacked over the folder) has to
# be said there first.
with zipfile.ZipFile(out) as z:
    held = {name[len(top) + 1:].split("/")[0] for name in z.namelist()}
block = howto.split("このフォルダーの中身:\n", 1)[1].split("\n\n", 1)[0]
listed = {line.split()[0] for line in block.splitlines()}
if held != listed:
    os.remove(out)
    sys.exit(f"{HOWTO} lists {sorted(listed)}, the zip holds {sorted(held)}")
print(out)
PY
