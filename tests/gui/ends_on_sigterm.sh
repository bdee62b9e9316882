#!/bin/sh
# SIGTERM ends the window from its own loop (which puts the display back): exit code 128 + 15.
# The signal goes once the program is up, its handler set and its window shown, so the test
# never depends on how long the program takes to start.
#
#   ends_on_sigterm.sh VOLARIUM
"$1" &
pid=$!

# Bit 15 of the low word of the process's caught-signal mask: SIGTERM. The program sets its
# handler after it has connected to the display, so from then on the window can be looked for.
# Not before: an X client that leaves while it is the display's only one resets the server,
# which drops a connection the program may be making at that moment.
term_caught() {
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
    [ -n "$mask" ] && [ $((0x${mask#"${mask%????}"} >> 14 & 1)) -eq 1 ]
}

# The program's own top-level window, shown: found by the process id Qt records on it, since
# other programs on this display may have a window of the same title.
window_shown() {
    for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]*Volarium".*/\1/p'); do
        if xprop -id "$id" _NET_WM_PID | grep -q "= $pid\$" &&
            xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
            return 0
        fi
    done
    return 1
}

tries=0
for ready in term_caught window_shown; do
    until $ready; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            echo "the program ended with $? before it was up ($ready)" >&2
            exit 1
        fi
        tries=$((tries + 1))
        if [ "$tries" -ge 1200 ]; then
            kill -KILL "$pid"
            echo "not up after a minute ($ready)" >&2
            exit 1
        fi
        sleep 0.05
    done
done
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 143 ] || { echo "exit code $code, not 143" >&2; exit 1; }
