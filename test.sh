#!/usr/bin/env bash
# Builds Grapplex and runs all its tests.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
gx_ensure_packages

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
