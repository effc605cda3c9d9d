#!/usr/bin/env bash
# Fuzzes every fuzz target for a given time:  scripts/fuzz.sh [SECONDS [JOBS]]
# SECONDS per target (default 60), JOBS targets at once (default 1). The
# targets are built with clang in build-fuzz/; each keeps its corpus in
<<<<<<< HEAD
# build-fuzz/corpus/TARGET/ (so a later run goes on from there; the seed
# corpus of fuzz/corpus/TARGET/ is read too, never written) and leaves
# the input of a crash in build-fuzz/crashes/. Ends non-zero when a target
# found a fault.
=======
# build-fuzz/corpus/TARGET/ (so a later run goes on from there) and leaves
# the input of a crash in build-fuzz/crashes/. Every run also starts from the
# target's seed corpus of real files in fuzz/corpus/TARGET/ (written by
# scripts/fuzz_corpus.py). Ends non-zero when a target found a fault.
>>>>>>> c9b0aa7 (Tests of the file codecs and the snapshot, an import taken back whole on every failure; every fuzz target starts from a seed corpus of real team files, the codecs checked byte for byte inside the targets, and a fuzz target for the whole team read through the snapshot)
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
    local seeds=""
    [ -d "fuzz/corpus/$t" ] && seeds="fuzz/corpus/$t"
    if "$root/fuzz/$t" -max_total_time="$seconds" -max_len=20000 -rss_limit_mb=2048 \
<<<<<<< HEAD
           -artifact_prefix="$root/crashes/$t-" "$root/corpus/$t" $seeds >"$root/$t.log" 2>&1; then
=======
           -artifact_prefix="$root/crashes/$t-" "$root/corpus/$t" "$PWD/fuzz/corpus/$t" >"$root/$t.log" 2>&1; then
>>>>>>> c9b0aa7 (Tests of the file codecs and the snapshot, an import taken back whole on every failure; every fuzz target starts from a seed corpus of real team files, the codecs checked byte for byte inside the targets, and a fuzz target for the whole team read through the snapshot)
        tail -n 1 "$root/$t.log"
    else
        echo "!! $t found a fault: see $root/$t.log and $root/crashes/"
        return 1
    fi
}
export -f fuzz_one
export root seconds
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'
