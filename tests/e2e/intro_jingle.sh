# The logo screen ends by itself once the studio jingle has played out: run the game
# headless with nothing pressed, record every poll, and read from the recording when
# the jingle played ("silent" marks the polls with no music playing).
set -euo pipefail
ln -s "$QUOBB_DATA" data
# SDL turns the TERM signal into a closed window, so the game ends in order and the
# recording is complete. The game runs in real time, so wait for the next screen (up to
# 30 s on a loaded machine) rather than for a fixed time.
"$QUOBB3" -record polls.txt -trace trace.txt >/dev/null &
game=$!
for _ in $(seq 300); do
    grep -qx "screen warning" trace.txt 2>/dev/null && break
    sleep 0.1
done
kill -TERM $game
wait $game || true

grep -qx "screen vorn" trace.txt
grep -qx "screen warning" trace.txt || { echo "the logo screen never ended"; cat polls.txt; exit 1; }

# One word per poll: "silent" or "music"; nothing may be held before the jingle ends.
polls=$(awk '!/^#/ && !/^seed / {
  n = 1; silent = 0; held = 0
  for (i = 1; i <= NF; i++) {
    if ($i ~ /^x[0-9]+$/) n = substr($i, 2) + 0
    else if ($i == "silent") silent = 1
    else if ($i != "-" && $i != "quit") held = 1
  }
  for (k = 0; k < n; k++) print (held ? "held" : (silent ? "silent" : "music"))
}' polls.txt)

# The logo slides in silently for about 150 frames, then the jingle plays once.
runs=$(echo "$polls" | uniq -c | awk '{print $2 ":" $1}' | head -3 | tr '\n' ' ')
read -r slide jingle after <<<"$runs"
[[ $slide == silent:* && $jingle == music:* && $after == silent:* ]] ||
  { echo "unexpected polls: $runs"; exit 1; }
slideFrames=${slide#silent:}
jingleFrames=${jingle#music:}
(( slideFrames >= 140 && slideFrames <= 160 )) || { echo "the logo slid for $slideFrames frames"; exit 1; }
# 60 frames a second: the jingle lasts 2 to 4 seconds, and up to 6 where a loaded machine
# feeds the audio device late.
(( jingleFrames >= 120 && jingleFrames <= 360 )) || { echo "the jingle played for $jingleFrames frames"; exit 1; }
echo "logo slid $slideFrames frames, jingle $jingleFrames frames, then the next screen"
