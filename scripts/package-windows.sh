#!/usr/bin/env bash
# Builds the Windows preset and writes dist/sorubex-<version>-windows-x64.zip: the window
# sorubex-gui.exe, the command line sorubex.exe, the samples, a short how-to in Japanese that
# starts with the window (はじめにお読みください.txt, CP932 with CR LF) and LICENSE.txt: LICENSE
# and the notices of what the executables link in (packaging/third-party-notices.txt), UTF-8
# with a byte order mark, which Notepad reads, and CR LF. The names in the archive are stored as
# UTF-8 with the flag that says so, which Windows Explorer reads.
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
STAGE=$stage python3 - "$version" <<'PY'
import os, sys, zipfile
version = sys.argv[1]
top = f"sorubex-{version}-windows-x64"
stage = os.environ["STAGE"]
howto = f"""SORUBEX {version}（Windows 版）はじめにお読みください

SORUBEX は、医薬品の添付文書データ（DI テキスト）や薬価基準の医薬品マスターから
HTML形式辞書を作ります。インストールは要りません。

■ ウィンドウで使う（sorubex-gui.exe）

1. このフォルダーを、自分で書き込める場所（例: ドキュメントの下や C:\\SORUBEX）に置きます。
   出力はこのフォルダーに作られるため、Program Files の下には置かないでください。
2. sorubex-gui.exe をダブルクリックします。
3. 作る辞書を選びます。
   - DI テキスト（DI****.TXT）から ZORVA_DIC(s).htm と ZORVA_DIC(s).csv
   - ZORVA_DIC(s).csv から ZORVA_DIC2.htm
   - 医薬品マスター（y.csv）から YAKKAs.htm
   - MY_DICs.csv から MY_DICs.htm（このフォルダーの MY_DICs.csv を読みます）
4. 「参照...」で入力ファイルを選び（ファイル名を直接入力してもかまいません）、
   「実行」を押します。進み具合は下のバーに、開始と終了の時刻は一覧に出ます。
   「中断」で途中で止められます。
   ダウンロードした .zip ファイル（医薬品マスターの y_ALL20240521.zip など）は、展開せずに
   そのまま選べます。中にファイルがいくつもあるときは、DI テキストでは .txt のファイルを、
   ほかは .csv のファイルを読みます。
5. 出力（ZORVA_DIC.htm、YAKKAs.htm、MY_DICs.htm など）はこのフォルダーに作られ、
   同じ名前のファイルは確認なしに置き換えられます。入力ファイルは書き換えません。

キーボードでは Tab で次の項目へ、Enter で選んでいるボタンを押せます。

■ コマンドプロンプトや PowerShell で使う（sorubex.exe）

  cd C:\\SORUBEX
  .\\sorubex.exe price "C:\\ダウンロード\\医薬品マスター.csv" -C .
  .\\sorubex.exe price "C:\\ダウンロード\\y_ALL20240521.zip" -C .   （ダウンロードした .zip のまま）
  .\\sorubex.exe di DI2412.TXT -C .
  .\\sorubex.exe dicsv ZORVA_DICs.csv -C .
  .\\sorubex.exe mydic -C .      （このフォルダーの MY_DICs.csv から MY_DICs.htm）
  .\\sorubex.exe --help          （使い方の一覧）

- 日本語のファイル名やフォルダー名もそのまま指定できます。空白を含む名前は "" で囲みます。
- 出力（ZORVA_DIC.htm、YAKKAs.htm など）は -C で指定したフォルダーに作られ、
  同じ名前のファイルは確認なしに置き換えられます。入力ファイルは書き換えません。
- ダウンロードした .zip ファイルも、展開せずにそのまま指定できます。中にファイルが
  いくつもあるときは、di は .txt のファイルを、dicsv と price は .csv のファイルを読みます。
- Ctrl+C で実行を中断できます（ウィンドウの「中断」と同じです）。
- メッセージはファイルにリダイレクトすると Shift_JIS（CP932）で書かれます。
- Excel で開いたままのファイルは読めません。Excel で閉じてから実行してください。

samples フォルダーに各モードの入力の例があります。
SORUBEX のライセンス（MIT）と、SORUBEX が含むほかのソフトウェアのライセンスは LICENSE.txt にあります。
"""
data = howto.replace("\n", "\r\n").encode("cp932")
with open("LICENSE", encoding="utf-8") as f, \
     open("packaging/third-party-notices.txt", encoding="utf-8") as g:
    licence = f.read() + "\n\n" + g.read()
licence_data = licence.replace("\n", "\r\n").encode("utf-8-sig")
out = f"dist/{top}.zip"
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    # Python sets the UTF-8 name flag (bit 11) for every name that is not plain ASCII.
    z.write(f"{stage}/sorubex-gui.exe", f"{top}/sorubex-gui.exe")
    z.write(f"{stage}/sorubex.exe", f"{top}/sorubex.exe")
    for name in sorted(os.listdir("samples")):
        z.write(os.path.join("samples", name), f"{top}/samples/{name}")
    z.writestr(f"{top}/はじめにお読みください.txt", data)
    z.writestr(f"{top}/LICENSE.txt", licence_data)
print(out)
PY
