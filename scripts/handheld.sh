#!/usr/bin/env bash
# `make handheld`: the game for the handheld (32-bit ARM soft-float, Debian's armel), built
# with Debian's cross compiler against a sysroot of Debian's armel packages, and packed as a
# bundle to copy to the handheld's card: the program, data/, the launcher quobb3.gpe and a
# README. The archives are the host build's (they are the same on every machine).
#   scripts/handheld.sh HOST_BUILD [JOBS]     builds into build-handheld/
set -euo pipefail
cd "$(dirname "$0")/.."
host=$(realpath "$1")
jobs=${2:-$(nproc)}
out=$PWD/build-handheld

for p in g++-arm-linux-gnueabi qemu-user; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ -n "${missing[*]:-}" ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/handheld-sysroot.sh "$out"

gen=$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja" || true)
cmake -S . -B "$out" $gen -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/handheld-toolchain.cmake" \
    -DQUOBB_SYSROOT="$out/sysroot" -DQUOBB_HOST_BUILD="$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$out" -j "$jobs"

bundle=$out/bundle/quobb3
rm -rf "$bundle"
mkdir -p "$bundle/data"
arm-linux-gnueabi-strip -o "$bundle/quobb3" "$out/quobb3"
cp "$host"/data/{gfx,music,maps,sound}.zda "$bundle/data/"
cat >"$bundle/quobb3.gpe" <<'LAUNCH'
#!/bin/sh
# Starts the game from its own folder, where it keeps its settings, hiscores and saved
# progress, and returns to the handheld's menu when it ends.
cd "$(dirname "$0")"
./quobb3 "$@"
sync
if [ -x /usr/gp2xmenu/gp2xmenu ]; then
    cd /usr/gp2xmenu && exec ./gp2xmenu
fi
LAUNCH
chmod +x "$bundle/quobb3.gpe"
cat >"$bundle/README" <<'TEXT'
Quobb 3 for the handheld
========================

A side-scrolling puzzle-platformer: steer the little figure through ten hard stages,
collect every ring to open the exit and reach it before the clock runs out.

Copy this folder to the card and start quobb3.gpe from the handheld's menu. The game
keeps quobb3.cfg (settings), hiscores.dat and savegame.dat in this folder.

Controls: the stick moves, A jumps, Y pauses (the pause menu also leaves the stage),
START and A confirm; the volume buttons set the sound chip's volume. The buttons can
be set anew in OPTIONS.

Needs: Linux on 32-bit ARM (armel, ARMv5TE or later) with SDL 1.2, SDL_mixer 1.2,
libpng 1.6 and zlib.
TEXT
(cd "$out/bundle" && tar -czf ../quobb3-handheld.tar.gz quobb3)
echo "Handheld bundle: $out/quobb3-handheld.tar.gz"
(cd "$out/bundle" && find quobb3 -type f | sort | xargs ls -l | awk '{print $5, $9}')
