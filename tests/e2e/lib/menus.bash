# Helpers for the end-to-end tests of the title, the options, the story pictures and the
# hiscore entry, on top of those of the game flow.

source "$QUOBB_TESTS/e2e/lib/game.bash"

# A title stage no wider than the view: it cannot scroll, so the title's pictures stay
# still and only what blinks changes from frame to frame.
STILL_TITLE='
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
XXXXXXXXXXXXXXXXXXXX'

# Stage 1 leads from the start over a checkpoint and a ring into a pit, so every life
# brings one point and ends soon; stage 2 is a floor with its exit at the start.
FALL_STAGE='
....................
....................
....................
....................
....................
....................
....................
....................
....................
..................Dd
.@Fo..............Ee
XXXX................'
EXIT_STAGE='
....................
....................
....................
....................
....................
....................
....................
....................
....................
..Dd................
.@Ee................
XXXXXXXXXXXXXXXXXXXX'

# Packs ./data with the still title and the two stages.
pack_menu_data() {
    stage quobb300 "$STILL_TITLE"
    stage quobb301 "$FALL_STAGE"
    stage quobb302 "$EXIT_STAGE"
    pack_data
}

# From the title through "NEW GAME" and the three story pictures into stage 1.
NEW_GAME="$CHOOSE_FIRST_ITEM
$STORY_PICTURE
$STORY_PICTURE
$STORY_PICTURE"

# All six lives of stage 1 lost in its pit, one point each, then "GAME OVER!" left.
game_over_with_six() {
    for _ in 1 2 3 4 5 6; do
        typed jump # cuts the opening short
        echo 'right x30'
        echo '- x300'
    done
    typed jump
}

# write_hiscores: a hiscore table scoring 10, 9, ... 1, so six points take rank 5.
write_hiscores() {
    local bytes=() i j running=$((0x6D)) name letters=(A B C D E F G H I J)
    for i in 0 1 2 3 4 5 6 7 8 9; do
        name="OLD${letters[i]}" # only what the name entry can write
        for j in 0 1 2 3 4 5 6 7 8; do
            if [ "$j" -lt "${#name}" ]; then bytes+=("$(printf '%d' "'${name:j:1}")"); else bytes+=(0); fi
        done
        bytes+=(1 0 0 $((10 - i)) 0 0 0) # a default entry; the score, little-endian
    done
    local out=''
    for i in "${bytes[@]}"; do # the file keeps a running XOR from its seed
        running=$((running ^ i))
        out+=$(printf '\\%03o' "$running")
    done
    printf "$out" >hiscores.dat
}

# save_progress: plays stage 1 of a new game to its exit on a stage whose exit is next to
# the start, so savegame.dat records stage 1; then leaves stage 2 through the pause menu.
save_progress() {
    local saving=$PWD/saving
    mkdir -p "$saving" && cp -r data "$saving/"
    (
        cd "$saving"
        stage quobb301 "$EXIT_STAGE"
        stage quobb300 "$STILL_TITLE"
        stage quobb302 "$EXIT_STAGE"
        "$QUOBB_TOOLS/zdapack" create data/maps.zda stages/*.bin >/dev/null
        {
            echo "$INTRO"
            echo "$NEW_GAME"
            typed jump
            echo 'right x60'
            echo '- x400' # the stage-complete sequence
            typed jump
            typed start # the pause menu, on "GO ON"
            typed right
            typed jump # "EXIT"
            typed left # yes, leave
        } >input.txt
        play input.txt
        expect_line 'stage 2.*'
    )
    cp "$saving/savegame.dat" .
}

# blink_runs DIR X Y W H: for the dumped frames of DIR in order, the lengths of the runs of
# frames in which the area (X, Y, W, H) looks the same, one per line, as "LENGTH SIGNATURE".
blink_runs() {
    local previous='' count=0 sig
    for frame in "$1"/*.bmp; do
        sig=$(convert "$frame" -crop "$4x$5+$2+$3" +repage -format '%#' info:)
        if [ "$sig" = "$previous" ]; then
            count=$((count + 1))
        else
            [ -z "$previous" ] || echo "$count $previous"
            previous=$sig
            count=1
        fi
    done
    echo "$count $previous"
}

# expect_blinking RUNS WHAT [LENGTHS]: the area alternates between two pictures, every run
# but the first and the last 32 frames long (or, for frames dumped sparsely, as many
# dumps as the pattern LENGTHS allows, such as '3|4' for every 10th frame).
expect_blinking() {
    local runs=$1 what=$2 lengths=${3:-32}
    [ "$(cut -d' ' -f2 "$runs" | sort -u | wc -l)" = 2 ] || { cat "$runs" >&2; fail "$what: not two pictures"; }
    [ "$(wc -l <"$runs")" -ge 3 ] || { cat "$runs" >&2; fail "$what: no whole blink"; }
    sed '1d;$d' "$runs" | cut -d' ' -f1 | grep -Evqx "$lengths" && { cat "$runs" >&2; fail "$what: a run of the wrong length"; }
    return 0
}

# expect_still RUNS WHAT: the area never changes.
expect_still() {
    [ "$(wc -l <"$1")" = 1 ] || { cat "$1" >&2; fail "$2: changes"; }
}
