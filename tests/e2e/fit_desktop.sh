# -fit on a 1920x1080 desktop (a bare X server): a window of the largest factor that fits,
# 4 (1280x960); Alt+Enter goes to full screen at the desktop's own 1920x1080 with the 4x
# picture in the middle on black, and back to the 1280x960 window; Scale2X all along.
set -euo pipefail
source "$QUOBB_TESTS/e2e/lib/xserver.bash"

fail() { echo "FAIL: $*" >&2; exit 1; }
start_x_server 1920x1080
ln -s "$QUOBB_DATA" data

# The credits screen (-t): a frame in the window, Alt+Enter, a frame in full screen, back.
printf -- '- x60\nfullscreen\n- x60\nfullscreen\n- x60\n' >input.txt
SDL_VIDEODRIVER=x11 timeout -k 5 60 "$QUOBB3" -t -s2x -fit -nosound -trace trace.txt -play input.txt \
    -dump frames -dumpframes 50,100,150 >game.txt || fail "the game failed: $(cat game.txt)"
grep -q '^video fullscreen 1920x1080$' trace.txt && grep -q '^video window 1280x960$' trace.txt ||
    fail "Alt+Enter did not switch between 1920x1080 and 1280x960: $(grep video trace.txt)"

size() { identify -format '%wx%h' "$1"; }
[ "$(size frames/display-000050.bmp)" = 1280x960 ] || fail "the window is $(size frames/display-000050.bmp)"
[ "$(size frames/display-000150.bmp)" = 1280x960 ] || fail "back, the window is $(size frames/display-000150.bmp)"
full=frames/display-000100.bmp
[ "$(size "$full")" = 1920x1080 ] || fail "full screen is $(size "$full")"
# The full screen's middle is the window's picture; around it everything is black.
convert "$full" -crop 1280x960+320+60 +repage middle.bmp
convert frames/display-000050.bmp frames/display-000050.png
[ "$(compare -metric AE middle.bmp frames/display-000050.png null: 2>&1 || true)" = 0 ] ||
    fail "full screen does not show the window's picture in its middle"
convert "$full" -fill black -draw 'rectangle 320,60 1599,1019' -format '%[fx:maxima]' info: >border.txt
[ "$(cat border.txt)" = 0 ] || fail "the border around the picture is not black"
echo "-fit: window 1280x960, full screen 1920x1080 with the 4x picture centred on black"
