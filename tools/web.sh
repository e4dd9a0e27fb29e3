#!/bin/sh
# The designer in a web browser.
#   tools/web.sh build          builds the page into build-web/site with Debian's emscripten
#   tools/web.sh serve [PORT]   serves build-web/site on 127.0.0.1 (default port 8640)
#   tools/web.sh test           builds, then runs the browser tests (headless Chromium)
# Nothing is downloaded while building: no emscripten ports, no CDN.
set -eu
cd "$(dirname "$0")/.."
site=build-web/site

# emscripten's tools look for their JavaScript packages (acorn) beside
# Debian's node; another node on the PATH needs to be told where they are.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

build() {
  for tool in emcmake emcc; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "web.sh: $tool is missing (Debian package emscripten; tools/deps.sh web installs it)" >&2
      exit 1
    fi
  done
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DNORVANE_WITH_SDL=OFF \
    -DNORVANE_WITH_PDF=OFF -DNORVANE_TESTS=OFF -DNORVANE_BENCH=OFF >/dev/null
  cmake --build build-web -j2 --target norvane-web
  echo "web.sh: the page is in $site"
}

case "${1:-}" in
  build)
    build
    ;;
  serve)
    port="${2:-8640}"
    if [ ! -f "$site/index.html" ]; then
      echo "web.sh: nothing built yet; run tools/web.sh build first" >&2
      exit 1
    fi
    echo "Serving the designer at http://127.0.0.1:$port/ (Ctrl+C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
  test)
    if [ ! -x build/bin/norvane-designer ] || [ ! -x build/bin/norvane-show ]; then
      echo "web.sh: the browser tests compare with the native programs in build/bin; build them first (./test.sh)" >&2
      exit 1
    fi
    build
    exec node tests/host/web/run.mjs
    ;;
  *)
    echo "usage: tools/web.sh build | serve [PORT] | test" >&2
    exit 2
    ;;
esac
