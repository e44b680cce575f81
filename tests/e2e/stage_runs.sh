# Every shipped stage is solved by its run, played through the real game flow: the saved
# progress of the stage before, "CONTINUE", the third story picture, the opening cut
# short, the run into the open door. The stage is complete with no life lost and with at
# least 25 seconds left.
source "$QUOBB_TESTS/e2e/lib/game.bash"
ship_data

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
done
