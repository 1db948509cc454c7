#!/bin/bash
# tools/compare_screenshots.sh BEFORE... -- AFTER...
#
# Compares the screenshots the tests write (build/test-output/*.png) of runs before and
# after a change that must not change what the window shows:
#
#     make test && cp -r build/test-output /tmp/before-1    # as often as wanted
#     ... the change ...
#     make test && cp -r build/test-output /tmp/after-1
#     tools/compare_screenshots.sh /tmp/before-* -- /tmp/after-*
#
# A few pictures catch a control in the middle of its hover or press, and show one of two
# states from run to run: a picture counts as the same when every rendering of it after
# the change was also seen before (several runs on each side make that sure). A picture
# with a rendering never seen before is named with its differing pixel count (ImageMagick's
# compare, when installed). Exits 1 when a picture differs or is missing on one side.
set -u
before=() after=() side=before
for arg in "$@"; do
    if [ "$arg" = "--" ]; then side=after
    elif [ "$side" = before ]; then before+=("$arg")
    else after+=("$arg"); fi
done
if [ ${#before[@]} -eq 0 ] || [ ${#after[@]} -eq 0 ]; then
    echo "usage: compare_screenshots.sh BEFORE... -- AFTER..." >&2; exit 2
fi

same=0 varying=0 differ=0 missing=0
names=$( (for d in "${before[@]}" "${after[@]}"; do ls "$d"; done) | grep '\.png$' | sort -u)
for name in $names; do
    seen=() ok=1 absent=0
    for d in "${before[@]}"; do
        [ -f "$d/$name" ] && seen+=("$(md5sum < "$d/$name" | cut -c1-32)") || absent=1
    done
    for d in "${after[@]}"; do
        [ -f "$d/$name" ] || { absent=1; continue; }
        sum=$(md5sum < "$d/$name" | cut -c1-32)
        [[ " ${seen[*]} " == *" $sum "* ]] || { ok=0; changed="$d/$name"; }
    done
    if [ $absent -eq 1 ]; then
        echo "missing on one side: $name"; missing=$((missing + 1))
    elif [ $ok -eq 0 ]; then
        pixels=bytes
        command -v compare > /dev/null && pixels="$(compare -metric AE "${before[0]}/$name" "$changed" null: 2>&1) pixels"
        echo "differs: $name ($pixels)"; differ=$((differ + 1))
    elif [ "$(printf '%s\n' "${seen[@]}" | sort -u | wc -l)" -gt 1 ]; then
        varying=$((varying + 1))
    else
        same=$((same + 1))
    fi
done
echo "$same the same, $varying the same but varying from run to run, $differ different, $missing missing"
[ "$differ" -eq 0 ] && [ "$missing" -eq 0 ]
