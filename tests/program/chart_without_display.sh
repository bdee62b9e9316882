#!/bin/sh
# --chart draws its picture with no display at all, as PNG or SVG by the file's name.
#
#   chart_without_display.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
for picture in flock.png flock.svg; do
    "$volarium" --headless --seed 4 --frames 240 --chart "$dir/$picture" >"$dir/out" 2>&1 ||
        { cat "$dir/out" >&2; exit 1; }
    grep -q '^frames 240' "$dir/out" || { cat "$dir/out" >&2; exit 1; }
    [ "$(wc -l <"$dir/out")" -eq 1 ] || { echo "Qt spoke:" >&2; cat "$dir/out" >&2; exit 1; }
done
file "$dir/flock.png" | grep -q 'PNG image data, 1000 x 600' || { file "$dir/flock.png"; exit 1; }
grep -q 'viewBox="0 0 1000 600"' "$dir/flock.svg" || { head -c 400 "$dir/flock.svg"; exit 1; }
echo "PNG and SVG drawn without a display"
