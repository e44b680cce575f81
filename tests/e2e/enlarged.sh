# The enlarged display, as the real program presents it: for a dumped frame, the 640x480
# display (-x2, -s2x, -aa, and -fs, which enlarges plainly) against the 320x240 back buffer.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

ln -s "$QUOBB_DATA" data
FRAME=000420 # the warning screen: text in several colours on black
printf -- '- x600\njump\n-\n' >input.txt

# differ A B: the number of pixels in which two pictures of one size differ.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

for mode in -x2 -fs -s2x -aa; do
    rm -rf frames
    "$QUOBB3" "$mode" -fast -nosound -play input.txt -dump frames -dumpframes 420 >/dev/null ||
        fail "$mode: the run failed"
    back=frames/frame-$FRAME.bmp display=frames/display-$FRAME.bmp
    [ -f "$display" ] || fail "$mode: no display was dumped"
    [ "$(identify -format '%wx%h' "$back")" = 320x240 ] || fail "$mode: the back buffer is not 320x240"
    [ "$(identify -format '%wx%h' "$display")" = 640x480 ] || fail "$mode: the display is not 640x480"
    [ "$(convert "$back" -format '%[fx:maxima>0]' info:)" = 1 ] || fail "$mode: the frame shows nothing"

    # The back buffer's colours as the SDL in use puts them on the display.
    "$QUOBB_SDL_CONVERT" "$back" shown.bmp || fail "$mode: the back buffer cannot be converted"
    convert shown.bmp -sample 200% plain.bmp
    # Plain doubling and smoothing keep the back buffer's pixel at the top left of each 2x2
    # cell (Scale2X may take a neighbour's there).
    if [ "$mode" != -s2x ]; then
        convert "$display" -sample 50% corners.bmp # the top left pixel of each cell
        [ "$(differ corners.bmp shown.bmp)" = 0 ] || fail "$mode: the cells do not start with the back buffer's pixels"
    fi
    changed=$(differ "$display" plain.bmp)
    case $mode in
    -x2 | -fs) [ "$changed" = 0 ] || fail "$mode: $changed pixels differ from plain doubling" ;;
    # Scale2X and smoothing only touch edges: some pixels, but few.
    -s2x | -aa) [ "$changed" -gt 0 ] && [ "$changed" -lt 60000 ] ||
        fail "$mode: $changed pixels differ from plain doubling" ;;
    esac
    echo "$mode: $changed of 307200 pixels differ from plain doubling"
done

# By 3 and 4 the dumped display has the enlarged size; plain blocks are the back buffer
# enlarged, the filters change some edges only, and the factor stays whichever filter
# option comes first. -fit takes what the driver tells of its desktop (classic SDL's dummy
# driver tells nothing, and gets 2).
for mode in "-x3" "-x4" "-s2x -x3" "-x4 -s2x" "-x3 -aa" "-fit"; do
    rm -rf frames
    # shellcheck disable=SC2086 # the mode is two options at times
    "$QUOBB3" $mode -fast -nosound -play input.txt -dump frames -dumpframes 420 >/dev/null ||
        fail "$mode: the run failed"
    back=frames/frame-$FRAME.bmp display=frames/display-$FRAME.bmp
    size=$(identify -format '%wx%h' "$display")
    case $mode in *3*) factor=3 ;; *4*) factor=4 ;; *) factor=$((${size%x*} / 320)) ;; esac
    [ "$size" = "$((320 * factor))x$((240 * factor))" ] || fail "$mode: the display is $size"
    convert "$back" -sample "$((100 * factor))%" plain.bmp
    changed=$(differ "$display" plain.bmp)
    case $mode in
    -x3 | -x4 | -fit) [ "$changed" = 0 ] || fail "$mode: $changed pixels differ from plain blocks" ;;
    *) [ "$changed" -gt 0 ] && [ "$changed" -lt $((15000 * factor * factor)) ] ||
        fail "$mode: $changed pixels differ from plain blocks" ;;
    esac
    echo "$mode: $changed of $((76800 * factor * factor)) pixels differ from plain blocks"
done
