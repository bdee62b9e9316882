#!/bin/sh
# The window's --screenshot is written as every output is: a picture that cannot be written is
# found before the first frame, and one that fails when saved fails the run; each says so in one
# line and exits 1.
#
#   window_screenshot.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1" >&2; cat "$dir/out" >&2; exit 1; }

"$volarium" --frames 5 --screenshot "$dir/shot.png" >"$dir/out" 2>&1 || fail "the screenshot failed"
file "$dir/shot.png" | grep -q 'PNG image data' || fail "not a picture: $(file "$dir/shot.png")"

# A folder that is not there: no frame is drawn (the first would be reported).
"$volarium" --frames 5 --screenshot "$dir/none/shot.png" >"$dir/out" 2>&1
[ $? -eq 1 ] || fail "a missing folder: not exit 1"
[ "$(cat "$dir/out")" = "volarium: $dir/none/shot.png: cannot save the screenshot: No such file or directory" ] ||
    fail "a missing folder: not said in one line before the first frame"

# A picture that takes nothing when it is saved, at the end: a device with no room.
ln -s /dev/full "$dir/full.png"
"$volarium" --frames 5 --screenshot "$dir/full.png" >"$dir/out" 2>&1
[ $? -eq 1 ] || fail "a full device: not exit 1"
grep -q "^volarium: $dir/full.png: cannot save the screenshot: No space left on device$" "$dir/out" ||
    fail "a full device: not said"
echo "the window's screenshot fails as every output does"
