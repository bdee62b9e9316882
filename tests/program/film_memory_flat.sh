#!/bin/sh
# A film's memory does not grow with its length: frames are encoded as they come and at most two
# wait. The peak resident size of a 3000-frame film stays within 16 MB of a 200-frame one's
# (measured here: 133 MB both, within 0.3 MB; a frame held per frame would add 230 KB each); and
# a film of the largest size each format takes stays within 1 GB.
#
#   film_memory_flat.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
peak() {
    /usr/bin/time -f '%M' -o "$dir/peak" "$volarium" --headless --seed 3 --flyers 20 \
        --frames "$1" --view-size 320x180 --video "$dir/f.mp4" >/dev/null || exit 1
    cat "$dir/peak"
}
short=$(peak 200)
long=$(peak 3000)
echo "peak resident kilobytes: 200 frames $short, 3000 frames $long"
[ $((long - short)) -lt 16384 ] || { echo "the film's memory grew with its length" >&2; exit 1; }

# Nor does it grow past 1 GB at the largest size each format takes: the encoders hold few frames
# ahead, and their threads share a frame (measured here: 0.65 GB as MP4, 0.49 GB as WebM).
for largest in "3840x2160 mp4" "2560x1440 webm"; do
    set -- $largest
    /usr/bin/time -f '%M' -o "$dir/peak" "$volarium" --headless --seed 3 --flyers 20 --frames 10 \
        --view-size "$1" --video "$dir/f.$2" >/dev/null || exit 1
    echo "peak resident kilobytes of a $1 $2 film: $(cat "$dir/peak")"
    [ "$(cat "$dir/peak")" -lt 1048576 ] || { echo "the $2 film took more than 1 GB" >&2; exit 1; }
done
