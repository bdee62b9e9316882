#!/bin/sh
# --video and --screenshot draw with no display at all, and fail as every output does: one line,
# exit 1, nothing left behind, the rest of the program untouched.
#
#   films_without_display.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "$1" >&2; [ -f "$2" ] && cat "$2" >&2; exit 1; }
run="$volarium --headless --seed 3 --flyers 30 --frames 60 --view-size 320x180"

# Both films and the still, and nothing else: the run's one closing line on standard output.
for film in f.mp4 f.webm; do
    $run --video "$dir/$film" --video-every 2 --screenshot "$dir/s.png" --camera follow:2 \
        >"$dir/out" 2>"$dir/err" || fail "the $film run failed" "$dir/err"
    [ ! -s "$dir/err" ] || fail "the libraries spoke" "$dir/err"
    grep -q '^frames 60,' "$dir/out" || fail "no closing line" "$dir/out"
done
file "$dir/f.mp4" | grep -q 'ISO Media' || fail "not an MP4: $(file "$dir/f.mp4")"
file "$dir/f.webm" | grep -q 'WebM' || fail "not a WebM: $(file "$dir/f.webm")"
file "$dir/s.png" | grep -q 'PNG image data, 320 x 180' || fail "not the still: $(file "$dir/s.png")"
[ "$(ls "$dir" | sort | tr '\n' ' ')" = "err f.mp4 f.webm out s.png " ] ||
    fail "files left beside them: $(ls "$dir")"

# A folder that cannot be written: refused before the first frame, the statistics not written.
mkdir "$dir/locked" && chmod a-w "$dir/locked"
if [ "$(id -u)" -ne 0 ]; then  # root writes anywhere
    for output in "--video $dir/locked/f.mp4" "--screenshot $dir/locked/s.png"; do
        $run $output --stats "$dir/stats.csv" >"$dir/out" 2>"$dir/err" && fail "$output ran"
        [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "not one line" "$dir/err"
        grep -q "^volarium: $dir/locked/.*: cannot" "$dir/err" || fail "no reason" "$dir/err"
    done
fi
for output in "--video $dir/none/f.mp4" "--screenshot $dir/none/s.png"; do
    $run $output --stats "$dir/stats.csv" >"$dir/out" 2>"$dir/err"
    [ $? -eq 1 ] || fail "$output: not exit 1" "$dir/err"
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "not one line" "$dir/err"
    grep -q "^volarium: $dir/none/.*: cannot .*: No such file or directory" "$dir/err" ||
        fail "no reason" "$dir/err"
    [ ! -e "$dir/stats.csv" ] || fail "$output: the statistics were written"
done

# No OpenGL driver behind EGL (the dispatch library finds no vendor): the picture options fail
# in one line; a run without them flies as ever.
export __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json
$run --screenshot "$dir/t.png" >"$dir/out" 2>"$dir/err"
[ $? -eq 1 ] || fail "no driver: not exit 1" "$dir/err"
[ "$(wc -l <"$dir/err")" -eq 1 ] || fail "no driver: not one line" "$dir/err"
grep -q '^volarium: --screenshot: no OpenGL without a display here: ' "$dir/err" ||
    fail "no driver: no reason" "$dir/err"
[ ! -e "$dir/t.png" ] || fail "no driver: a picture was left"
$run --stats "$dir/stats.csv" >"$dir/out" 2>"$dir/err" || fail "no driver: a plain run failed" "$dir/err"
echo "films and stills without a display; failures in one line"
