#!/usr/bin/env bash
# Builds Grapplex, installs it into the team directory team/ and starts the
# statistics manager DAROVOV there.
#
# INSTALL copies the distribution build/dist into team/: the first time with
# a fresh set of data files; whenever the build has changed a program file it
# replaces the programs and keeps the team's data as it is (it asks whether
# to install the manual as well). A team without a setup file gets a fresh
# one and keeps the rest. "--sample" first writes the sample team into an
# empty roster (INITIAL /S). Other arguments are handed to DAROVOV ("A" 43/50
# rows, "M" monochrome, "C" CONFIG.SYS). GXDATA.EXE, which INSTALL does not
# copy, is put beside the programs of team/.
set -euo pipefail
cd "$(dirname "$0")"
sample=no
if [ "${1:-}" = "--sample" ]; then
  sample=yes
  shift
fi
. scripts/packages.sh
gx_ensure_packages

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target dist -j "$(nproc)" >/dev/null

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
# GXDATA.EXE (exports, PDF, roster import) is not on INSTALL's list of files.
cmp -s build/dist/GXDATA.EXE team/GXDATA.EXE || cp -p build/dist/GXDATA.EXE team/GXDATA.EXE

cd team
[ "$sample" = no ] || ./INITIAL.EXE /S
exec ./DAROVOV.EXE "$@"
