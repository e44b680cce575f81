# Options: the volumes move in steps of 5 within 0..100 and repeat every 11 frames while
# held; the pad capture refuses a button taken earlier in the same capture; "RESET TO
# DEFAULT" then "BACK TO MENU" writes the settings file, "BACK TO MENU" alone does not.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
pack_menu_data

# One option step: the control for one poll, then the frames the options read nothing.
step() { printf '%s\n- x11\n' "$1"; }
# A confirm; choosing waits for everything to be let go, which takes one more poll.
choose() { printf 'jump\n-\n- x12\n'; }
OPEN_OPTIONS="$INTRO
$(typed left)
$(typed up)
$(typed jump)"

{
    echo 'pad'
    echo "$OPEN_OPTIONS"
    step down
    step down         # "MUSIC VOLUME"
    echo 'right x23'  # held: three steps, all at the top
    echo '- x11'
    step left
    step left
    step down         # "SFX VOLUME", 55
    for _ in $(seq 12); do step left; done
    step right
    step up
    step up           # "CONFIGURE PAD"
    choose
    echo 'b12'
    echo '-'
    echo 'b12'        # taken by start already
    echo '-'
    echo 'b13'
    echo '-'
    echo 'b14'
    echo '- x12'
    step up           # "CONFIGURE KEYS"
    step up           # round to "BACK TO MENU"
    choose
} >input.txt
play input.txt
expect_order 'menu options' 'menu choose options' \
    'options music 100' 'options music 100' 'options music 100' 'options music 95' 'options music 90' \
    'options sfx 50' 'options sfx 45' 'options sfx 40' 'options sfx 35' 'options sfx 30' 'options sfx 25' \
    'options sfx 20' 'options sfx 15' 'options sfx 10' 'options sfx 5' 'options sfx 0' 'options sfx 0' \
    'options sfx 5' \
    'options capture' 'options button 12' 'options button 12 used' 'options button 13' 'options button 14' \
    'options back saved'
[ "$(grep -c '^options music 100$' trace.txt)" = 3 ] || fail "a held right must step every 11 frames"
grep -qx 'j_start=12' quobb3.cfg && grep -qx 'j_jump=13' quobb3.cfg && grep -qx 'j_pause=14' quobb3.cfg ||
    fail "captured buttons not in the settings file: $(cat quobb3.cfg)"
grep -qx 'mus_volume=90' quobb3.cfg && grep -qx 'sfx_volume=5' quobb3.cfg || fail "volumes not kept"

# back_and_look INPUT: runs the game until it reports leaving the options, and tells
# whether the settings file existed at that moment. The program writes the file again
# when it ends, so it is stopped first.
back_and_look() {
    rm -f quobb3.cfg trace.txt
    { cat "$1"; echo '- x999999'; } >long.txt
    "$QUOBB3" -fast -nosound -trace trace.txt -play long.txt >/dev/null &
    local game=$! waited=0
    until grep -q '^options back' trace.txt 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 600 ] || { kill "$game"; fail "never left the options"; }
    done
    if [ -e quobb3.cfg ]; then echo written; else echo untouched; fi
    kill -9 "$game"
    wait "$game" 2>/dev/null || true
}

{
    echo "$OPEN_OPTIONS"
    step up # "BACK TO MENU"
    choose
} >unchanged.txt
[ "$(back_and_look unchanged.txt)" = untouched ] || fail "BACK TO MENU without a change wrote the settings"
expect_line 'options back'

{
    echo "$OPEN_OPTIONS"
    for _ in 1 2 3 4; do step down; done # "RESET TO DEFAULT"
    choose
    step down
    choose
} >reset.txt
[ "$(back_and_look reset.txt)" = written ] || fail "RESET TO DEFAULT then BACK TO MENU did not write the settings"
expect_order 'options reset' 'options back saved'
grep -qx 'mus_volume=100' quobb3.cfg && grep -qx 'sfx_volume=55' quobb3.cfg || fail "not the default volumes"

# Without a pad "CONFIGURE PAD" does nothing; with one, a capture left by closing the window
# gives back the buttons it cleared, and those are what the settings file keeps.
for pad in '' pad; do
    rm -f quobb3.cfg
    {
        echo "$pad"
        echo "$OPEN_OPTIONS"
        step down # "CONFIGURE PAD"
        choose
        echo 'quit'
        echo '- x20'
    } >input.txt
    play input.txt
    if [ -n "$pad" ]; then
        expect_order 'options capture' 'options capture abandoned' 'title'
    else
        expect_no_line 'options capture.*'
    fi
    grep -qx 'j_start=8' quobb3.cfg && grep -qx 'j_jump=12' quobb3.cfg && grep -qx 'j_pause=15' quobb3.cfg ||
        fail "the pad's buttons were not kept${pad:+ after an abandoned capture}: $(cat quobb3.cfg)"
done
