# The desktop window during play: losing the focus opens the pause menu as a typed pause
# would, and a recording of it replays the same game; Alt+Enter switches to full screen
# and back while play goes on; F12 writes the frame as shown as a PNG; a missing sound
# device leaves the game silent instead of ending it.
source "$QUOBB_TESTS/e2e/lib/game.bash"

# A ring half-way, the exit at the far end: some seconds of walking right (twice).
WALK='
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
.........................Dd...
.@..........o............Ee...
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'
stage quobb301 "$WALK"
stage quobb302 "$WALK"
pack_data

INTO_STAGE="$INTRO
$CHOOSE_FIRST_ITEM
$STORY_PICTURE
$STORY_PICTURE
$STORY_PICTURE
$(typed jump)"

# Focus lost during play, and in the title, where it does nothing.
{
    echo "$INTRO"
    echo 'unfocus'
    echo "$CHOOSE_FIRST_ITEM"
    for _ in a b c; do echo "$STORY_PICTURE"; done
    typed jump
    echo 'right x20'
    echo '-'
    echo 'unfocus'
    echo '- x5'
    typed jump # "GO ON"
    echo 'right x400'
} >input.txt
play input.txt -record recorded.txt
expect_order 'stage 1 .*' 'pause' 'pause go-on' 'complete 1 .*'
[ "$(grep -c '^pause$' trace.txt)" = 1 ] || fail "focus lost in the title must not pause"
grep -q unfocus recorded.txt || fail "the focus loss is not in the recording"
mv trace.txt live.txt
rm savegame.dat quobb3.cfg # the replay starts from the same files
play recorded.txt
cmp -s live.txt trace.txt || { diff live.txt trace.txt >&2; fail "the recording does not replay the same game"; }

# Alt+Enter twice while walking, enlarged: the display changes and the stage is finished.
{
    echo "$INTO_STAGE"
    echo 'right x20'
    echo 'right fullscreen'
    echo 'right x20'
    echo 'right fullscreen'
    echo 'right x400'
} >input.txt
rm savegame.dat
play input.txt -s2x
expect_order 'stage 1 .*' 'video fullscreen 640x480' 'video window 640x480' 'complete 1 .*'

# F12 on the first intro screen, enlarged and at 1x: a PNG of the shown size named by date
# and time beside the saved files, its path printed; brought to 320x240 it is the frame
# drawn last (the stars of the logo twinkle, so any other frame differs), but for the low
# bits a 16-bit colour has no room for.
for mode in -x2 -w; do
    rm -f quobb3-*.png
    printf -- '- x590\nscreenshot\n- x5\nquit\n' >input.txt
    play input.txt "$mode" -dump frames -dumpframes 590
    shot=$(ls quobb3-*.png)
    [[ $shot =~ ^quobb3-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot name: $shot"
    grep -qx "Screenshot saved to ./$shot" stdout.txt || fail "the screenshot's path was not printed: $(cat stdout.txt)"
    size=$(identify -format '%m %wx%h' "$shot")
    want=$([ "$mode" = -w ] && echo 'PNG 320x240' || echo 'PNG 640x480')
    [ "$size" = "$want" ] || fail "screenshot with $mode is $size, not $want"
    convert "$shot" -sample 320x240 shown.png
    peak=$( (compare -metric PAE shown.png frames/frame-000590.bmp null: 2>&1 || true) | cut -d' ' -f1)
    [ "$peak" -le 2100 ] || fail "the screenshot with $mode is not the frame shown (peak difference $peak)"
done

# No sound device: one line says so, and the game plays on.
printf -- '%s\nquit\n' "$INTRO" >input.txt
SDL_AUDIODRIVER=nosuchdevice timeout 120 "$QUOBB3" -fast -trace trace.txt -play input.txt >stdout.txt ||
    fail "the game ended with status $? without a sound device"
[ "$(grep -c 'sound' stdout.txt)" = 1 ] && grep -q '^No sound device (.*): playing without sound$' stdout.txt ||
    fail "no single line about the missing sound device: $(cat stdout.txt)"
expect_closed_in_order
