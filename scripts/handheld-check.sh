#!/usr/bin/env bash
# The handheld build checked against the host's: its unit tests under qemu-user, then the
# stage runs and the full-game run played by both builds, each play's trace, exit status,
# output, saved files and dumped frames compared. Any difference fails: the game's logic
# and drawing must not depend on the machine.
#   scripts/handheld-check.sh HOST_BUILD HANDHELD_BUILD [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
host=$(realpath "$1")
arm=$(realpath "$2")
jobs=${3:-4}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QEMU_LD_PREFIX=$arm/sysroot

echo "== handheld unit tests under qemu-arm"
(cd "$arm" && ctest -j "$jobs" --output-on-failure)

work=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "keeping the plays in $work"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

# Without a hiscore table the game draws a fresh one from a seed taken from the clock, and
# the water's phases and the saved progress's key follow from it: both builds start from
# the same table instead, made once by the host build.
mkdir -p "$work/table/data"
cp "$host"/data/*.zda "$work/table/data/"
printf -- '- x600\njump\n- x2\njump\n- x2\njump\n- x20\n' >"$work/table/input"
(cd "$work/table" && "$host/quobb3" -fast -nosound -play input >/dev/null)
export TABLE=$work/table/hiscores.dat
[ -f "$TABLE" ] || { echo "FAIL: the host build wrote no hiscore table"; exit 1; }

# A stand-in for the game that runs one build and keeps what each play left, numbered in
# the order of the plays: the test scripts make the same plays for both builds.
cat >"$work/recorder" <<'REC'
#!/usr/bin/env bash
[ -f hiscores.dat ] || cp "$TABLE" hiscores.dat
n=$(($(cat "$RECORD/count" 2>/dev/null || echo 0) + 1))
echo $n >"$RECORD/count"
out=$RECORD/$n
mkdir -p "$out"
trace="" dump=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case ${args[i]} in
    -trace) trace=${args[i + 1]} ;;
    -dump) dump=${args[i + 1]} ;;
    esac
done
# Plays that dump no frames of their own dump a sample.
[ -n "$dump" ] || { dump=sampled && args+=(-dump sampled -dumpevery 97); }
set +e
$GAME "${args[@]}" | tee "$out/stdout"
rc=${PIPESTATUS[0]}
echo "$rc" >"$out/status"
[ -n "$trace" ] && [ -f "$trace" ] && cp "$trace" "$out/trace"
for f in savegame.dat hiscores.dat quobb3.cfg; do [ -f "$f" ] && cp "$f" "$out/$f"; done
[ -n "$dump" ] && [ -d "$dump" ] && (cd "$dump" && md5sum * >"$out/frames")
exit "$rc"
REC
chmod +x "$work/recorder"

# play BUILD NAME SCRIPT [STAGES]: one end-to-end script with the game of BUILD.
play() {
    local game=$1 name=$2 script=$3 stages=${4:-}
    mkdir -p "$work/$name"
    RECORD=$work/$name GAME=$game STAGES=$stages QUOBB3=$work/recorder QUOBB_DATA=$host/data \
        QUOBB_TOOLS=$host/tools QUOBB_TESTS=$PWD/tests \
        bash tests/run-e2e.sh "$PWD/tests/e2e/$script" >"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log"; echo "FAIL: $name"; return 1; }
}

runs=(full_game)
for f in tests/runs/quobb3[0-9][0-9].input; do
    n=$(basename "$f" .input)
    runs+=("stage$((10#${n#quobb3}))")
done
echo "== ${#runs[@]} runs with the host build and under qemu-arm"
pids=()
for r in "${runs[@]}"; do
    for b in host arm; do
        if [ $b = host ]; then game=$host/quobb3; else game="qemu-arm $arm/quobb3"; fi
        if [ "$r" = full_game ]; then
            play "$game" "$b-$r" full_game.sh &
        else
            play "$game" "$b-$r" stage_runs.sh "${r#stage}" &
        fi
        pids+=($!)
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    done
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ $failed = 0 ] || { echo "FAIL: a run did not pass"; exit 1; }

for r in "${runs[@]}"; do
    if ! diff -r "$work/host-$r" "$work/arm-$r" >"$work/$r.diff"; then
        head -40 "$work/$r.diff"
        echo "FAIL: $r differs between the host build and the handheld build"
        failed=1
        continue
    fi
    plays=$(cat "$work/host-$r/count")
    lines=$(find "$work/host-$r" -name trace -exec cat {} + | wc -l)
    frames=$(find "$work/host-$r" -name frames -exec cat {} + | wc -l)
    echo "same: $r ($plays plays, $lines trace lines, $frames frames)"
done
[ $failed = 0 ] || exit 1
echo "handheld: ${#runs[@]} passed, 0 failed"
