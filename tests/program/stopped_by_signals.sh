#!/bin/sh
# A long headless run stopped as a batch system stops it: SIGTERM (and SIGINT, SIGHUP) end it
# after the current frame with one line and 128 + the signal, every earlier file as it was and
# no temporary file left, one sent while the program starts included; SIGKILL, which nothing can
# catch, leaves no temporary file either.
#
#   stopped_by_signals.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1" >&2; ls -la "$dir" >&2; cat "$dir/err" >&2; exit 1; }

for name in stats.csv t.csv.gz run.ini; do echo "earlier $name" >"$dir/$name"; done
listing() { ls -A "$dir" | grep -v '^err$'; }
before=$(listing)

# Starts a run that would take minutes and waits until it has its temporary files open: it is
# then flying.
start() {
    "$volarium" --headless --seed 1 --flyers 1000 --frames 1000000 --stats "$dir/stats.csv" \
        --trajectories "$dir/t.csv.gz" --save "$dir/run" --summary "$dir/sweep.csv" \
        >/dev/null 2>"$dir/err" &
    pid=$!
    tries=0
    until ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -e "$dir/#" -e "$dir/.volarium-"; do
        tries=$((tries + 1))
        [ "$tries" -lt 3000 ] || fail "the run never opened its files"
        sleep 0.01
    done
}

for signal in TERM INT HUP; do
    start
    kill -"$signal" "$pid"
    wait "$pid"
    code=$?
    case $signal in TERM) want=143 ;; INT) want=130 ;; HUP) want=129 ;; esac
    [ "$code" -eq "$want" ] || fail "SIG$signal: exit $code, not $want"
    grep -q "^volarium: stopped by SIG$signal after frame [0-9]* of 1000000; no file was written$" \
        "$dir/err" || fail "SIG$signal: not said in one line"
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "SIG$signal: more than one line"
    [ "$(listing)" = "$before" ] || fail "SIG$signal: files left or gone"
done
for name in stats.csv t.csv.gz run.ini; do
    [ "$(cat "$dir/$name")" = "earlier $name" ] || fail "$name changed"
done

start
kill -KILL "$pid"
wait "$pid"
[ "$(listing)" = "$before" ] || fail "SIGKILL: files left or gone"

# A signal sent before the program could take it: the run is started with SIGTERM blocked, as a
# launcher may leave it, and the signal sent at once, so it is pending however far the start has
# come. The program takes it as soon as it can stop in good order, before its first frame.
python3 - "$volarium" "$dir" <<'EOF'
import os, signal, sys
volarium, folder = sys.argv[1], sys.argv[2]
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
pid = os.fork()
if pid == 0:
    os.dup2(os.open(folder + "/err", os.O_WRONLY | os.O_CREAT | os.O_TRUNC), 2)
    os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
    os.execv(volarium, [volarium, "--headless", "--seed", "1", "--frames", "300",
                        "--stats", folder + "/stats.csv", "--trajectories", folder + "/t.csv.gz",
                        "--save", folder + "/run", "--summary", folder + "/sweep.csv"])
os.kill(pid, signal.SIGTERM)
_, status = os.waitpid(pid, 0)
sys.exit(0 if os.waitstatus_to_exitcode(status) == 143 else 1)
EOF
[ $? -eq 0 ] || fail "a signal sent at the start: not exit 143"
grep -q "^volarium: stopped by SIGTERM after frame 0 of 300; no file was written$" "$dir/err" ||
    fail "a signal sent at the start: not said"
[ "$(listing)" = "$before" ] || fail "a signal sent at the start: files left or gone"
for name in stats.csv t.csv.gz run.ini; do
    [ "$(cat "$dir/$name")" = "earlier $name" ] || fail "$name changed"
done
echo "stopped runs leave every file as it was"
