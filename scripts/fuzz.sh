#!/usr/bin/env bash
# Runs every built fuzz target for the given number of seconds (default 30) on its own
# corpus folder, with inputs up to 64 KiB (a real stage or picture); fails on the first
# crash, leak or sanitizer report.
set -euo pipefail
dir=${1:?fuzz build folder}
seconds=${2:-30}
shopt -s nullglob
targets=("$dir"/fuzz/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets built in $dir/fuzz"; exit 0; }
root=$(cd "$(dirname "$0")/.." && pwd)
# Leaks inside the system's libraries that no code of ours can free.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Seeds beyond a target's own folder: the shipped stages, as files (made by the fuzz build)
# and as text, and the shipped paint scripts.
more_seeds() {
  case $1 in
    stage_loader|stage_drawing) echo "$dir/seeds/stages" ;;
    stage_text) echo "$root/assets/maps" ;;
    paint_script) echo "$root/assets/pictures" ;;
  esac
}
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  args=("$corpus")
  for seeds in "$root/fuzz/seeds/${name#fuzz_}" $(more_seeds "${name#fuzz_}"); do
    [ -d "$seeds" ] && args+=("$seeds")
  done
  echo "== $name: ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 -artifact_prefix="$dir/" "${args[@]}" 2>"$dir/$name.log" \
    || { tail -n 60 "$dir/$name.log"; echo "$name found a fault"; exit 1; }
  grep -E '^(#[0-9]+ +DONE|Done)' "$dir/$name.log" | tail -n 1 || true
done
