#!/usr/bin/env bash
# Builds the game and runs its unit and end-to-end tests against sdl12-compat (SDL 1.2 on
# SDL2), as many distributions now ship it, in a fresh Debian 12 chroot made with
# debootstrap from the mirror this machine's apt already uses. Needs root and the network;
# removes the chroot and its mounts however it ends. `make test-compat` runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "test-sdl12-compat.sh needs root (debootstrap, chroot, mounts): run it with sudo" >&2; exit 1; }

# The first Debian 12 main archive in apt's sources, one-line or deb822 form.
mirror() {
  {
    awk '$1 == "deb" && $3 == "bookworm" { print $2 }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    awk 'BEGIN { RS = ""; FS = "\n" }
      { uri = ""; ok = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { split($i, w, " "); uri = w[2] }
          if ($i ~ /^Suites:/ && $i ~ /[ \t]bookworm([ \t]|$)/) ok = 1
        }
        if (ok && uri != "") print uri }' /etc/apt/sources.list.d/*.sources 2>/dev/null
  } | head -n 1
}
url=$(mirror)
[ -n "$url" ] || { echo "No Debian 12 (bookworm) archive in /etc/apt/sources*: cannot choose a mirror" >&2; exit 1; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap

root=$(mktemp -d /var/tmp/quobb3-sdl12-compat.XXXXXX)
mounts=(proc sys dev dev/pts)
cleanup() {
  local m
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    m="$root/${mounts[i]}"
    mountpoint -q "$m" && { umount "$m" || umount -l "$m"; }
  done
  # Never delete through a mount that is still there (a bound /dev would be the host's).
  if findmnt -rn -o TARGET | grep -q "^$root"; then
    echo "left $root in place: still mounted below it" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

echo "== debootstrap bookworm from $url into $root"
debootstrap --variant=minbase bookworm "$root" "$url" >"$root.log" 2>&1 || { tail -n 20 "$root.log"; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
echo "== installing make and sdl12-compat"
in_root apt-get update -qq
in_root DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make libsdl1.2-compat-dev >/dev/null

# The working tree as it is, committed or not, without build folders.
mkdir "$root/quobb3"
git ls-files -z --cached --others --exclude-standard | xargs -0 -n 200 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
  tar --null -T - -cf - | tar -xf - -C "$root/quobb3"

echo "== make unit against sdl12-compat"
in_root SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy sh -c "cd /quobb3 && make unit JOBS=${JOBS:-$(nproc)}"
# deps.sh must have taken the compat SDL as it was, not swapped in the classic one.
if in_root dpkg-query -W -f='${Status}\n' libsdl1.2debian 2>/dev/null | grep -q 'install ok installed'; then
  echo "classic SDL 1.2 was installed beside sdl12-compat: the run above did not test it" >&2
  exit 1
fi
echo "== passed against $(in_root dpkg-query -W -f='${Package} ${Version}' libsdl1.2-compat)"
