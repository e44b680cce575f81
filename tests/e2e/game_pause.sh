# Play of a stage: the opening shortened by a confirm, the pause menu's three items with
# its wrap-around, a suicide that restarts the stage at the checkpoint reached with the
# rings back in place, and the quit question answered no, then yes, or left unanswered by a
# closed window.
source "$QUOBB_TESTS/e2e/lib/game.bash"

# The checkpoint, then two rings on the way; a third ring keeps the door shut.
stage quobb301 '
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
...........................Dd.
.@.....Foo..........o......Ee.
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'
pack_data

{
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM"
    for _ in a b c; do echo "$STORY_PICTURE"; done
    typed jump # the opening is cut short
    echo '- x5'
    typed pause
    typed jump # "GO ON"
    echo 'right x60'
    echo '- x10'
    typed pause
    typed left
    typed jump # "SUICIDE"
    echo '- x1000'
    typed pause
    typed right # "EXIT"
    typed right # round to "SUICIDE"
    typed left  # and back to "EXIT"
    typed jump
    typed right # no, play on
    echo '- x5'
    typed pause
    typed right
    typed jump
    typed left # yes, to the title
} >input.txt
play input.txt

expect_order 'stage 1 lives 6 score 0 rings 3 at 16 160' 'pause' 'pause go-on' \
    'pause' 'pause suicide' 'death suicide' \
    'stage 1 lives 5 score 2 rings 3 at 112 160' \
    'pause' 'pause exit' 'quit no' 'pause' 'pause exit' 'quit yes' 'title return'
[ "$(grep -c '^stage' trace.txt)" = 2 ] || fail "the stage was started more than twice"

# The window closed once while the quit question is asked, whether the pause menu's "EXIT"
# or a closed window asked it, ends the program there: the input after it is never read.
for ask in "$(typed pause; typed right; typed jump)" 'quit'; do
    rm -f quobb3.cfg
    {
        echo "$INTRO"
        echo "$CHOOSE_FIRST_ITEM"
        for _ in a b c; do echo "$STORY_PICTURE"; done
        typed jump
        echo '- x5'
        echo "$ask"
        echo '- x3'
        echo 'quit'
        echo '- x20'
        typed left # would answer yes
        echo "$CHOOSE_FIRST_ITEM"
    } >input.txt
    play input.txt
    expect_order 'stage 1 .*' 'quit closed'
    expect_no_line 'quit (yes|no)'
    expect_closed_in_order 'quit closed'
done
