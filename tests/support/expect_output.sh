#!/bin/sh
# Runs a command and checks how it ended and what it printed:
#
#   expect_output.sh CODE LINES PATTERN COMMAND [ARG...]
#
# CODE is the exit code it must give, LINES the number of lines it must print on standard output
# and standard error together ("any" for no check), PATTERN an extended regular expression the
# output must match.
code=$1 lines=$2 pattern=$3
shift 3
output=$("$@" 2>&1)
got=$?
printf '%s\n' "$output"
if [ "$got" -ne "$code" ]; then
    echo "expected exit code $code, got $got" >&2
    exit 1
fi
count=0
[ -n "$output" ] && count=$(printf '%s\n' "$output" | wc -l)
if [ "$lines" != any ] && [ "$count" -ne "$lines" ]; then
    echo "expected $lines line(s) of output" >&2
    exit 1
fi
if ! printf '%s\n' "$output" | grep -Eq -- "$pattern"; then
    echo "the output does not match: $pattern" >&2
    exit 1
fi
