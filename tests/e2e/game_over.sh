# Game over: six lives lost over a pit, a score too low for the hiscore table, and the
# continue question: yes plays the stage again from its own start with 6 lives and no
# score; no leads to the title.
source "$QUOBB_TESTS/e2e/lib/game.bash"

# The checkpoint and a ring on a ledge, then the pit; the door is out of reach.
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
..................Dd
.@Fo..............Ee
XXXX................'
pack_data

six_lives() {
    for _ in 1 2 3 4 5 6; do
        typed jump # cut the opening short
        echo 'right x30'
        echo '- x300'
    done
}
{
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM"
    for _ in a b c; do echo "$STORY_PICTURE"; done
    six_lives
    echo 'jump
- x3' # leaves "GAME OVER!"
    echo 'start
- x3' # the name as it stands
    echo 'left
- x3' # yes
    six_lives
    echo 'jump
- x3'
    echo 'start
- x3'
    echo 'right
- x3' # no
} >input.txt
play input.txt

expect_order 'stage 1 lives 6 score 0 rings 1 at 16 160' 'death fell' \
    'stage 1 lives 5 score 1 rings 1 at 32 160' \
    'stage 1 lives 1 score 5 rings 1 at 32 160' 'death fell' 'game over 1 score 6' \
    'hiscore none 6' 'continue yes' \
    'stage 1 lives 6 score 0 rings 1 at 16 160' \
    'game over 1 score 6' 'hiscore none 6' 'continue no'
[ "$(grep -c '^stage' trace.txt)" = 12 ] || fail "expected twelve stage starts"
