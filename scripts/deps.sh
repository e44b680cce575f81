#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, where missing.
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl-mixer1.2-dev zlib1g-dev libpng-dev libx11-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth imagemagick
  desktop-file-utils appstream lintian
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# SDL 1.2 comes as classic SDL or as sdl12-compat over SDL2; both provide libsdl1.2-dev
# and either will do. Asking apt for the classic one beside the other would remove it.
sdl_present() {
  if command -v pkg-config >/dev/null && pkg-config --exists sdl; then return 0; fi
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}, ${Provides}\n' 2>/dev/null |
    grep -Eq '^ii +.*\blibsdl1\.2-dev\b'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
sdl_present || missing+=(libsdl1.2-dev)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Neither root nor sudo here: as root, run" >&2
    echo "  apt-get update && apt-get install ${missing[*]}" >&2
    echo "then run make again." >&2
    exit 1
  fi
  sudo=sudo
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
