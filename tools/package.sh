#!/bin/sh
# Builds the Debian package build/norvane_VERSION_ARCH.deb with CPack, from
# the build in build/ (configured and built first when needed).
set -e
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${NORVANE_JOBS:-8}"
cd build
cpack -G DEB
