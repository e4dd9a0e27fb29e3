#!/bin/sh
# Builds everything in build/ and runs every test; then, when the web tools
# can be installed, builds the page (build-web/) and runs the browser tests.
set -e
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The designer in a web browser: never needed by the native build or tests.
if tools/deps.sh web; then
  tools/web.sh test
else
  echo "test.sh: the web tools (emscripten, chromium, node) cannot be installed here;" \
    "the browser tests are skipped"
fi
