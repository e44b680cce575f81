#!/usr/bin/env bash
# What each frame of the full game costs on the handheld: the handheld build plays the
# full-game run (the e2e run: the ten stages by their solution runs, the story, the hiscore
# entry and the title) under qemu-arm with a plugin that counts the ARM instructions of
# every frame of the main thread and every mixing period of the audio thread. Prints per
# kind of frame the average and the worst as a share of the handheld's frame: 3.3 M cycles
# (200 MHz / 60), at 1.5 cycles an instruction. Audio is taken per frame's worth of mixing
# (22050 / 60 sample frames, in the mixer's periods of 128), from the periods that ended
# while frames of that kind ran; "worst" adds the worst main frame and the worst audio.
#
#   bench/handheld_cost.sh [HOST_BUILD [HANDHELD_BUILD]]   (defaults build, build-handheld)
set -euo pipefail
cd "$(dirname "$0")/.."
host=$(realpath "${1:-build}")
arm=$(realpath "${2:-build-handheld}")
[ -x "$arm/quobb3" ] || { echo "no handheld build in $arm: make handheld first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

gcc -O2 -Wall -Wextra -shared -fPIC bench/handheld/framecost.c -o "$work/framecost.so"

# The frame governor, and the wait of the screens that poll without it (the story
# pictures, the key release waits), end frames; the pacing restart after loading ends a
# span of loading. The marks: the dimming, the stage-complete sequence and the hiscore
# entry; and the trace, one call per trace line.
roles=(frame=controlFPS frame=gp2x_timer_delay restart=initFPS mark=darken mark=stageComplete
    mark=checkHiscore trace=trace)
args=()
for r in "${roles[@]}"; do
    m=${r#*=}
    s=$(arm-linux-gnueabi-nm "$arm/quobb3" | awk -v m="$m" '$2 == "T" && index($3, "_Z" length(m) m) == 1 {print $3}')
    [ "$(echo "$s" | wc -w)" = 1 ] || { echo "cannot tell the function $m in $arm/quobb3" >&2; exit 1; }
    args+=("${r%%=*}=$s")
done
plugin=$work/framecost.so,out=$work/cost.txt,$(IFS=,; echo "${args[*]}")

export QUOBB_TESTS=$PWD/tests QUOBB_DATA=$host/data QUOBB_TOOLS=$host/tools
source tests/e2e/lib/menus.bash
cd "$work"
ship_data
{
    echo "$INTRO"
    echo "$NEW_GAME"
    for n in 1 2 3 4 5 6 7 8 9 10; do play_stage $n; done
    for _ in d e; do echo "$STORY_PICTURE"; done
    typed start
    echo '- x300'
} >input.txt
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_LD_PREFIX=$arm/sysroot \
    qemu-arm -plugin "$plugin" "$arm/quobb3" -fast -trace trace.txt -play input.txt >/dev/null
if grep -q '^X' cost.txt; then
    echo "never entered: $(grep '^X' cost.txt | cut -d' ' -f2)" >&2
    exit 1
fi
grep -q '^complete 10 ' trace.txt || { echo "the run did not finish the game" >&2; exit 1; }

awk -v budget=3300000 -v cpi=1.5 -v periods=$((22050 * 1000 / 60 / 128)) '
FNR == NR { events[++nevents] = $0; next }
function share(n) { return 100 * n * cpi / budget }
$1 == "F" {
    marks = $3
    for (t = 0; t < $4; t++) {
        e = events[++seen]
        split(e, w, " ")
        if (w[1] == "screen") state = "intro"
        else if (w[1] == "title") state = "title"
        else if (w[1] == "story") { state = "story"; storyshown = 1 }
        else if (w[1] == "stage") { state = "stage"; played = 0 }
        else if (w[1] == "complete" || w[1] == "saved" || w[1] == "hiscore" || w[1] == "game") state = "between"
    }
    if (int(marks / 2) % 2) state = "tally"         # stageComplete
    if (int(marks / 4) % 2) state = "hiscore entry" # checkHiscore
    kind = state
    # a story picture is loaded and drawn once; the frames of its screen are the polls after
    if (state == "story" && storyshown) kind = "story picture"
    storyshown = 0
    if (state == "stage") {
        dimmed = marks % 2
        if (!dimmed) { kind = "play"; played = 1 }
        else kind = played ? "dimmed in play" : "dimmed opening"
    }
    n[kind]++; sum[kind] += $2; if ($2 > worst[kind]) worst[kind] = $2
    next
}
$1 == "A" {
    # a frame of audio: the last three periods, taken to a frame of samples
    p3 = p2; p2 = p1; p1 = $2
    if (!kind) next
    an[kind]++; asum[kind] += $2; all += $2; alln++
    if (p3 != "") { a = (p1 + p2 + p3) * periods / 3000; if (a > aworst[kind]) aworst[kind] = a; if (a > allworst) allworst = a }
}
END {
    printf "%-16s %7s %15s %15s %15s\n", "kind of frame", "frames", "main avg/worst", "audio avg/worst", "total avg/worst"
    split("play,dimmed opening,tally,title,story,story picture,hiscore entry,dimmed in play,intro", order, ",")
    for (i = 1; i in order; i++) {
        k = order[i]
        if (!n[k]) continue
        aa = an[k] ? asum[k] / an[k] * periods / 1000 : all / alln * periods / 1000
        aw = aworst[k] ? aworst[k] : allworst
        printf "%-16s %7d %6.1f%% %6.1f%% %6.1f%% %6.1f%% %6.1f%% %6.1f%%\n", k, n[k],
            share(sum[k] / n[k]), share(worst[k]), share(aa), share(aw),
            share(sum[k] / n[k] + aa), share(worst[k] + aw)
    }
    printf "(%% of 3.3 M cycles at 1.5 cycles an instruction; %d audio periods of 128 sample frames)\n", alln
}' trace.txt cost.txt
