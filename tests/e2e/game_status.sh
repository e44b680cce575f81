# The status line of a stage in a dumped frame, halfway through the time: both bars, the
# lives, the score, the rings still to take with the flag icon, and the stage number,
# each where it belongs and drawn from the block sheet and the big font.
source "$QUOBB_TESTS/e2e/lib/game.bash"

stage quobb301 '
....................
....................
....................
....................
....................
....................
....................
....................
....................
.................Dd.
.@.......ooo.....Ee.
XXXXXXXXXXXXXXXXXXXX'
pack_data

{
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM"
    for _ in a b c; do echo "$STORY_PICTURE"; done
    typed jump       # play starts: 9000 frames of time
    echo '- x4499'   # 4499 frames of play...
    echo 'pause'     # ...and this one: half the time is left
    echo '- x300'    # the pause menu stays open, the time stands still
    typed right
    typed jump
    typed left
} >input.txt
play input.txt -dump frames -dumpevery 100
expect_order 'stage 1 lives 6 score 0 rings 3 .*' 'pause' 'pause exit' 'quit yes'

# The last dumps: paused frames, then perhaps the one of the quit question or the title.
frame=$(ls frames/*.bmp | sort | tail -2 | head -1)
"$QUOBB_TOOLS/zdapack" extract data/gfx.zda sheets blocks.bmp fontbig.bmp

# The RGB colour of the frame's pixel (x, y).
colour() { convert "$frame" -format "%[pixel:p{$1,$2}]" info: ; }

# cell SHEET INDEX X Y: the 16x16 cell INDEX of SHEET, transparent parts black, is what
# the frame shows at (X, Y).
cell() {
    local sheet=sheets/$1 index=$2 x=$3 y=$4
    local columns=$(($(identify -format '%w' "$sheet") / 16))
    convert "$sheet" -crop "16x16+$((index % columns * 16))+$((index / columns * 16))" +repage \
        -fill black -opaque '#FF00FF' want.png
    convert "$frame" -crop "16x16+$x+$y" +repage got.png
    local differ
    differ=$(compare -metric AE -fuzz 6% want.png got.png null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "$1 cell $index is not at ($x, $y): $differ pixels differ in $frame"
}
glyph() { cell fontbig.bmp $(($(printf '%d' "'$1") - 32)) "$2" "$3"; }
# number TEXT X: the digits of TEXT from X on, 16 pixels apart, at y 216.
number() {
    local text=$1 x=$2
    for ((i = 0; i < ${#text}; i++)); do glyph "${text:i:1}" $((x + 16 * i)) 216; done
}

cell blocks.bmp 24 16 216 # lives
glyph X 40 216
number 06 64
cell blocks.bmp 42 104 216 # score
number 0000 124
cell blocks.bmp 41 196 216 # rings
number 03 216
cell blocks.bmp 17 256 216 # the flag, not yet raised with three rings to go
number 01 276

# bar Y BRIGHT: the 248-pixel bar at row Y shows BRIGHT pixels of one colour, then the rest
# in another, and nothing beyond.
bar() {
    local y=$1 bright=$2
    local first last
    first=$(colour 64 "$y")
    last=$(colour 311 "$y")
    [ "$first" != "$last" ] || [ "$bright" = 248 ] || fail "bar at $y is one colour"
    [ "$(colour $((64 + bright - 1)) "$y")" = "$first" ] || fail "bar at $y is short of $bright"
    [ "$bright" = 248 ] || [ "$(colour $((64 + bright)) "$y")" = "$last" ] || fail "bar at $y passes $bright"
    [ "$(colour 312 "$y")" = "$(colour 0 200)" ] || fail "bar at $y runs past its end"
    [ "$(colour 63 "$y")" = "$(colour 0 200)" ] || fail "bar at $y starts early"
}
bar 198 124 # half the time
bar 210 248 # all the air
