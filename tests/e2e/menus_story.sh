# Story pictures: a new game shows a, b and c, each advanced by a released jump, start or
# pause but not by the arrows; a continued game shows only c; a closed window leads back
# to the title instead of the stage.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
pack_menu_data

{
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM"
    typed pause
    typed start
    typed jump
    echo '- x10'
    echo '- x200' # past the opening, which leaves a closed window for later
    echo 'quit' # leaves the stage through the quit question
    typed left
} >input.txt
play input.txt
expect_order 'title' 'story a' 'story b' 'story c' 'stage 1.*'

# The arrows leave picture a waiting until the window is closed, which skips the rest.
{
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM"
    for control in right left up down; do typed "$control"; done
    echo 'jump x20' # held, never let go
} >input.txt
play input.txt
expect_order 'title' 'story a' 'story b' 'story c' 'title'
expect_no_line 'stage 1.*'

save_progress
{
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM" # "CONTINUE"
    typed jump
    echo '- x10'
    echo '- x200'
    echo 'quit'
    typed left
} >input.txt
play input.txt
expect_order 'title' 'menu continue' 'story c' 'stage 2.*'
expect_no_line 'story [ab]'
