#!/bin/sh
# Checks an installed tree holds everything a desktop needs of Volarium:
#
#   check_installed_files.sh PREFIX APP_ID
set -u
prefix=$1 id=$2
missing=0
for file in \
    bin/volarium \
    share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/icons/hicolor/16x16/apps/$id.png \
    share/icons/hicolor/32x32/apps/$id.png \
    share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/64x64/apps/$id.png \
    share/icons/hicolor/128x128/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png \
    share/man/man1/volarium.1 \
    share/doc/volarium/copyright; do
    if [ ! -s "$prefix/$file" ]; then
        echo "missing: $prefix/$file"
        missing=1
    fi
done
[ -x "$prefix/bin/volarium" ] || { echo "not executable: $prefix/bin/volarium"; missing=1; }
# The picture module, in a library folder of the program's own.
[ -n "$(find "$prefix" -path '*/volarium/volarium_pictures.so' -type f)" ] ||
    { echo "missing: the picture module under $prefix"; missing=1; }
# Each PNG is the size its folder names.
for png in "$prefix"/share/icons/hicolor/*x*/apps/$id.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    if ! file "$png" | grep -q "PNG image data, ${size%x*} x ${size#*x},"; then
        echo "not a ${size} PNG: $png"
        missing=1
    fi
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || { echo "not an SVG"; missing=1; }
exit $missing
