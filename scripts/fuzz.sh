#!/usr/bin/env bash
# Fuzzes every fuzz target for a given time:  scripts/fuzz.sh [SECONDS [JOBS]]
# SECONDS per target (default 60), JOBS targets at once (default 1). The
# targets are built with clang in build-fuzz/; each keeps its corpus in
# build-fuzz/corpus/TARGET/ (so a later run goes on from there) and leaves
# the input of a crash in build-fuzz/crashes/. Every run also reads the
# target's seed corpus of real files in fuzz/corpus/TARGET/ (written by
# scripts/fuzz_corpus.py), never writing to it. Ends non-zero when a target
# found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-1}
root=$PWD/build-fuzz

cmake -S . -B "$root" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$root" -j "$(nproc)" --target fuzz_targets
targets=$(for f in fuzz/*.cpp; do basename "$f" .cpp; done | grep -v '^fuzz_support$')
mkdir -p "$root/crashes"
for t in $targets; do mkdir -p "$root/corpus/$t"; done

fuzz_one() {
    local t=$1
    echo "== $t: ${seconds}s"
    local seeds=()
    [ -d "fuzz/corpus/$t" ] && seeds=("$PWD/fuzz/corpus/$t")
    if "$root/fuzz/$t" -max_total_time="$seconds" -max_len=20000 -rss_limit_mb=2048 \
           -artifact_prefix="$root/crashes/$t-" "$root/corpus/$t" "${seeds[@]}" >"$root/$t.log" 2>&1; then
        tail -n 1 "$root/$t.log"
    else
        echo "!! $t found a fault: see $root/$t.log and $root/crashes/"
        return 1
    fi
}
export -f fuzz_one
export root seconds
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'
