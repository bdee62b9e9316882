#!/bin/sh
# Renders the manual page as man does, failing on any warning, and checks it names every option
# the program's --help lists:
#
#   check_man_page.sh MAN_PAGE VOLARIUM
set -u
page=$1 program=$2
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
options=$("$program" --help | grep -Eo -- '^  --[a-z-]+' | tr -d ' ')
[ -n "$options" ] || { echo "no options in --help"; exit 1; }
status=0
for option in $options; do
    if ! printf '%s\n' "$text" | grep -q -- "^ *$option"; then
        echo "the manual page does not list $option"
        status=1
    fi
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS "EXIT STATUS" FILES EXAMPLES; do
    printf '%s\n' "$text" | grep -q "^$section" || { echo "no $section section"; status=1; }
done
exit $status
