#!/bin/bash
# Draws the device-status animation "DeviceStatus.gif" (300 x 300, 12 frames): a
# keyboard outline with a USB cable and plug, and a dot on the plug that pulses
# while the program waits for a keyboard. Needs ImageMagick (convert).
#
#   tools/make_device_status_gif.sh [output]   (default resources/gif/DeviceStatus.gif)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/resources/gif/DeviceStatus.gif}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

line="#8a8a8a"
dim="#3a3a3a"
accent="#00eaff"

# The still part: keyboard body with keys, cable and plug.
keys=""
for i in $(seq 0 13); do
    x=$((58 + i * 13))
    keys="$keys rectangle $x,96 $((x + 11)),140"
done
black=""
for i in 0 1 3 4 5 7 8 10 11 12; do
    x=$((66 + i * 13))
    black="$black rectangle $x,96 $((x + 7)),122"
done

convert -size 300x300 xc:black \
    -fill none -stroke "$line" -strokewidth 3 -draw "roundrectangle 44,62 256,154 12,12" \
    -fill "#1c1c1c" -stroke "$dim" -strokewidth 1 -draw "$keys" \
    -fill "$dim" -stroke none -draw "$black" \
    -fill "$line" -stroke none -draw "circle 70,78 74,78" -draw "circle 88,78 92,78" \
    -fill none -stroke "$line" -strokewidth 3 -draw "path 'M 150,154 C 150,190 150,190 150,200'" \
    -fill "#202020" -stroke "$line" -strokewidth 3 -draw "roundrectangle 128,200 172,246 6,6" \
    -fill "$line" -stroke none -draw "rectangle 138,246 162,262" \
    -fill black -draw "rectangle 143,250 147,256" -draw "rectangle 153,250 157,256" \
    "$work/base.png"

# Twelve frames: the dot on the plug grows and fades in and out.
frames=()
for i in $(seq 0 11); do
    level=$(awk -v i="$i" 'BEGIN { printf "%.3f", 0.5 - 0.5 * cos(i * 3.14159265 / 6) }')
    radius=$(awk -v l="$level" 'BEGIN { printf "%.1f", 5 + 4 * l }')
    glow=$(awk -v l="$level" 'BEGIN { printf "%.1f", 10 + 14 * l }')
    opacity=$(awk -v l="$level" 'BEGIN { printf "%.2f", 0.15 + 0.35 * l }')
    convert "$work/base.png" \
        -fill "rgba(0,234,255,$opacity)" -stroke none -draw "circle 150,223 $(awk -v r="$glow" 'BEGIN { print 150 + r }'),223" \
        -fill "$accent" -draw "circle 150,223 $(awk -v r="$radius" 'BEGIN { print 150 + r }'),223" \
        "$work/frame$i.png"
    frames+=("$work/frame$i.png")
done

mkdir -p "$(dirname "$out")"
# Whole frames with one global colour table: the program draws every frame on its own.
convert -delay 8 -loop 0 "${frames[@]}" +map "$work/out.gif"
mv "$work/out.gif" "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
