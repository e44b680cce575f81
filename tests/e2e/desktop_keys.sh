# The desktop's keys: Escape pauses and resumes, the pause key closes the pause menu it
# opened, Escape declines the quit question and leads to "EXIT" on the title menu. With
# every key assigned to nothing, the cursor keys, Return and Escape still lead through the
# intro and the menus to "RESET TO DEFAULT", which gives the keyboard back.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
pack_menu_data

{
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM"
    for _ in a b c; do echo "$STORY_PICTURE"; done
    typed jump # the opening is cut short
    echo '- x5'
    typed escape
    typed escape # closes the menu again
    typed pause
    typed pause # so does the pause key
    typed escape
    typed right # "EXIT"
    typed jump
    typed escape # no, play on
    echo '- x5'
    typed escape
    typed right
    typed jump
    typed left # yes, to the title
    echo '- x10'
    typed escape # on "PRESS START": to "EXIT"
    typed jump
} >input.txt
play input.txt
expect_order 'stage 1 .*' 'pause' 'pause go-on' 'pause' 'pause go-on' 'pause' 'pause exit' 'quit no' \
    'pause' 'pause exit' 'quit yes' 'title return' 'menu exit' 'menu choose exit'

# No key assigned at all: only the fixed keys steer.
printf 'k_%s=-1\n' start left right up down jump pause >quobb3.cfg
press() { printf 'k%s\n-\n' "$1"; }
step() { printf 'k%s\n- x11\n' "$1"; }
{
    printf -- '- x600\n'
    press 13 # the logo; the text screens take up (or jump)
    for _ in 1 2; do press 273; echo '- x2'; done
    echo '- x10'
    step 13  # "PRESS START"
    step 273 # up, round to "EXIT"
    step 273 # "OPTIONS"
    step 13
    echo '- x12'
    for _ in 1 2 3 4; do step 274; done # down to "RESET TO DEFAULT"
    press 13
    echo '- x12'
    press 27 # back to the menu, saved
    echo '- x12'
    step 27 # "EXIT"
    step 13
} >input.txt
play input.txt
expect_order 'menu options' 'menu choose options' 'options reset' 'options back saved' 'menu exit' 'menu choose exit'
for line in k_start=13 k_left=276 k_right=275 k_up=273 k_down=274 k_jump=-1 k_pause=9; do
    grep -qx "$line" quobb3.cfg || fail "no default line $line in the settings: $(cat quobb3.cfg)"
done
