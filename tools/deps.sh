#!/bin/sh
# Installs the Debian packages the project needs, when any is missing.
# Used by run.sh and test.sh; apt-get as root, else through sudo.
#   tools/deps.sh        what the native build and its tests need
#   tools/deps.sh web    what the web build and its browser tests need
set -e
# Building and the window; the tests; the sanitizer and fuzzer builds; the
# window tests on a virtual display; pictures from another encoder for the
# picture readers' tests; the show's PDF export, and reading its PDFs back;
# python3 and procps for the window tests and tools/window-cost.sh (a window's
# close as a window manager sends it, the programs a program started);
# norvane-import's readers, scaling, colour reduction, fonts and Markdown, and
# the fonts the shipped bitmap fonts are made from; img2pdf for
# tools/export-bench.sh; the man pages, the Debian package and the tools its
# test checks it with.
PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev libcairo2-dev
  libturbojpeg0-dev libgif-dev libpixman-1-dev libimagequant-dev libfreetype-dev libcmark-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool python3 procps
  imagemagick poppler-utils img2pdf
  scdoc dpkg-dev file fakeroot lintian man-db desktop-file-utils appstream
  shared-mime-info xdg-utils libfile-mimeinfo-perl"
# The web build (emscripten) and the browser tests (headless Chromium driven
# by node; ImageMagick reads the native screenshots back).
if [ "${1:-}" = web ]; then
  PACKAGES="emscripten chromium nodejs python3 imagemagick"
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing missing packages:$missing"
if [ "$(id -u)" = 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "error: these Debian packages are missing:$missing" >&2
  echo "error: installing them needs root or sudo, and neither is available here" >&2
  exit 1
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing </dev/null
