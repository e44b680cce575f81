# The whole game in one played-back run: "NEW GAME", the three story pictures, the ten
# shipped stages by their solution runs, the ending's two pictures, the hiscore entry,
# and the title's hiscore table with the new entry blinking at the top. The stages are
# the shipped ones; only the title stage is a still one, so that the blink is all that
# changes in the table's rows.
source "$QUOBB_TESTS/e2e/lib/menus.bash"
ship_data
mkdir -p shipped
"$QUOBB_TOOLS/zdapack" extract data/maps.zda shipped >/dev/null
stage quobb300 "$STILL_TITLE"
cp shipped/quobb3{01,02,03,04,05,06,07,08,09,10}.bin stages/
"$QUOBB_TOOLS/zdapack" create data/maps.zda stages/*.bin >/dev/null
# A table of small scores: the default one draws its scores at random up to 1099, which a
# perfect game need not beat, and the blink is looked for on the top row.
write_hiscores

{
    echo "$INTRO"
    echo "$NEW_GAME"
    for n in 1 2 3 4 5 6 7 8 9 10; do play_stage $n; done
    for _ in d e; do echo "$STORY_PICTURE"; done
    typed start # the entry: the name drawn for it
    echo '- x300' # the table
} >input.txt
play input.txt -dump counted -dumpevery 10

expect_order 'menu choose new game' 'story a' 'story b' 'story c' \
    'stage 1 lives 6 score 0 .*' 'complete 1 .*' 'saved 1' \
    'stage 2 .*' 'complete 2 .*' 'saved 2' 'stage 3 .*' 'complete 3 .*' 'saved 3' \
    'stage 4 .*' 'complete 4 .*' 'saved 4' 'stage 5 .*' 'complete 5 .*' 'saved 5' \
    'stage 6 .*' 'complete 6 .*' 'saved 6' 'stage 7 .*' 'complete 7 .*' 'saved 7' \
    'stage 8 .*' 'complete 8 .*' 'saved 8' 'stage 9 .*' 'complete 9 .*' 'saved 9' \
    'stage 10 .*' 'complete 10 .*' 'ending' 'story d' 'story e' \
    'hiscore rank 0 name [A-Z ]+ score [0-9]+' 'title' 'title hiscores rank 0'
expect_no_line 'death .*'
grep '^complete ' trace.txt

# The last frames, every 10th of the table's 300: the new entry on the top row blinks, 32
# frames on and 32 off, so it shows the same for 3 or 4 dumps at a time.
mkdir table
ls counted | sort | tail -28 | while read -r frame; do cp "counted/$frame" table/; done
blink_runs table 48 48 224 16 >top-row.txt
expect_blinking top-row.txt "the new entry at the top" '3|4'
