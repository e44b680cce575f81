# The hiscore name entry after a game over, and the hiscore table it opens: letters step
# up and down through A..Z and the blank, the cursor moves both ways, start stores what
# stands up to the cursor; leaving the eighth place stores all eight; start held as the
# entry opens stores "A"; Escape stores what stands and is not taken again by the continue
# question. The new entry blinks in the table until the table is closed.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
pack_menu_data

# run_entry NAME-INPUT: a game over with six points, then the entry, then "no" to the
# continue question, which opens the title on the hiscore table.
run_entry() {
    write_hiscores
    {
        echo "$INTRO"
        echo "$NEW_GAME"
        game_over_with_six
        echo '- x3' # the wait for the confirm to be let go
        echo "$1"
        typed right # no more
        echo "$2"
    } >input.txt
    play input.txt "${@:3}"
}

# B, then C, then Z in the third place; back to the second; start.
entry='up
-
right
-
up
-
up
-
right
-
down
-
down
-
left
-
start
-'
# The table, closed, opened again.
table="- x200
$(typed jump)
$(typed jump)
- x150"
run_entry "$entry" "$table" -dump counted -dumpevery 10
expect_order 'game over 1 score 6' 'hiscore rank 5 name BC score 6' 'continue no' \
    'menu hiscores' 'menu choose hiscores'

# The same run again, dumping the frames of the table while the entry is new and after.
last=$(ls counted | sed 's/[^0-9]//g' | sort -n | tail -1)
last=$((10#$last))
run_entry "$entry" "$table" -dump new -dumpframes "$(seq -s, $((last - 300)) $((last - 180)))"
blink_runs new 48 $((48 + 18 * 5)) 224 16 >new-row.txt
expect_blinking new-row.txt "the new entry"
blink_runs new 48 48 224 16 >top-row.txt
expect_still top-row.txt "the top entry"
run_entry "$entry" "$table" -dump later -dumpframes "$(seq -s, $((last - 130)) $((last - 10)))"
blink_runs later 48 $((48 + 18 * 5)) 224 16 >later-row.txt
expect_still later-row.txt "the entry once the table was closed"

# Eight places: leaving the last stores the name at once, without start.
eight=''
for letter in 1 2 3 4 5 6 7 8; do eight+="up"$'\n-\n'"right"$'\n-\n'; done
run_entry "$eight" '- x10'
expect_line 'hiscore rank 5 name BBBBBBBB score 6'

# Start already held as the entry opens: "A" once it is let go. The pause that leaves
# "GAME OVER!" is let go while start is held.
write_hiscores
{
    echo "$INTRO"
    echo "$NEW_GAME"
    game_over_with_six | sed '$d' | sed '$d' # all but the jump that leaves "GAME OVER!"
    echo 'pause'
    echo 'start x5'
    echo '-'
    typed right
    echo '- x10'
} >input.txt
play input.txt
expect_line 'hiscore rank 5 name A score 6'

# Escape ends the entry with the name as it stands, and answers no to the continue question.
write_hiscores
{
    echo "$INTRO"
    echo "$NEW_GAME"
    game_over_with_six
    echo '- x3'
    printf 'up\n-\nright\n-\nup\n-\n'
    typed escape
    echo '- x10'
    typed escape
    echo '- x10'
} >input.txt
play input.txt
expect_order 'hiscore rank 5 name BB score 6' 'continue no' 'title'
expect_no_line 'menu hiscores' # the second Escape answered the question, not the first
