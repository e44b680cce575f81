# Game over: six lives lost over a pit, a score too low for the hiscore table, and the
# continue question: yes plays the stage again from its own start with 6 lives and no
# score; no leads to the title, which opens on the hiscore table when the score made an
# entry. The window closed on the game-over screen or at the question ends the game.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
pack_menu_data # stage 1: the checkpoint and a ring on a ledge, then the pit

{
    echo "$INTRO"
    echo "$NEW_GAME"
    game_over_with_six
    echo '- x3'
    echo 'start
- x3' # the name as it stands
    echo 'left
- x3' # yes
    game_over_with_six
    echo '- x3'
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
    'game over 1 score 6' 'hiscore none 6' 'continue no' 'title'
expect_no_line 'title hiscores.*'
[ "$(grep -c '^stage' trace.txt)" = 12 ] || fail "expected twelve stage starts"
# The stage's music plays on through its lost lives; game over brings the title's music,
# which a continued game replaces with the stage's again.
expect_order 'music 1.labyrinth' 'stage 1 lives 6 .*' 'game over 1 score 6' 'music 0.quobb3-title' \
    'continue yes' 'music 1.labyrinth' 'stage 1 lives 6 .*' 'game over 1 score 6' 'music 0.quobb3-title' \
    'continue no' 'title'
[ "$(grep -c '^music 1.labyrinth' trace.txt)" = 2 ] || fail "a lost life must not restart the music"


# A table low enough for six points: the entry takes rank 5 and the answer no opens the
# title on the table with it.
write_hiscores
{
    echo "$INTRO"
    echo "$NEW_GAME"
    game_over_with_six
    echo '- x3'
    typed start # the name as it stands
    typed right # no
} >input.txt
play input.txt
expect_order 'game over 1 score 6' 'hiscore rank 5 name A score 6' 'continue no' \
    'title' 'title hiscores rank 5'

# Closed once during the entry: the score is kept with the name as it stands, and the
# program ends with the settings written.
write_hiscores
rm -f quobb3.cfg
{
    echo "$INTRO"
    echo "$NEW_GAME"
    game_over_with_six
    echo '- x3'
    typed up # A becomes B
    echo 'quit'
    echo '- x20'
    typed right # would answer no
    echo '- x600'
} >input.txt
play input.txt
expect_order 'game over 1 score 6' 'hiscore rank 5 name B score 6' 'continue closed'
expect_closed_in_order 'continue closed'
rm hiscores.dat

# The window closed once on the game-over screen, or at the continue question, ends the
# program there: the question is not waited for and the input after the close is never read.
for after_game_over in '' "$(typed jump)"; do
    rm -f quobb3.cfg
    {
        echo "$INTRO"
        echo "$NEW_GAME"
        game_over_with_six | head -n -2 # all but the jump that leaves "GAME OVER!"
        echo "$after_game_over"
        echo 'quit'
        echo '- x20'
        typed left # would answer yes
        echo '- x600'
    } >input.txt
    play input.txt
    expect_order 'game over 1 score 6' 'hiscore none 6' 'continue closed'
    expect_no_line 'continue (yes|no)'
    expect_closed_in_order 'continue closed'
done
