#!/usr/bin/env bash
# Makes the armel sysroot the handheld build links against and qemu runs in: Debian's
# armel packages, downloaded with a private apt state and unpacked with dpkg-deb, so the
# host's own package set is never touched (multiarch armel conflicts with the host's
# security updates). Safe to run again: an existing sysroot is kept.
#   scripts/handheld-sysroot.sh DIR     (DIR: the handheld build folder)
set -euo pipefail
dir=$(realpath -m "$1")
sysroot=$dir/sysroot
[ -f "$sysroot/.complete" ] && exit 0

# Run time: what the game and its tests load, with everything those need in turn.
runtime=(libsdl1.2debian libsdl-mixer1.2 libpng16-16 zlib1g libstdc++6 libgcc-s1 libc6)
# Build time: headers, link names and pkg-config files, without their dependencies (the
# cross compiler brings its own C library headers).
devel=(libsdl1.2-dev libsdl-mixer1.2-dev zlib1g-dev libpng-dev libgtest-dev)

apt=$dir/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/debs"
: >"$apt/status"
opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sourceparts"
    -o "Dir::State=$apt" -o "Dir::State::Lists=$apt/lists" -o "Dir::State::status=$apt/status"
    -o "Dir::Cache=$apt/cache" -o "APT::Architecture=armel" -o "APT::Architectures::=armel"
    -o "Debug::NoLocking=1" -o "Acquire::Languages=none" -o "APT::Sandbox::User=root")
# The host's Debian sources, read for armel alone.
mkdir -p "$apt/sourceparts"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian' "$f" && cp "$f" "$apt/sourceparts/"
done
if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    cp /etc/apt/sources.list "$apt/sourceparts/host.list"
fi
apt-get "${opts[@]}" update -qq

closure=$(apt-cache "${opts[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${runtime[@]}" | grep -v '^ ' | grep -v '^<' | sort -u)
# Packages of the archive that are no libraries and nothing here runs (the soundfonts are
# alternatives of the MIDI player, which the game never uses).
closure=$(echo "$closure" | grep -vxE '.*soundfont.*|debconf|perl-base|dpkg|tar|install-info|sensible-utils|adduser|passwd|login|init-system-helpers|lsb-base|sysvinit-utils|libc-bin|dbus.*|systemd.*|x11-common|util-linux.*|mount|ucf')
(cd "$apt/debs" && apt-get "${opts[@]}" download -qq $closure "${devel[@]}")

rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "$apt"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
done
# Absolute symbolic links of the packages point into the host: make them relative to the
# sysroot, so the linker and qemu find the armel files.
find "$sysroot" -type l | while read -r link; do
    target=$(readlink "$link")
    case $target in
    /*) ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link" ;;
    esac
done
touch "$sysroot/.complete"
echo "sysroot: $(ls "$apt"/debs | wc -l) armel packages in $sysroot"
