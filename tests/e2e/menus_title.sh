# Title menu: "PRESS START" blinks 32 frames on and 32 off; the arrows wrap round the
# five items; a confirm opens the menu on "CONTINUE" only when a saved progress exists;
# "EXIT" ends the game.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
pack_menu_data

# A still title (its stage no wider than the view), dumped well after the intros.
{
    echo "$INTRO"
    echo '- x300'
} >input.txt
play input.txt -dump frames -dumpframes "$(seq -s, 700 829)"
blink_runs frames 72 128 176 16 >runs.txt
expect_blinking runs.txt "PRESS START"

# Right opens on the first item, then round and round; left goes back past the first.
{
    echo "$INTRO"
    for _ in 1 2 3 4 5 6; do typed right; done
    typed left
    typed left
    typed down
    typed up
    typed up
    typed jump
} >input.txt
play input.txt
expect_order 'title' 'menu new game' 'menu continue' 'menu hiscores' 'menu options' 'menu exit' \
    'menu new game' 'menu exit' 'menu options' 'menu exit' 'menu options' 'menu hiscores' \
    'menu choose hiscores'

# Left at "PRESS START" opens on "EXIT", which ends the program in order.
{
    echo "$INTRO"
    typed left
    typed jump
    echo '- x30'
} >input.txt
play input.txt
expect_order 'title' 'menu exit' 'menu choose exit'
[ "$(grep -c '^title' trace.txt)" = 1 ] || fail "the title started again after EXIT"

# A confirm opens on "NEW GAME" without saved progress, and on "CONTINUE" with one.
{
    echo "$INTRO"
    typed start
    echo '- x10'
} >input.txt
play input.txt
expect_line 'menu new game'
expect_no_line 'menu continue'
save_progress
play input.txt
expect_line 'menu continue'
expect_no_line 'menu new game'
