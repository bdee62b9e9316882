#!/bin/sh
# Twenty runs appending to one summary file at once, as a parameter sweep does: exactly one
# header and twenty whole rows, one per seed, each with the header's number of fields.
#
#   summary_sweep.sh VOLARIUM
volarium=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
summary=$dir/sweep.csv
seed=1
while [ "$seed" -le 20 ]; do
    "$volarium" --headless --seed "$seed" --flyers 40 --frames 60 --summary "$summary" \
        >/dev/null 2>"$dir/err$seed" &
    seed=$((seed + 1))
done
wait
cat "$dir"/err* >&2
fail() { echo "$1" >&2; cat "$summary" >&2; exit 1; }
[ "$(wc -l <"$summary")" -eq 21 ] || fail "expected a header and 20 rows"
[ "$(grep -c '^seed,' "$summary")" -eq 1 ] || fail "expected the header once"
fields=$(head -n 1 "$summary" | awk -F, '{ print NF }')
[ "$(awk -F, -v n="$fields" 'NF != n' "$summary" | wc -l)" -eq 0 ] || fail "a row is not whole"
seeds=$(tail -n +2 "$summary" | cut -d, -f1 | sort -n | tr '\n' ' ')
[ "$seeds" = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 " ] || fail "seeds: $seeds"
echo "20 rows under one header"
