# Every shipped stage is solved by its run, played through the real game flow: the saved
# progress of the stage before, "CONTINUE", the third story picture, the opening cut
# short, the run into the open door. The stage is complete with no life lost and with at
# least 25 seconds left. The run must also leave a hand room (stagetime): at most 2
# one-frame windows and at least 95 % of its boundaries taking a frame either way.
source "$QUOBB_TESTS/e2e/lib/game.bash"
ship_data
mkdir -p shipped
"$QUOBB_TOOLS/zdapack" extract data/maps.zda shipped >/dev/null

# Stages whose runs are known to fall short of the timing targets, while they are reworked:
# their measure is shown, not enforced. Take a stage out once its run meets the targets (the
# test says so when one does).
#   6      3 one-frame windows (the acid fish's lanes), 95.3 % of boundaries taking a frame
#          either way
TIMING_EXCEPTIONS=" 6 "

# check_timing N: the stage's run measured by stagetime against the targets.
check_timing() {
    local name summary windows share
    name=quobb3$(printf %02d "$1")
    summary=$("$QUOBB_TOOLS/stagetime" "shipped/$name.bin" "$RUNS/$name.input" | grep '^summary ')
    windows=$(sed 's/.* one_frame \([0-9]*\) .*/\1/' <<<"$summary")
    share=$(sed 's/.* takes_one \([0-9.]*\)% .*/\1/' <<<"$summary")
    echo "stage $1 timing: $summary"
    if [ "$windows" -le 2 ] && awk -v s="$share" 'BEGIN { exit !(s >= 95) }'; then
        [[ "$TIMING_EXCEPTIONS" != *" $1 "* ]] || echo "stage $1 now meets the timing targets: take it out of TIMING_EXCEPTIONS"
    elif [[ "$TIMING_EXCEPTIONS" == *" $1 "* ]]; then
        echo "stage $1 falls short of the timing targets (a known exception)"
    else
        fail "stage $1: $windows one-frame windows (at most 2) and $share % of boundaries taking a frame either way (at least 95)"
    fi
}

for n in ${STAGES:-1 2 3 4 5 6 7 8 9 10}; do
    [ -f "$RUNS/quobb3$(printf %02d $n).input" ] || fail "stage $n has no solution run"
    rm -f savegame.dat
    [ $n = 1 ] || save_progress $((n - 1))
    {
        echo "$INTRO"
        echo "$CHOOSE_FIRST_ITEM" # "NEW GAME" for stage 1, else "CONTINUE"
        if [ $n = 1 ]; then
            for _ in a b c; do echo "$STORY_PICTURE"; done
        else
            echo "$STORY_PICTURE"
        fi
        play_stage $n
    } >input.txt
    play input.txt
    expect_order "stage $n lives 6 score 0 .*" "complete $n score [0-9]+ lives [0-9]+ time [0-9]+"
    expect_no_line 'death .*'
    left=$(grep -E "^complete $n " trace.txt | sed 's/.* time //')
    [ "$left" -ge 25 ] || fail "stage $n finished with only $left s left"
    echo "stage $n: $(grep -E "^complete $n " trace.txt)"
    check_timing $n
done
