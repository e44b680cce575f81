# start_x_server SIZE: a bare X server (Xvfb, no window manager) of SIZE ("1920x1080") for
# this test alone, as DISPLAY; stopped when the test ends. A test without Xvfb is skipped.
start_x_server() {
    command -v Xvfb >/dev/null || { echo "skipped: no Xvfb here (scripts/deps.sh installs it)"; exit 0; }
    # It takes the first display number free when it binds (a guess from lock files can lose
    # to another server starting at once), and does not reset when its last client leaves.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>display.txt 2>xvfb.log &
    x_server=$!
    trap 'kill "$x_server" 2>/dev/null && wait "$x_server" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
    [ -s display.txt ] || { echo "FAIL: Xvfb did not start: $(cat xvfb.log)" >&2; exit 1; }
    export DISPLAY=:$(cat display.txt)
    # What Xlib allocates for SDL's X11 driver and never frees is none of the game's doing.
    printf 'leak:libX11.so\n' >x11.supp
    export LSAN_OPTIONS="suppressions=$PWD/x11.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}
