# The installed game: `make install` into a staging folder, started from another folder,
# finds its archives and keeps its files in XDG_DATA_HOME; the Debian package holds the
# same files; the menu entry and the metadata validate; with no archives anywhere the
# game names the places it searched.
source "$QUOBB_TESTS/e2e/lib/game.bash"
build=$(dirname "$QUOBB3")
root=$PWD/root

DESTDIR=$root cmake --install "$build" --prefix /usr >install.log || { cat install.log >&2; fail "install failed"; }
for file in bin/quobb3 share/quobb3/gfx.zda share/quobb3/maps.zda share/quobb3/music.zda share/quobb3/sound.zda \
    share/applications/quobb3.desktop share/man/man6/quobb3.6 share/metainfo/org.quobb.Quobb3.metainfo.xml \
    share/icons/hicolor/48x48/apps/quobb3.png share/icons/hicolor/256x256/apps/quobb3.png; do
    [ -f "$root/usr/$file" ] || fail "not installed: $file"
done
for size in 48 256; do
    [ "$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/quobb3.png")" = "PNG ${size}x$size" ] ||
        fail "the ${size}x$size icon is no PNG of that size"
done
desktop-file-validate "$root/usr/share/applications/quobb3.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=quobb3 -s2x -fit' "$root/usr/share/applications/quobb3.desktop" || fail "the menu entry does not start enlarged"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.quobb.Quobb3.metainfo.xml" >appstream.log ||
        { cat appstream.log >&2; fail "the AppStream metadata does not validate"; }
fi

# Played from a folder without data/: the files go to XDG_DATA_HOME/quobb3, made on first use.
mkdir elsewhere && cd elsewhere
printf -- '%s\nquit\n' "$INTRO" >input.txt
XDG_DATA_HOME=$PWD/xdg timeout 120 "$root/usr/bin/quobb3" -fast -nosound -trace trace.txt -play input.txt >stdout.txt ||
    fail "the installed game failed: $(cat stdout.txt)"
expect_line 'screen opensource'
[ -f xdg/quobb3/quobb3.cfg ] || fail "the settings are not in XDG_DATA_HOME/quobb3: $(find . -type f)"
[ ! -e quobb3.cfg ] || fail "the installed game wrote its settings into the working folder"

# A folder it cannot create is reported, and the game still plays.
: >blocked
XDG_DATA_HOME=$PWD/blocked timeout 120 "$root/usr/bin/quobb3" -fast -nosound -play input.txt >stdout.txt ||
    fail "the game failed without a folder for its files: $(cat stdout.txt)"
grep -q "^Unable to create $PWD/blocked/quobb3/ " stdout.txt || fail "no message about the folder: $(cat stdout.txt)"

# No archives beside the program nor under its prefix: the message names where it looked.
mkdir -p alone/bin && cp "$root/usr/bin/quobb3" alone/bin/
if ! [ -e /usr/local/share/quobb3/gfx.zda ]; then
    ! alone/bin/quobb3 -nosound >stdout.txt || fail "the game started without archives"
    grep -q "^No game data found.*: \./data, $PWD/alone/bin/data, $PWD/alone/share/quobb3, " stdout.txt ||
        fail "the places searched are not named: $(cat stdout.txt)"
fi
cd ..

# The Debian package lists the same files under /usr.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$PWD/package" >cpack.log 2>&1 || { cat cpack.log >&2; fail "cpack failed"; }
deb=$(ls package/*.deb)
dpkg-deb -c "$deb" >contents.txt
for file in bin/quobb3 share/quobb3/gfx.zda share/quobb3/maps.zda share/quobb3/music.zda share/quobb3/sound.zda \
    share/applications/quobb3.desktop share/man/man6/quobb3.6 share/icons/hicolor/48x48/apps/quobb3.png \
    share/icons/hicolor/256x256/apps/quobb3.png share/metainfo/org.quobb.Quobb3.metainfo.xml; do
    grep -q " \./usr/$file\$" contents.txt || { cat contents.txt >&2; fail "not in the package: $file"; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl1.2debian libsdl-mixer1.2 zlib1g; do
    [[ $depends == *$package* ]] || fail "the package does not depend on $package: $depends"
done
