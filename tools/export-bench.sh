#!/bin/sh
# The show's PNG export against the tools a user would pick instead, timed in
# the same run, three runs each:
#   - norvane-show --export of a 50-page deck (and of the sample) to PNG files;
#   - ImageMagick re-encoding the same PNG files (`magick`, else `convert`),
#     one call a file;
#   - img2pdf putting the same PNG files into one PDF, where it is installed,
#     against norvane-show --export deck.pdf.
# Prints milliseconds and bytes. From a fresh clone it builds norvane-show
# first.
#   tools/export-bench.sh [RUNS]          # default 3
# NORVANE_BIN=DIR measures the programs in DIR instead of build/bin;
# CONVERT=PROGRAM names the ImageMagick program to use.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
bin=${NORVANE_BIN:-$top/build/bin}
if [ ! -x "$bin/norvane-show" ]; then
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build" -j8 --target norvane-show >/dev/null
fi
convert=${CONVERT:-$(command -v magick || command -v convert || true)}
[ -n "$convert" ] || { echo "export-bench: needs ImageMagick (magick or convert)" >&2; exit 1; }
img2pdf=$(command -v img2pdf || true)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/fonts"
cp "$top/share/fonts/verdana.fon" "$work/fonts/"
cp "$top/share/samples/sample.prs" "$top/share/samples/sample.bmp" "$top/share/samples/sample.ico" "$work/"

# Fifty pages, each a backdrop of its own colour, two texts, boxes and a circle.
page=1
{
  printf 'usemouse\r\nfopen\r\n"fonts\\verdana.fon",10\r\n'
  while [ "$page" -le 50 ]; do
    c=$((page % 16))
    printf 'page\r\n%d\r\nscreen\r\n%d\r\n' "$page" "$c"
    printf 'text\r\n40,30,"Page %d of the deck",%d,10\r\n' "$page" $(((c + 8) % 16))
    printf 'text\r\n40,400,"A second line of text on page %d",%d,10\r\n' "$page" $(((c + 5) % 16))
    printf 'fillbox\r\n%d,100,%d,300,%d\r\n' $((60 + page)) $((300 + page)) $(((c + 3) % 16))
    printf 'box\r\n40,80,600,340,%d\r\n' $(((c + 9) % 16))
    printf 'circle\r\n%d,220,%d,%d\r\n' $((420 + page)) $((40 + page)) $(((c + 12) % 16))
    printf 'pagesplit\r\n'
    page=$((page + 1))
  done
} >"$work/deck.prs"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
bytes() { du -cb "$@" | tail -1 | cut -f1; }

cd "$work"
for deck in deck sample; do
  echo "$deck.prs:"
  run=1
  while [ "$run" -le "$runs" ]; do
    rm -rf pages magick.out deck.pdf img2pdf.pdf
    t0=$(now_ms)
    "$bin/norvane-show" "$deck.prs" --export pages >/dev/null
    t1=$(now_ms)
    mkdir magick.out
    for f in pages/*.png; do "$convert" "$f" "magick.out/${f#pages/}"; done
    t2=$(now_ms)
    line="  run $run: export $((t1 - t0)) ms, $(bytes pages/*.png) bytes, $(find pages -name "*.png" | wc -l) pages;"
    line="$line ImageMagick $((t2 - t1)) ms, $(bytes magick.out/*.png) bytes"
    if [ -n "$img2pdf" ]; then
      t3=$(now_ms)
      "$bin/norvane-show" "$deck.prs" --export deck.pdf >/dev/null
      t4=$(now_ms)
      "$img2pdf" pages/*.png -o img2pdf.pdf
      t5=$(now_ms)
      line="$line; PDF export $((t4 - t3)) ms, $(bytes deck.pdf) bytes; img2pdf $((t5 - t4)) ms, $(bytes img2pdf.pdf) bytes"
    fi
    echo "$line"
    run=$((run + 1))
  done
done
