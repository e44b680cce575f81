# Full screen on a real X server without a window manager (Xvfb), started with -fs and
# switched to with Alt+Enter from the enlarged window: the screen shows the whole picture,
# enlarged by a whole factor and uncut, under classic SDL and sdl12-compat alike.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb here (scripts/deps.sh installs it)"; exit 0; }

# A server of our own: it takes the first display number free at the moment it binds,
# which a guess from lock files (xvfb-run -a) can lose to another server starting at once;
# and it does not reset when its last client leaves, which would refuse the next game.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>display.txt 2>xvfb.log &
xvfb=$!
# Waited for, so that its display is free again, socket and lock removed, when we end.
trap 'kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
[ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=:$(cat display.txt)

ln -s "$QUOBB_DATA" data
# Under the sanitizers: what Xlib allocates for SDL's X11 driver and never frees is none of
# the game's doing (the other tests run on the dummy driver, without Xlib).
printf 'leak:libX11.so\n' >x11.supp
export LSAN_OPTIONS="suppressions=$PWD/x11.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Only the credits screen (-t), still for six seconds; in the second run Alt+Enter after one.
printf -- '- x360\n' >still.txt
printf -- '- x60\nfullscreen\n- x300\n' >toggled.txt

# The size of what is not black in a picture: "WxH".
drawn() { convert "$1" -trim -format '%wx%h' info:; }

# shows OPTIONS...: starts the game on a bare X server, takes the screen after three
# seconds, and compares what is drawn there with the dumped display of the same screen.
shows() {
    rm -rf frames screen.png
    SDL_VIDEODRIVER=x11 timeout -k 5 60 "$QUOBB3" -t -nosound -dump frames -dumpframes 100 "$@" >game.txt &
    local game=$!
    sleep 3
    import -window root screen.png
    wait $game || fail "$*: the game failed on $DISPLAY: $(cat game.txt)"
    [ -f screen.png ] || fail "$*: no screenshot"
    local display=frames/display-000100.bmp
    [ -f "$display" ] || fail "$*: no display was dumped"
    local want shown
    want=$(drawn "$display") shown=$(drawn screen.png)
    local ww=${want%x*} wh=${want#*x} sw=${shown%x*} sh=${shown#*x}
    # The picture may be enlarged by the library to fill the screen; cut, it would lose
    # rows or columns, and its sides would no longer keep one factor.
    local factor=$(((sw + ww / 2) / ww))
    [ "$factor" -ge 1 ] && [ $((sw - factor * ww)) -ge -2 ] && [ $((sw - factor * ww)) -le 2 ] &&
        [ $((sh - factor * wh)) -ge -2 ] && [ $((sh - factor * wh)) -le 2 ] ||
        fail "$*: the screen shows $shown of a picture that is $want (whole and uncut it is a multiple)"
    echo "$*: the screen shows the picture's $want as $shown"
}

shows -fs -play still.txt
shows -s2x -play toggled.txt
