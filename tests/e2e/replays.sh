# A recorded session replays the same way every time: -record writes the session's random
# seed first and -play draws everything from it (a file without one from a fixed seed), so
# the default hiscore names and the trace agree however fast or late the game runs. Trace
# and recording files that cannot be written, and input files too large to be sessions,
# end the game with one line and status 1.
source "$QUOBB_TESTS/e2e/lib/game.bash"
pack_data
mkdir -p a b c

# Plays input in folder dir with extra options; the hiscores written and the trace stay there.
run_in() {
    local dir=$1 input=$2
    shift 2
    (cd "$dir" && ln -sf ../data data && rm -f hiscores.dat &&
        timeout -k 10 300 "$QUOBB3" -nosound -trace trace.txt -play "../$input" "$@" >stdout.txt)
}
same() { cmp -s "$1" "$2" || fail "$1 and $2 differ"; }

# The intro, then the first run to the title's hiscore table (written, with default names,
# once the intro is over), then the window closed.
{
    echo 'seed 5'
    echo "$INTRO"
    printf -- '- x30\nquit\n'
} >seeded.txt
run_in a seeded.txt -fast -record ../recorded.txt
sleep 1.5 # another time of day, and paced at 60 frames a second rather than at once
run_in b seeded.txt
same a/hiscores.dat b/hiscores.dat
same a/trace.txt b/trace.txt
grep -qx 'seed 5' recorded.txt || fail "the recording names no seed: $(head -3 recorded.txt)"
run_in c recorded.txt -fast
same a/hiscores.dat c/hiscores.dat
same a/trace.txt c/trace.txt

# Another seed draws another table; no seed at all is the same fixed one every time.
sed 's/^seed 5$/seed 6/' seeded.txt >other.txt
run_in c other.txt -fast
cmp -s a/hiscores.dat c/hiscores.dat && fail "seed 6 drew the table of seed 5"
grep -v '^seed' seeded.txt >unseeded.txt
run_in b unseeded.txt -fast
sleep 1.5
run_in c unseeded.txt -fast
same b/hiscores.dat c/hiscores.dat

# expect_refusal LINE COMMAND...: the command ends with status 1 and this one line.
expect_refusal() {
    local line=$1 status=0
    shift
    "$@" >out.txt 2>&1 || status=$?
    [ "$status" = 1 ] || fail "status $status, not 1, for: $* ($(cat out.txt))"
    [ "$(cat out.txt)" = "$line" ] || fail "said \"$(cat out.txt)\" rather than \"$line\""
}
touch plainfile
for option in -trace -record; do
    expect_refusal "Unable to write plainfile/out.txt: Not a directory" \
        "$QUOBB3" -fast -nosound "$option" plainfile/out.txt -play seeded.txt
    expect_refusal "Unable to write /dev/full: No space left on device" \
        "$QUOBB3" -fast -nosound "$option" /dev/full -play seeded.txt
done
head -c $((4 * 1024 * 1024 + 1)) /dev/zero >huge.txt
expect_refusal "Input file larger than 4 MiB, not played: huge.txt" "$QUOBB3" -fast -nosound -play huge.txt
