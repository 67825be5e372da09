#!/usr/bin/env bash
# Installs what is missing, builds the sorubex command and runs every mode on the bundled
# samples, then makes the viewers' books of the dictionaries, writing all outputs into out/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target sorubex -j "$(nproc)"

sorubex=build/sorubex
rm -rf out && mkdir -p out

echo "== mode 1: samples/DI0001.TXT -> ZORVA_DIC.htm, ZORVA_DIC.csv, ZORVA_DICs.csv, ZORVA_DICs.htm"
"$sorubex" di samples/DI0001.TXT --sort -C out
echo "== mode 2: out/ZORVA_DIC.csv -> ZORVA_DIC2.htm"
"$sorubex" dicsv out/ZORVA_DIC.csv -C out
echo "== mode 3: samples/y.csv -> YAKKA.csv, YAKKAs.csv, YAKKAs.htm"
"$sorubex" price samples/y.csv -C out
echo "== mode 4: MY_DICs.csv -> MY_DICs.htm"
cp samples/MY_DICs.csv out/
"$sorubex" mydic -C out
echo "== books for the viewers: the dictionaries above -> EPWING/, StarDict/NAME/"
"$sorubex" book out/ZORVA_DICs.htm out/ZORVA_DIC2.htm out/YAKKAs.htm out/MY_DICs.htm -C out

echo "== outputs in out/:"
ls -l out
