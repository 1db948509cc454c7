#!/bin/bash
# tools/compare_screenshots.sh BEFORE AFTER [BEFORE_AGAIN]
#
# Compares the screenshots the tests write (build/test-output/*.png) of two runs, e.g.
# before and after a change that must not change what the window shows:
#
#     make test && cp -r build/test-output /tmp/shots-before
#     ... the change ...
#     make test && tools/compare_screenshots.sh /tmp/shots-before build/test-output
#
# A few pictures catch a control in the middle of its hover or press, which depends on
# where the pointer was a moment before: with a second run of the before state
# (BEFORE_AGAIN), the pictures that differ between the two before-runs are named
# unsteady and left out. Files with the same bytes are the same; for the others
# ImageMagick's compare (when installed) counts the pixels that differ. Exits 1 when a
# picture differs or is missing.
set -u
before=${1:?usage: compare_screenshots.sh BEFORE AFTER [BEFORE_AGAIN]}
after=${2:?usage: compare_screenshots.sh BEFORE AFTER [BEFORE_AGAIN]}
again=${3:-}

# Prints the number of differing pixels of two pictures (0: the same).
differing_pixels() {
    if cmp -s "$1" "$2"; then
        echo 0
    elif command -v compare > /dev/null; then
        compare -metric AE "$1" "$2" null: 2>&1
    else
        echo "some"
    fi
}

same=0 differ=0 missing=0 unsteady=0
for a in "$before"/*.png; do
    name=$(basename "$a")
    b="$after/$name"
    if [ ! -f "$b" ]; then
        echo "missing after: $name"; missing=$((missing + 1)); continue
    fi
    if [ -n "$again" ] && [ -f "$again/$name" ] && [ "$(differing_pixels "$a" "$again/$name")" != "0" ]; then
        unsteady=$((unsteady + 1)); continue
    fi
    pixels=$(differing_pixels "$a" "$b")
    if [ "$pixels" = "0" ]; then
        same=$((same + 1))
    else
        echo "differs: $name ($pixels pixels)"; differ=$((differ + 1))
    fi
done
for b in "$after"/*.png; do
    [ -f "$before/$(basename "$b")" ] || { echo "new after: $(basename "$b")"; missing=$((missing + 1)); }
done
echo "$same the same, $differ different, $missing missing or new, $unsteady unsteady (left out)"
[ "$differ" -eq 0 ] && [ "$missing" -eq 0 ]
