# The timing tool against the real game: copies of shipped runs with boundaries moved, as
# stagetime measures them, played through the game flow as the stage test plays a run. A
# copy the tool says finishes completes the stage without a death, one it says is lost
# dies before any stage end, and one that ends without the door neither dies nor completes.
source "$QUOBB_TESTS/e2e/lib/game.bash"
ship_data
mkdir -p shipped
"$QUOBB_TOOLS/zdapack" extract data/maps.zda shipped >/dev/null

# The table's rows as "BOUNDARY -2 -1 +1 +2", whatever the controls column holds.
cells() {
    "$QUOBB_TOOLS/stagetime" --all "$@" |
        awk '$1 ~ /^[0-9]+$/ && $2 ~ /^[0-9]+$/ { sub(/ +one-frame$/, ""); print $1, $(NF-4), $(NF-3), $(NF-2), $(NF-1) }'
}

# play_variant N SHIFTS: writes the copy with stagetime, plays it and compares the ends.
play_variant() {
    local n=$1 shifts=$2 name
    name=quobb3$(printf %02d "$n")
    local expected
    expected=$("$QUOBB_TOOLS/stagetime" --variant "$shifts" variant.input "shipped/$name.bin" "$RUNS/$name.input")
    rm -f savegame.dat
    save_progress $((n - 1))
    {
        echo "$INTRO"
        echo "$CHOOSE_FIRST_ITEM"
        echo "$STORY_PICTURE"
        printf 'jump\n-\n'
        cat variant.input
        echo '- x370'
    } >input.txt
    play input.txt
    # The first end of the first life: a death or the stage complete.
    local first
    first=$(grep -E "^(death |complete $n )" trace.txt | head -1 | cut -d' ' -f1 || true)
    case "$expected" in
    finishes) [ "$first" = complete ] || fail "stage $n, $shifts: stagetime says it finishes, the game: ${first:-no end}" ;;
    "lost at"*) [ "$first" = death ] || fail "stage $n, $shifts: stagetime says '$expected', the game: ${first:-no end}" ;;
    *) [ -z "$first" ] || fail "stage $n, $shifts: stagetime says '$expected', the game: $first" ;;
    esac
    echo "stage $n, $shifts: $expected"
    outcomes+=" ${expected%% *}"
}

outcomes=
for n in 6 10; do
    name=quobb3$(printf %02d $n)
    cells "shipped/$name.bin" "$RUNS/$name.input" >cells.txt
    # A sample of single shifts: the first boundaries where a shift dies, misses the door
    # and finishes, one of each for every shift, and every thirtieth boundary besides.
    picked=()
    for kind in d+ nodoor ok; do
        for column in 2 3 4 5; do
            b=$(awk -v c=$column -v k="$kind" 'index($c, k) == 1 {print $1; exit}' cells.txt)
            [ -n "$b" ] && picked+=("$b:$(sed -n "$((column - 1))p" <<<$'-2\n-1\n1\n2')")
        done
    done
    for b in $(awk 'NR % 30 == 0 {print $1}' cells.txt); do picked+=("$b:1" "$b:-1"); done
    for shift in $(printf '%s\n' "${picked[@]}" | sort -u); do play_variant $n "$shift"; done
    # A jittered stretch: eight boundaries in a row, a frame either way.
    play_variant $n "40:1 41:-1 42:1 43:-1 44:1 45:-1 46:1 47:-1"
done
# A sample that only finishes (or only fails) would prove little.
for kind in finishes lost; do
    [[ "$outcomes" == *" $kind"* ]] || fail "the sample holds no copy that $kind"
done
