#!/bin/sh
# Builds everything and starts the designer in a window, in the workspace
# ./work (made from share/ the first time). Until the designer exists it
# starts the demo of the machine.
set -e
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
mkdir -p work
cp -R -n share/. work/
cd work
if [ -x ../build/bin/norvane-designer ]; then
  exec ../build/bin/norvane-designer "$@"
fi
exec ../build/bin/norvane-demo "$@"
