# The stage-test mode's play on purpose-made stages: drowning after exactly 620 frames
# under water, the time running out after 9000 frames of play, and the quit question
# answered no, then yes, or left by a closed window. Frame n of the test stage reads the
# (n + 3)th poll: the intro's last screen takes two.
source "$QUOBB_TESTS/e2e/lib/game.bash"

POOL='
....................
....................
....................
....................
....................
..@.................
.~~~~~..............
.~~~~~..............
.~~~~~..............
.~~~~~..............
.~~~~~..............
XXXXXXXXXXXXXXXXXXXX'

FLOOR='
....................
....................
....................
....................
....................
..@.................
....................
....................
....................
....................
....................
XXXXXXXXXXXXXXXXXXXX'

# test_stage TEXT: the stage the "-t" option plays.
test_stage() {
    rm -rf maps stages
    stage test "$1"
    mkdir -p maps
    mv stages/test.bin maps/test.bin
    rm -rf stages
    pack_data
}

# quit_at FRAME: nothing pressed until the window is closed in that frame; the quit
# question is answered yes.
quit_at() {
    printf 'jump\n-\n- x%d\nquit\nleft\n-\n' "$1" >input.txt
    play input.txt -t
    expect_order 'stage -1 .*' 'quit yes'
}

test_stage "$POOL"
# Under water from the first frame of play (181): the air lasts 620 frames, so the figure
# still breathes in frame 799 and drowns in frame 800.
quit_at 799
expect_no_line 'death .*'
quit_at 800
expect_order 'stage -1 .*' 'death drowned' 'quit yes'

test_stage "$FLOOR"
quit_at 9179
expect_no_line 'death .*'
quit_at 9180
expect_order 'stage -1 .*' 'death time-up' 'quit yes'

# A no goes on playing, where a later yes ends the game.
printf 'jump\n-\n- x300\nquit\nright\n-\n- x20\nquit\nleft\n-\n' >input.txt
play input.txt -t
expect_order 'stage -1 .*' 'quit no' 'quit yes'
[ "$(grep -c '^stage' trace.txt)" = 1 ] || fail "the stage was started again"

# The input ends (the window closes) while the question is asked: the program ends, as a
# yes would end it, without the title.
printf 'jump\n-\n- x300\nquit\n' >input.txt
play input.txt -t
expect_order 'stage -1 .*' 'quit closed'
expect_no_line 'title.*'
