#!/usr/bin/env bash
# The includes between the folders of src/, counted, and any that points up a layer:
#   base < data < audio < input < world < gfx < game < app
# Prints one "FROM -> TO COUNT" line a pair; exits 1 when a folder includes one above it.
set -euo pipefail
cd "$(dirname "$0")/../src"
layers=(base data audio input world gfx game app)
rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && echo "$i" && return; done; echo 99; }
status=0
while read -r count from to; do
    if [ "$(rank "$from")" -lt "$(rank "$to")" ]; then
        echo "$from -> $to $count   (points up)"
        status=1
    else
        echo "$from -> $to $count"
    fi
done < <(grep -rHoE '^#include "[a-z]+/' --include='*.cpp' --include='*.h' . |
         sed -E 's#^\./([a-z]+)/[^:]*:\#include "([a-z]+)/#\1 \2#' | awk '$1 != $2' | sort | uniq -c)
exit $status
