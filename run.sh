#!/bin/sh
# Builds everything and starts the designer in a window, in the workspace
# ./work (made the first time: the theme, the font and the sample
# presentation; files already there are kept).
set -e
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/bin/norvane work "$@"
