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
# Leaks inside the system's libraries that no code of ours can free.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/../fuzz" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  seeds="$(dirname "$0")/../fuzz/seeds/${name#fuzz_}"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  echo "== $name: ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 -artifact_prefix="$dir/" "${args[@]}" 2>"$dir/$name.log" \
    || { tail -n 60 "$dir/$name.log"; echo "$name found a fault"; exit 1; }
  grep -E '^(#[0-9]+ +DONE|Done)' "$dir/$name.log" | tail -n 1 || true
done
