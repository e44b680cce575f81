# The real binary, headless: help, the fatal paths, and the three intro screens run
# from a played-back input file, with their frames dumped and a recording replayed.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Non-black pixels in rows [top, top + height) of a dumped frame.
lit() { convert "$1" -crop "320x$3+0+$2" +repage -format '%[fx:maxima>0]' info:; }
expect_rows() { # frame, then "top height 1|0" triples: text there or all black
    local frame=$1; shift
    while [ $# -gt 0 ]; do
        [ "$(lit "$frame" "$1" "$2")" = "$3" ] || fail "$frame rows $1..$(($1 + $2 - 1)) should be $([ "$3" = 1 ] && echo drawn || echo black)"
        shift 3
    done
}

# Help: the eight lines, status 0, before anything starts (no settings file).
"$QUOBB3" -bogus -w -h -b24 > help.txt || fail "-h must exit 0"
cat > help.expected <<'HELP'
-w : window mode (not fullscreen)
-fs : fullscreen (-x2 automatically added)
-x2 : zoom with no antialiasing
-s2x: zoom with Scale2X algorithm
-aa : zoom with antialiasing
-b16 : 16 bits video mode
-b24 : 24 bits video mode (may be useful if fade in/fade out looks crappy)
-h : help
HELP
diff help.expected help.txt || fail "help text"
"$QUOBB3" -fs --help > long-help.txt || fail "--help must exit 0"
diff help.expected long-help.txt || fail "--help must print the lines of -h"
"$QUOBB3" -s3x --version -w > version.txt 2> version.err || fail "--version must exit 0"
grep -Eqx 'quobb3 [0-9]+\.[0-9]+\.[0-9]+' version.txt || fail "version line: $(cat version.txt)"
[ ! -s version.err ] || fail "--version reads no other option: $(cat version.err)"
[ ! -e quobb3.cfg ] || fail "-h, --help and --version must not start the game"

# An empty data folder: the first picture missing is fatal. (With no data folder at all the
# game would look for the archives it was built or installed with.)
mkdir data
set +e
"$QUOBB3" -s3x -fs -help > nodata.txt 2> nodata.err; status=$?
set -e
[ $status -eq 1 ] || fail "missing data must exit 1, got $status"
[ "$(cat nodata.txt)" = "Error loading gfx file: font" ] || fail "missing data message: $(cat nodata.txt)"
# Mistyped options are still ignored, each named once on standard error.
printf 'ignoring unknown option: %s\n' -s3x -help | diff - nodata.err || fail "unknown option warnings"

# A picture that is no BMP: its bytes are kept in fuu.xxx for inspection.
mkdir broken && printf 'not a picture' > broken/font.bmp
mkdir -p bad/data && "$QUOBB_TOOLS/zdapack" create bad/data/gfx.zda broken/font.bmp > /dev/null
set +e
(cd bad && "$QUOBB3" > out.txt); status=$?
set -e
[ $status -eq 1 ] || fail "undecodable picture must exit 1"
grep -q "^Unable to load bitmap: " bad/out.txt || fail "undecodable message: $(cat bad/out.txt)"
cmp -s bad/fuu.xxx broken/font.bmp || fail "fuu.xxx must hold the entry's bytes"

# Automation options with values they cannot use: a message and status 1 before anything starts.
mkdir folder
for args in "-dumpevery 99999999999" "-dumpevery -4" "-play folder"; do
    set +e
    # shellcheck disable=SC2086
    "$QUOBB3" $args > refused.txt; status=$?
    set -e
    [ $status -eq 1 ] || fail "$args must exit 1, got $status"
    grep -Eq "^(Missing or bad value for option: -dumpevery|Unable to read input file: folder)$" refused.txt \
        || fail "$args message: $(cat refused.txt)"
done

rmdir data && ln -s "$QUOBB_DATA" data

# The intro, one poll per line (xN repeats). Poll n is seen by frame n's update.
cat > intro.txt <<'PLAY'
start x20   # start pressed and released while the logo slides: ignored
- x280
start       # polls 301, 302: released once the logo rests
-
- x10       # the warning ignores the start released before it
up          # polls 313, 314
-
- x20       # the notice waits; the file then ends, which ends the program in order
PLAY
"$QUOBB3" -fast -nosound -play intro.txt -record session.txt -trace trace.txt -dump frames -dumpevery 1 > out.txt \
    || fail "played-back intro must exit 0"
printf 'screen vorn\nscreen warning\nscreen opensource\n' | diff - <(grep '^screen' trace.txt) || fail "screen order"
grep -qx "GP2X: hardware timer closed" out.txt || fail "shut-down line"
grep -qx "mus_volume=100" quobb3.cfg || fail "settings not written"

# Frame 301 is the last of the logo, 302 the first of the warning, 314 of the notice.
[ "$(lit frames/frame-000301.bmp 0 240)" = 1 ] || fail "logo screen is black"
expect_rows frames/frame-000302.bmp 0 40 0  40 16 1  56 54 0  110 8 1  120 8 1  130 8 1  138 12 0 \
    150 8 1  160 8 1  170 8 1  178 22 0  200 8 1  208 32 0
cmp -s frames/frame-000302.bmp frames/frame-000313.bmp || fail "warning frames differ"
[ -e frames/frame-000314.bmp ] || fail "the notice never showed: the warning's release ended it"
expect_rows frames/frame-000314.bmp 0 40 0  40 16 1  56 24 0  80 8 1  90 8 1  100 8 1  108 12 0 \
    120 8 1  130 8 1  138 12 0  150 8 1  160 8 1  170 8 1  180 8 1  188 22 0  210 8 1  218 22 0

# The recorded session replays to the same frames.
"$QUOBB3" -fast -nosound -play session.txt -dump replay -dumpevery 1 > /dev/null || fail "replay must exit 0"
diff -r frames replay > /dev/null || fail "the replay's frames differ from the recorded session's"

# The stage-test option runs only the notice; a closed window ends the intro at once.
printf 'quit\n' > quit.txt
rm -f quobb3.cfg trace.txt
"$QUOBB3" -t -fast -nosound -play quit.txt -trace trace.txt > /dev/null || fail "closed window must exit 0"
printf 'screen opensource\n' | diff - <(grep '^screen' trace.txt) || fail "-t must run only the notice"
[ -e quobb3.cfg ] || fail "settings not written after a closed window"
echo ok
