#!/usr/bin/env bash
# Builds Grapplex and runs all its tests: once as shipped (g++), once with
# clang under the address and undefined-behaviour sanitizers, where the fuzz
# targets of the file loaders also run for a few seconds each. A compiler
# warning fails the build. GX_JOBS sets the number of parallel jobs (all cores
# by default). First it checks that every shell script parses and that no
# tracked file holds a conflict marker.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
gx_ensure_packages $gx_build_packages $gx_test_packages

jobs=${GX_JOBS:-$(nproc)}
echo "== scripts parse, no conflict markers"
scripts/check_tree.sh
# The builds go to directories of their own: build/ is start.sh's, and a
# warning a newer compiler gives (an error here) must not break it.
echo "== build (g++)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGX_TESTS=ON -DGX_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300

echo "== build (clang, sanitizers, fuzz targets)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DGX_SANITIZE=ON -DGX_TESTS=ON -DGX_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 300
