#!/usr/bin/env bash
# Builds Grapplex, prepares the team directory team/ and starts the statistics
# manager DAROVOV there.
#
# The first run writes a fresh set of data files into team/ with INITIAL; every
# later run brings the programs up to date and keeps the team's data as it is.
# Arguments are handed to DAROVOV ("A" 43/50 rows, "M" monochrome, "C" CONFIG.SYS).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
gx_ensure_packages

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target dist -j "$(nproc)" >/dev/null

dist=build/dist
team=team
mkdir -p "$team"

# Program files are always replaced; data files are never touched here.
for f in DAROVOV.EXE DAROVOV.OVR DAROVOV.SOS INITIAL.EXE README.BAT PRT.VDF PRT.MDF \
         DAROVOV.ICO ORDER.FRM BUG.FRM DAROVOV.DOC CATALOG.DOC; do
  if [ -e "$dist/$f" ]; then
    cp -p "$dist/$f" "$team/$f.new"
    mv -f "$team/$f.new" "$team/$f"
  fi
done

# A team directory without a setup file has no data yet.
if ! ls "$team" | grep -qix 'setup.gx1'; then
  (cd "$team" && ./INITIAL.EXE)
fi

cd "$team"
exec ./DAROVOV.EXE "$@"
