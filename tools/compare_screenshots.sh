#!/bin/bash
# tools/compare_screenshots.sh BEFORE AFTER
#
# Compares the screenshots the tests write (build/test-output/*.png) of two runs, e.g.
# before and after a change that must not change what the window shows:
#
#     make test && cp -r build/test-output /tmp/shots-before
#     ... the change ...
#     make test && tools/compare_screenshots.sh /tmp/shots-before build/test-output
#
# Files with the same bytes are the same; for the others ImageMagick's compare (when
# installed) counts the pixels that differ. Exits 1 when a picture differs or is missing.
set -u
before=${1:?usage: compare_screenshots.sh BEFORE AFTER}
after=${2:?usage: compare_screenshots.sh BEFORE AFTER}
same=0 differ=0 missing=0
for a in "$before"/*.png; do
    name=$(basename "$a")
    b="$after/$name"
    if [ ! -f "$b" ]; then
        echo "missing after: $name"; missing=$((missing + 1)); continue
    fi
    if cmp -s "$a" "$b"; then
        same=$((same + 1)); continue
    fi
    if command -v compare > /dev/null; then
        pixels=$(compare -metric AE "$a" "$b" null: 2>&1)
        if [ "$pixels" = "0" ]; then
            same=$((same + 1)); continue
        fi
        echo "differs: $name ($pixels pixels)"
    else
        echo "differs: $name (bytes)"
    fi
    differ=$((differ + 1))
done
for b in "$after"/*.png; do
    [ -f "$before/$(basename "$b")" ] || { echo "new after: $(basename "$b")"; missing=$((missing + 1)); }
done
echo "$same the same, $differ different, $missing missing or new"
[ "$differ" -eq 0 ] && [ "$missing" -eq 0 ]
