#!/bin/sh
# Two runs with predators and gusts from the same seed and options write the same files, byte for
# byte: statistics, events, trajectories, summary row, saved flock and chart.
#
#   same_hunt_twice.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
for n in 1 2; do
    mkdir "$dir/$n"
    (cd "$dir/$n" && "$volarium" --headless --seed 7 --flyers 120 --frames 1200 --predators 2 \
        --predator-target isolated --predator-pursuit proportional --prey-reaction zig-zag \
        --gust 5,3,150,90 --gust 12,4,200,-30,10,0,50,0,600 --stats s.csv --events e.csv \
        --trajectories t.csv.gz --trajectory-every 60 --summary sum.csv --save flock.ini \
        --chart c.svg >out 2>&1) || { cat "$dir/$n/out" >&2; exit 1; }
    rm "$dir/$n/out"
done
grep -q ',attack-start,' "$dir/1/e.csv" || { echo "no attack in the run" >&2; exit 1; }
grep -q ',gust-start,,,2,' "$dir/1/e.csv" || { echo "no second gust in the run" >&2; exit 1; }
diff -r "$dir/1" "$dir/2" >&2 || { echo "the two runs differ" >&2; exit 1; }
echo "the same hunt twice"
