# paint: faulty descriptions are refused with the file and line at fault, and
# the placement rules the pictures rely on (wrapping, used files moved and
# mirrored) put pixels where they belong.
set -euo pipefail
paint=$QUOBB_TOOLS/paint

# Each case: a description, then the message paint must give for it.
check_error() {
    printf '%b' "$1" > bad.pic
    if "$paint" bad.pic out.bmp 2> err.txt; then
        echo "accepted a faulty description: $1"; exit 1
    fi
    grep -qF -- "$2" err.txt || { echo "expected '$2', got: $(cat err.txt)"; exit 1; }
}
check_error 'rect 0 0 1 1 000000\n' "bad.pic:1: 'size' must come first"
check_error 'size 4 4\nfill nocolour\n' "bad.pic:2: unknown colour 'nocolour'"
check_error 'size 4 4\n# a comment\nrect 0 0 1 000000\n' "bad.pic:3: 'rect' takes 5 values, not 4"
check_error 'size 4 4\nellipse 1 1 x 1 000000\n' "bad.pic:2: 'x' is not a number"
check_error 'size 4 4\nellipse 1 1 nan 1 000000\n' "bad.pic:2: 'nan' is not a number"
check_error 'size 4 4\nshape\nrect 0 0 1 1 +\nend\noutline 1.5 000000\n' "bad.pic:5: '1.5' must be a whole number"
check_error 'size 4 4\nshape\nellipse 1 1 1 1 000000\nend\n' "bad.pic:3: inside a shape, use '+' or '-'"
check_error 'size 4 4\nshape\nrect 0 0 1 1 +\n' "bad.pic: a 'shape' is left open"
check_error 'size 4 4\nuse missing.pic\n' "missing.pic: cannot be read"
printf 'use loop.pic\n' > loop.pic
check_error 'size 4 4\nuse loop.pic\n' "nested too deeply"
check_error 'size 4 4\nsmudge 1 1\n' "bad.pic:2: unknown command 'smudge'"
check_error 'size 0 4\n' "a picture is 1"

# Pixel colours of a BMP, one "x,y #RRGGBB" per line.
pixels() { convert "$1" -depth 8 txt:- | sed -n 's/^\([0-9]*,[0-9]*\):.*\(#[0-9A-F]\{6\}\).*/\1 \2/p'; }

mkdir parts
printf 'rect 0 0 2 1 ff0000\n' > parts/mark.pic
cat > good.pic <<'PIC'
size 8 3
fill 000000
wrap
rect 6 0 4 1 ffffff     # runs off the right edge and back in on the left
use parts/mark.pic 8 1 1 flip
use parts/mark.pic 1 2 1.5
PIC
"$paint" good.pic good.bmp
pixels good.bmp > got.txt
cat > want.txt <<'TXT'
0,0 #FFFFFF
1,0 #FFFFFF
2,0 #000000
5,0 #000000
6,0 #FFFFFF
7,0 #FFFFFF
5,1 #000000
6,1 #FF0000
7,1 #FF0000
0,2 #000000
1,2 #FF0000
3,2 #FF0000
4,2 #000000
TXT
while read -r want; do
    grep -qxF "$want" got.txt || { echo "expected pixel $want"; grep "^${want%% *} " got.txt; exit 1; }
done < want.txt
