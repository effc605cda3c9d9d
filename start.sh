#!/usr/bin/env bash
# Builds Grapplex, installs it into the team directory team/ and starts the
# statistics manager DAROVOV there.
#
# INSTALL copies the distribution build/dist into team/: the first time with
# a fresh set of data files; whenever the build has changed a program file it
# replaces the programs and keeps the team's data as it is (it asks whether
# to install the manual as well). A team without a setup file gets a fresh
# one and keeps the rest. "--sample" first writes the sample team into an
# empty roster (INITIAL /S); when the roster already holds wrestlers INITIAL
# says so and DAROVOV starts with the team as it is, after Enter. Other arguments are
# handed to DAROVOV ("A" 43/50 rows, "M" monochrome, "C" CONFIG.SYS).
# GXDATA.EXE and GXPDF.OVR, which INSTALL does not copy, are put beside the
# programs of team/.
#
# The build's output is shown only when it fails. Without the packages of the
# tests (test.sh) the tests and benchmarks are left out of the build.
set -euo pipefail
cd "$(dirname "$0")"
sample=no
if [ "${1:-}" = "--sample" ]; then
  sample=yes
  shift
fi
. scripts/packages.sh
gx_ensure_packages $gx_build_packages
tests=OFF
[ -n "$(gx_missing_packages $gx_test_packages)" ] || tests=ON

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Warnings are not errors here, whatever an earlier configuration said.
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGX_TESTS=$tests -DGX_WERROR=OFF &&
       cmake --build build --target dist -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log"
  echo "start.sh: the build of Grapplex failed (its output is above)."
  exit 1
fi
rm -f "$log"
trap - EXIT

# INSTALL runs when the team has no setup file yet or a program file differs.
mkdir -p team
stale=no
ls team | grep -qix 'setup.gx1' || stale=yes
for f in DAROVOV.EXE DAROVOV.OVR DAROVOV.SOS INITIAL.EXE PRT.VDF PRT.MDF README.BAT \
         DAROVOV.ICO ORDER.FRM BUG.FRM; do
  cmp -s "build/dist/$f" "team/$f" || stale=yes
done
if [ "$stale" = yes ]; then
  (cd build/dist && ./INSTALL.EXE ../../team)
fi
# GXDATA.EXE (exports, PDF, roster import) and GXPDF.OVR (DAROVOV's printing
# to pdf:) are not on INSTALL's list of files.
for f in GXDATA.EXE GXPDF.OVR; do
  cmp -s "build/dist/$f" "team/$f" || cp -p "build/dist/$f" "team/$f"
done

cd team
if [ "$sample" = yes ] && ! ./INITIAL.EXE /S; then
  echo "start.sh: Grapplex starts with the team as it is."
  # DAROVOV's screen would cover the note at once.
  if [ -t 0 ]; then read -r -p "Press Enter to start Grapplex. " _ || true; fi
fi
exec ./DAROVOV.EXE "$@"
