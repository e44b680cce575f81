# Helpers for the end-to-end tests of the game flow: a data folder with the built
# pictures, music and sounds and a maps archive of purpose-made stages, and a headless
# played-back run with a trace.

set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The title stage of these tests: a quiet floor to scroll along.
TITLE_STAGE='
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'

# stage NAME TEXT: compiles the stage text into stages/NAME.bin.
stage() {
    mkdir -p stages
    printf '%s\n' "$2" >"stages/$1.txt"
    "$QUOBB_TOOLS/stagec" "stages/$1.txt" "stages/$1.bin"
}

# Packs ./data from the built archives and the compiled stages, the title stage included.
pack_data() {
    mkdir -p data
    cp "$QUOBB_DATA/gfx.zda" "$QUOBB_DATA/music.zda" "$QUOBB_DATA/sound.zda" data/
    [ -f stages/quobb300.bin ] || stage quobb300 "$TITLE_STAGE"
    "$QUOBB_TOOLS/zdapack" create data/maps.zda stages/*.bin >/dev/null
}

# play INPUT [OPTIONS...]: runs the game headless on the input file, tracing to trace.txt.
# A run that waits for ever on a question the input never answers fails by time-out; the
# time-out's TERM only closes the window, so a run that outwaits even that is killed.
play() {
    local input=$1
    shift
    timeout -k 10 300 "$QUOBB3" -fast -nosound -trace trace.txt -play "$input" "$@" >stdout.txt
}

# The input that passes the three intro screens (the first waits for its logo to settle).
INTRO='- x600
jump
- x2
jump
- x2
jump
- x2'

# From the title's "PRESS START" to the first of the menu's items and a choice of it:
# "NEW GAME", or "CONTINUE" when a saved progress exists.
CHOOSE_FIRST_ITEM='- x10
start
- x3
jump
- x3'

# typed CONTROL: the control pressed for one poll and let go at the next.
typed() { printf '%s\n-\n' "$1"; }

# Confirms one story picture.
STORY_PICTURE='jump
- x3'

# expect_line PATTERN: the trace has a line matching the extended regular expression.
expect_line() {
    grep -Eq "^$1\$" trace.txt || { cat trace.txt >&2; fail "no trace line /$1/"; }
}

# expect_no_line PATTERN
expect_no_line() {
    ! grep -Eq "^$1\$" trace.txt || { cat trace.txt >&2; fail "unexpected trace line /$1/"; }
}

# expect_order PATTERN...: lines matching these patterns appear in this order.
expect_order() {
    local line=0 found
    for pattern in "$@"; do
        found=$(tail -n +$((line + 1)) trace.txt | grep -En "^$pattern\$" | head -1 | cut -d: -f1)
        [ -n "$found" ] || { cat trace.txt >&2; fail "no /$pattern/ after line $line"; }
        line=$((line + found))
    done
}

# expect_closed_in_order [LAST]: the run ended by itself, as a closed window ends it, with
# LAST (default: the title screen) as its last trace line and the settings written.
expect_closed_in_order() {
    local last=${1:-title}
    [ "$(tail -1 trace.txt)" = "$last" ] || { cat trace.txt >&2; fail "the run did not end at '$last'"; }
    [ -f quobb3.cfg ] || fail "the settings were not written"
}

# The shipped stages and their solution runs (tests/runs/quobb3NN.input: the polls from
# the first frame of play until the figure is in the open door).
RUNS=$QUOBB_TESTS/runs

# Packs ./data from the built archives as they ship, the ten stages included.
ship_data() {
    mkdir -p data
    cp "$QUOBB_DATA"/*.zda data/
}

# save_progress N: the saved progress of a game that has finished stage N (key 1).
save_progress() {
    local x=$((1 ^ ($1 | $1 << 8)))
    local word=$(((1 | (x & 0xFF) << 8 | (x >> 8) << 24) ^ 0x9E3A5C71))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((word & 0xFF)) $((word >> 8 & 0xFF)) \
        $((word >> 16 & 0xFF)) $((word >> 24 & 0xFF)))" >savegame.dat
}

# play_stage N: the opening cut short, the stage's solution run, and the stage-complete
# sequence waited out (with a few polls to spare, which go to the next opening).
play_stage() {
    printf 'jump\n-\n'
    cat "$RUNS/quobb3$(printf %02d "$1").input"
    echo '- x370'
}
