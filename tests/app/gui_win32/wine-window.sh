#!/bin/sh
# wine-window.sh PROGRAM.exe [ARGUMENTS]: runs a Windows program that opens windows under Wine,
# on $DISPLAY when there is one and on an Xvfb of its own otherwise. Its Wine prefix
# ($SORUBEX_WINEPREFIX, made when missing) shows the windows in a virtual desktop, has Japanese
# fonts standing in for the Japanese system's MS UI Gothic and ＭＳ Ｐゴシック and for Wine's own
# caption and menu font, the Japanese system's date and time forms, and the dpi $SORUBEX_DPI (96
# unless told).
set -eu

prefix=${SORUBEX_WINEPREFIX:?set SORUBEX_WINEPREFIX to the Wine prefix to use}
dpi=${SORUBEX_DPI:-96}
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' LANG=C.UTF-8

settings="$prefix/.sorubex-window-2-$dpi"  # the number changes with the settings below
if [ ! -f "$settings" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    if [ ! -f "$settings" ]; then
      [ -f "$prefix/system.reg" ] || DISPLAY= "$wine" wineboot --init >/dev/null 2>&1
      # Wine's Marlett (fonts-wine) draws the caption buttons; Debian's Wine does not find it by
      # itself.
      [ -e /usr/share/wine/fonts/marlett.ttf ] &&
        cp -n /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
      reg="$prefix/sorubex-window.reg"
      printf '%s\r\n' \
        'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        '"MS UI Gothic"="Noto Sans CJK JP"' \
        '"ＭＳ Ｐゴシック"="Noto Sans CJK JP"' \
        '"MS PGothic"="Noto Sans CJK JP"' \
        '"Tahoma"="Noto Sans CJK JP"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Explorer]' \
        '"Desktop"="Default"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' \
        '"Default"="1280x1024"' '' \
        '[HKEY_CURRENT_USER\Control Panel\International]' \
        '"sShortDate"="yyyy/MM/dd"' \
        '"sTimeFormat"="H:mm:ss"' '' \
        '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
        "\"LogPixels\"=dword:$(printf '%08x' "$dpi")" '' \
        '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]' \
        "\"LogPixels\"=dword:$(printf '%08x' "$dpi")" '' |
        iconv -f UTF-8 -t UTF-16 >"$reg"
      DISPLAY= "$wine" regedit /S "$reg" >/dev/null 2>&1
      "$wineserver" -w
      rm -f "$prefix"/.sorubex-window-*
      touch "$settings"
    fi
  ) 9>"$prefix.lock"
fi

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi
status=0
"$wine" "$@" || status=$?
"$wineserver" -k 2>/dev/null || true  # the virtual desktop goes with its display
exit $status
