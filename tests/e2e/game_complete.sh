# Stages completed one after the other: the bonuses, the saved progress after stages 1 to
# 9, "CONTINUE" starting the next stage with only the last story picture, the ending
# after stage 10, and "CONTINUE" with stage 10 saved going straight to the ending.
source "$QUOBB_TESTS/e2e/lib/game.bash"

# No rings: the door is open, a few steps away.
SHORT='
....................
....................
....................
....................
....................
....................
....................
....................
....................
....Dd..............
.@..Ee..............
XXXXXXXXXXXXXXXXXXXX'
for n in 01 02 03 04 05 06 07 08 09 10; do stage "quobb3$n" "$SHORT"; done
pack_data

# Cuts the opening short, walks into the door and waits out the stage-complete sequence.
complete_stage() {
    typed jump
    echo 'right x40'
    echo '- x400'
}
new_game() {
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM"
    for _ in a b c; do echo "$STORY_PICTURE"; done
}
continue_game() {
    echo "$INTRO"
    echo "$CHOOSE_FIRST_ITEM" # the menu opens on "CONTINUE" when progress is saved
}
quit_stage() {
    typed jump
    typed pause
    typed right
    typed jump
    typed left
}

# Two stages, then the third is left: the second is saved.
{
    new_game
    complete_stage
    complete_stage
    quit_stage
} >input.txt
play input.txt
# 149 seconds and 6 lives: 155 points, a new hundred and so a seventh life.
expect_order 'stage 1 lives 6 score 0 .*' 'complete 1 score 155 lives 7 time 149' \
    'stage 2 lives 7 score 155 .*' 'complete 2 score 311 lives 8 time 149' 'stage 3 .*' 'quit yes'
# Each stage starts its own music, and the stage-complete tune plays before the score count.
expect_order 'music 0.quobb3-title' 'title' 'music 1.labyrinth' 'stage 1 .*' 'music x.levelcomplete' \
    'complete 1 .*' 'music 2.anctemple' 'stage 2 .*' 'music x.levelcomplete' 'complete 2 .*' \
    'music 3.happytimes' 'stage 3 .*' 'quit yes' 'music 0.quobb3-title' 'title'

{
    continue_game
    echo "$STORY_PICTURE" # only c
    quit_stage
} >input.txt
play input.txt
expect_order 'menu choose continue' 'story c' 'stage 3 lives 6 score 0 .*'
expect_no_line 'story [ab]'

# The whole game: every stage from 1 to 9 is saved, stage 10 leads to the ending.
rm savegame.dat
{
    new_game
    for _ in 1 2 3 4 5 6 7 8 9 10; do complete_stage; done
    for _ in d e; do echo "$STORY_PICTURE"; done
    echo 'start
- x3' # the hiscore entry
} >input.txt
play input.txt
for n in 1 2 3 4 5 6 7 8 9; do expect_line "saved $n"; done
expect_no_line 'saved 10'
expect_order 'complete 9 .*' 'stage 10 .*' 'complete 10 .*' 'ending' 'story d' 'story e' 'hiscore rank 0 .*' 'title'

{
    continue_game
    echo "$STORY_PICTURE" # only c
    quit_stage
} >input.txt
play input.txt
expect_order 'story c' 'stage 10 lives 6 score 0 .*'

# Stage 10 saved (the game itself never saves it): the ending at once, no entry for no score.
printf '\x70\x57\x3a\x94' >savegame.dat # stage 10 with key 1
{
    continue_game
    for _ in d e; do echo "$STORY_PICTURE"; done
} >input.txt
play input.txt
expect_order 'menu choose continue' 'ending' 'story d' 'story e' 'hiscore none 0' 'title'
expect_no_line 'stage .*'
expect_no_line 'story [abc]'
