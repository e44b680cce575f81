# "CONFIGURE KEYS": the keys pressed become start, left, right, up, down, jump and pause in
# turn, a key taken earlier in the same capture is refused, Escape leaves a capture with
# the keys as they were; the keys reach the settings file and steer the next game, and
# "RESET TO DEFAULT" brings the default keys back.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
pack_menu_data
stage quobb301 "$EXIT_STAGE"
pack_data

# One option step, and a confirm (which waits for everything to be let go).
step() { printf '%s\n- x11\n' "$1"; }
choose() { printf 'jump\n-\n- x12\n'; }
# press KEY: a keyboard key down for one poll and let go.
press() { printf 'k%s\n-\n' "$1"; }
OPEN_OPTIONS="$INTRO
$(typed left)
$(typed up)
$(typed jump)"

{
    echo "$OPEN_OPTIONS"
    choose # "CONFIGURE KEYS", under the cursor
    # start Return, left j, right l (after a refused j), up i, down k, jump space, pause p
    for key in 13 106 106 108 105 107 32 112; do press $key; done
    echo '- x12'
    choose # a second capture, left after one key
    press 120
    press 27
    echo '- x12'
    step up # "BACK TO MENU"
    choose
} >input.txt
play input.txt
expect_order 'options key capture' 'options key 13' 'options key 106' 'options key 106 used' 'options key 108' \
    'options key 105' 'options key 107' 'options key 32' 'options key 112' \
    'options key capture' 'options key 120' 'options key capture left' 'options back saved'
for line in k_start=13 k_left=j k_right=l k_up=i k_down=k k_jump=32 k_pause=p; do
    grep -qx "$line" quobb3.cfg || fail "no line $line in the settings: $(cat quobb3.cfg)"
done

# The next game, played with those keys alone: space confirms the intro, Return starts,
# l walks to the exit.
{
    printf -- '- x600\n'
    for _ in 1 2 3; do press 32; echo '-'; done
    echo '- x10'
    press 13
    echo '- x3'
    press 32 # "NEW GAME"
    echo '- x3'
    for _ in a b c; do press 32; echo '- x2'; done
    press 32 # the opening cut short
    echo 'k108 x60'
} >input.txt
play input.txt
expect_order 'menu choose new game' 'stage 1 .*' 'complete 1 .*'

# "RESET TO DEFAULT" (four entries down) and back: the default keys are stored again.
{
    echo "$OPEN_OPTIONS"
    for _ in 1 2 3 4; do step down; done
    choose
    step down # "BACK TO MENU"
    choose
} >input.txt
play input.txt
expect_line 'options back saved'
for line in k_start=13 k_left=276 k_right=275 k_up=273 k_down=274 k_jump=-1 k_pause=9; do
    grep -qx "$line" quobb3.cfg || fail "no default line $line in the settings: $(cat quobb3.cfg)"
done
