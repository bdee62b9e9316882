#!/bin/sh
# A long headless run shows a progress bar when standard error is a terminal (a pseudo-terminal
# made by script(1)) and clears it at the end; with standard error in a file, it writes none.
#
#   progress_on_terminal.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
run="\"$volarium\" --headless --seed 2 --flyers 1500 --frames 600"
fail() { echo "$1" >&2; cat -v "$2" >&2; exit 1; }

script -qec "$run >/dev/null" "$dir/terminal" >/dev/null || fail "the run failed" "$dir/terminal"
grep -q 'frames, [0-9]* fps' "$dir/terminal" || fail "no progress bar on a terminal" "$dir/terminal"
# The bar is wiped once the run is done: a clear right after a drawing.
grep -qF "$(printf 'left\033[K\r\033[K')" "$dir/terminal" || fail "not cleared" "$dir/terminal"

sh -c "$run" >/dev/null 2>"$dir/log" || fail "the run failed" "$dir/log"
[ ! -s "$dir/log" ] || fail "progress written to a file" "$dir/log"
echo "a progress bar on a terminal only"
