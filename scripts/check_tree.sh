#!/usr/bin/env bash
# Checks the repository's own files: every shell script parses, and no
# tracked file holds a line left by an unfinished merge. Ends non-zero,
# naming each file, when one fails.
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0
while IFS= read -r f; do
    [ -f "$f" ] || continue
    case "$f" in
        *.sh) ;;
        *) head -n 1 "$f" | grep -qE '^#!.*(/|env )(ba)?sh( |$)' || continue ;;
    esac
    if ! bash -n "$f"; then
        echo "!! $f does not parse"
        failed=1
    fi
done < <(git ls-files)
if git grep -nIE '^(<{7}|>{7})( |$)|^={7}$' -- . ; then
    echo "!! the lines above are conflict markers left by a merge"
    failed=1
fi
exit "$failed"
