#!/usr/bin/env bash
# Remakes resources/font/TonmesaSans.otf: the Simplified Chinese face of Noto Sans CJK
# Medium (Debian's fonts-noto-cjk-extra, SIL OFL 1.1), cut down to Latin-1, common
# punctuation, the whole GB2312 character set (its 6,763 Han characters, punctuation,
# full-width forms and the other symbols it holds, so that names users type in Chinese
# show) and every character that our translation files use, renamed "Tonmesa Sans".
# Run it again whenever a translation file gains characters outside these.
# Needs: TONMESA_TOOLS=1 bash scripts/install-deps.sh (fonttools, fonts-noto-cjk-extra).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
src=/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc
out="$here/resources/font/TonmesaSans.otf"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat "$here"/resources/translations/*.tnms > "$tmp/text.txt"
# Characters that code draws outside the translation files (keyboard labels, units).
printf '%s\n' '°±×÷·•…—–‘’“”←→↑↓▲▼►◄■□●○♪♯♭' >> "$tmp/text.txt"
# Every character of GB2312: each two-byte code (rows and columns A1..FE) that decodes.
/usr/bin/python3 - >> "$tmp/text.txt" <<'PY'
chars = []
for row in range(0xA1, 0xFF):
    for column in range(0xA1, 0xFF):
        try:
            chars.append(bytes([row, column]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
print("".join(chars))
PY

/usr/bin/python3 -m fontTools.subset "$src" --font-number=2 \
    --unicodes='U+0020-007E,U+00A0-00FF,U+2000-206F,U+3000-303F,U+FF00-FFEF' \
    --text-file="$tmp/text.txt" --layout-features='' --no-hinting --desubroutinize \
    --name-IDs='*' --output-file="$tmp/subset.otf"

/usr/bin/python3 - "$tmp/subset.otf" "$out" <<'PY'
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
names = {1: "Tonmesa Sans", 2: "Regular", 3: "Tonmesa Sans Regular (subset of Noto Sans CJK SC Medium)",
         4: "Tonmesa Sans", 6: "TonmesaSans-Regular", 16: "Tonmesa Sans", 17: "Regular"}
for rec in f["name"].names:
    if rec.nameID in names:
        rec.string = names[rec.nameID]
if "CFF " in f:
    cff = f["CFF "].cff
    cff.fontNames = ["TonmesaSans-Regular"]
    top = cff.topDictIndex[0]
    top.FullName = "Tonmesa Sans"
    top.FamilyName = "Tonmesa Sans"
f.save(sys.argv[2])
PY
ls -l "$out"
