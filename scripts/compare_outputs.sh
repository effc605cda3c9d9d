#!/usr/bin/env bash
# Compares what two builds of GXDATA write, byte for byte, on the sample team
# and on a full team (scripts/full_team.py):
#   scripts/compare_outputs.sh OLD_DIST NEW_DIST [WORK]
# OLD_DIST and NEW_DIST are distribution directories (build/dist) holding
# GXDATA.EXE and INITIAL.EXE. Every export (CSV, JSON, XLSX unpacked, HTML),
# the career report of a few wrestlers and a seeding of the teams' exports go
# into WORK/old and WORK/new (a scratch directory by default); the differences
# are printed as a unified diff. A workbook's and a PDF's creation times are
# left out. Ends non-zero when the outputs differ.
set -euo pipefail
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
work=${3:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work/teams" "$work/old" "$work/new"
mkdir -p "$work/teams/sample"
(cd "$work/teams/sample" && "$new/INITIAL.EXE" /S /Q >/dev/null)
python3 "$here/full_team.py" "$work/teams/full" "$new/INITIAL.EXE"

# A PDF's or a workbook's creation time says when it was written.
strip_times() {
    sed -E -i 's#/CreationDate \([^)]*\)##; s#<dcterms:(created|modified)[^<]*</dcterms:(created|modified)>##g' "$@"
}

outputs() {
    local dist=$1 out=$2 team
    for team in sample full; do
        local t="$out/$team" data="$out/$team.team"
        mkdir -p "$t"
        cp -r "$work/teams/$team" "$data"
        (
            cd "$data"
            "$dist/GXDATA.EXE" EXPORT CSV "$t/csv" >"$t/csv.out" 2>&1 || echo "exit $?" >>"$t/csv.out"
            "$dist/GXDATA.EXE" EXPORT JSON "$t/team.json" >"$t/json.out" 2>&1 || echo "exit $?" >>"$t/json.out"
            "$dist/GXDATA.EXE" EXPORT HTML "$t/html" >"$t/html.out" 2>&1 || echo "exit $?" >>"$t/html.out"
            "$dist/GXDATA.EXE" EXPORT XLSX "$t/team.xlsx" >"$t/xlsx.out" 2>&1 || echo "exit $?" >>"$t/xlsx.out"
            local id
            for id in $(python3 -c 'import sys; d=open("ID.GX1","rb").read(); print(" ".join(d[i+1:i+1+d[i]].decode("cp437") for i in range(0, min(len(d), 32*40), 32*9)))'); do
                "$dist/GXDATA.EXE" CAREER "$id" "$t/career-$id.pdf" >"$t/career-$id.out" 2>&1 ||
                    echo "exit $?" >>"$t/career-$id.out"
            done
        )
        rm -rf "$data"
        if [ -f "$t/team.xlsx" ]; then
            mkdir -p "$t/xlsx"
            (cd "$t/xlsx" && python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall()' "$t/team.xlsx")
            rm "$t/team.xlsx"
            strip_times "$t"/xlsx/docProps/core.xml
        fi
        for pdf in "$t"/career-*.pdf; do [ -f "$pdf" ] && strip_times "$pdf"; done
    done
    local w
    for w in 120 132 152; do
        (cd "$out" && "$dist/GXDATA.EXE" SEED "$w" full/team.json \
            --pairs "seed-$w-pairs.csv" --out "seed-$w.csv" >"seed-$w.out" 2>&1 || echo "exit $?" >>"seed-$w.out")
    done
    # The messages name the files written: the same names under OUT.
    find "$out" -name '*.out' -exec sed -i "s#$out#OUT#g" {} +
}

outputs "$old" "$work/old"
outputs "$new" "$work/new"
echo "== outputs in $work/old and $work/new"
if diff -ru --text "$work/old" "$work/new"; then
    echo "== the same, byte for byte"
else
    exit 1
fi
