#!/usr/bin/env bash
# Checks that the shipped programs carry none of the tests' doubles (src/testing/): their symbol
# tables, read with nm, name no double. A program whose table lacks the conversions' own names is
# refused too, since then the check could not see a double either. Run by ctest.
#   scripts/check-no-doubles.sh NM PROGRAM...
set -euo pipefail
nm=$1
shift
doubles='MemoryFileSystem|RecordingFrame|FixedClock|MemoryByteSource|RegistryString'
broken=0
for program in "$@"; do
  symbols=$("$nm" -C "$program")
  if ! grep -q 'ConvertMyDic' <<<"$symbols"; then
    echo "$program: nm lists no ConvertMyDic: its symbols cannot be checked"
    broken=1
    continue
  fi
  if found=$(grep -E "$doubles" <<<"$symbols"); then
    echo "$program carries test doubles:"
    head -n 5 <<<"$found"
    broken=1
  fi
done
exit "$broken"
