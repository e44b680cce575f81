#!/bin/bash
# CPU share of paced play in a real window, beside a bare SDL program presenting the same
# size in the display's own format: both run in one Xvfb session on a 24-bit screen, one
# after the other, RUNS times. The game plays the intro, the menus and then stage 1 from
# a scripted input; its share is taken over the 30 s of the stage run. Prints each share
# in % of one core and the median of each. With DISPLAY set, that display is used instead
# of a fresh Xvfb (it should be one with a 24-bit screen).
#
#   bench/cpu_share.sh GAME ANCHOR DATA RUNS OPTIONS...
#   e.g. bench/cpu_share.sh build/quobb3 build-bench/bench/present_anchor build/data 3 "-s2x" "-w"
set -euo pipefail
if [ "${1:-}" != --inside ] && [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
[ "$1" != --inside ] || shift
game=$(realpath "$1") anchor=$(realpath "$2") data=$(realpath "$3") runs=$4
shift 4
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
{
    printf -- '- x600\njump\n- x2\njump\n- x2\njump\n- x2\n- x10\nstart\n- x3\njump\n- x3\n'
    for _ in a b c; do printf 'jump\n- x3\n'; done
    printf 'jump\n-\n'
    cat "$here/../tests/runs/quobb301.input"
    echo '- x370'
} >"$work/stage1.input"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# share PID FROM TO: CPU share of process PID between FROM and TO seconds after its start.
share() {
    sleep "$2"
    local a
    a=$(ticks "$1")
    sleep "$(($3 - $2))"
    echo "$(ticks "$1") $a $(getconf CLK_TCK) $(($3 - $2))" | awk '{printf "%.2f", 100 * ($1 - $2) / $3 / $4}'
}

declare -A all
for ((run = 1; run <= runs; run++)); do
    for options in "$@"; do
        (cd "$work" && exec "$game" $options -nosound -play stage1.input >/dev/null) &
        pid=$!
        s=$(share $pid 12 42) # the stage starts about 11 s in
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        all[$options]+="$s "
        echo "run $run game $options: $s %"
    done
    "$anchor" 35 &
    pid=$!
    s=$(share $pid 2 32)
    wait $pid
    all[anchor]+="$s "
    echo "run $run anchor: $s %"
done
for key in "$@" anchor; do
    echo "median $key: $(echo ${all[$key]} | tr ' ' '\n' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}') %"
done
