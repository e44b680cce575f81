# The installed game: `make install` into a staging folder in Debian's games layout,
# started from another folder, finds its archives and keeps its files in XDG_DATA_HOME,
# removing what a crash left of them; a folder with only some archives neither hides a
# complete one nor goes unnamed; with no archives anywhere the game names the places it
# searched; the menu entry and the metadata validate; the Debian package holds the same
# files and lintian finds nothing to say about it.
source "$QUOBB_TESTS/e2e/lib/game.bash"
build=$(dirname "$QUOBB3")
root=$PWD/root

DESTDIR=$root cmake --install "$build" --prefix /usr >install.log || { cat install.log >&2; fail "install failed"; }
FILES='games/quobb3 share/games/quobb3/gfx.zda share/games/quobb3/maps.zda share/games/quobb3/music.zda
    share/games/quobb3/sound.zda share/applications/quobb3.desktop share/man/man6/quobb3.6.gz
    share/metainfo/org.quobb.quobb3.metainfo.xml share/icons/hicolor/48x48/apps/quobb3.png
    share/icons/hicolor/256x256/apps/quobb3.png share/doc/quobb3/copyright share/doc/quobb3/changelog.gz'
for file in $FILES; do
    [ -f "$root/usr/$file" ] || fail "not installed: $file"
done
version=$("$root/usr/games/quobb3" --version)
zcat "$root/usr/share/man/man6/quobb3.6.gz" >manual.txt
grep -q "^\.TH QUOBB3 6 .* \"$version\"" manual.txt || fail "the manual page does not name $version"
zcat "$root/usr/share/doc/quobb3/changelog.gz" >changelog.txt
[[ $(sed -n 1p changelog.txt) == "quobb3 (${version#quobb3 }) "* ]] || fail "the changelog does not start with $version"
for size in 48 256; do
    [ "$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/quobb3.png")" = "PNG ${size}x$size" ] ||
        fail "the ${size}x$size icon is no PNG of that size"
done
desktop-file-validate "$root/usr/share/applications/quobb3.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=quobb3 -s2x -fit' "$root/usr/share/applications/quobb3.desktop" || fail "the menu entry does not start enlarged"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.quobb.quobb3.metainfo.xml" >appstream.log ||
        { cat appstream.log >&2; fail "the AppStream metadata does not validate"; }
fi

# Played from a folder without data/: the files go to XDG_DATA_HOME/quobb3, made on first use.
mkdir elsewhere && cd elsewhere
printf -- '%s\nquit\n' "$INTRO" >input.txt
XDG_DATA_HOME=$PWD/xdg timeout 120 "$root/usr/games/quobb3" -fast -nosound -trace trace.txt -play input.txt >stdout.txt ||
    fail "the installed game failed: $(cat stdout.txt)"
expect_line 'screen opensource'
[ -f xdg/quobb3/quobb3.cfg ] || fail "the settings are not in XDG_DATA_HOME/quobb3: $(find . -type f)"
[ ! -e quobb3.cfg ] || fail "the installed game wrote its settings into the working folder"

# What an interrupted save left beside the saved files is gone after the next start;
# anything else of that name pattern is not the game's and stays.
for leftover in quobb3.cfg.tmp hiscores.dat.tmp savegame.dat.tmp notes.tmp; do
    printf 'half a write' >"xdg/quobb3/$leftover"
done
XDG_DATA_HOME=$PWD/xdg timeout 120 "$root/usr/games/quobb3" -fast -nosound -play input.txt >stdout.txt ||
    fail "the game failed beside left-over temporaries: $(cat stdout.txt)"
[ "$(cd xdg/quobb3 && ls ./*.tmp)" = ./notes.tmp ] || fail "temporaries after a start: $(ls xdg/quobb3)"

# A folder it cannot create is reported, and the game still plays.
: >blocked
XDG_DATA_HOME=$PWD/blocked timeout 120 "$root/usr/games/quobb3" -fast -nosound -play input.txt >stdout.txt ||
    fail "the game failed without a folder for its files: $(cat stdout.txt)"
grep -q "^Unable to create $PWD/blocked/quobb3/ " stdout.txt || fail "no message about the folder: $(cat stdout.txt)"

# A folder beside the program with only some archives does not hide the complete share
# folder after it.
mkdir -p partial/games partial/bin/data && cp "$root/usr/games/quobb3" partial/games/
cp -r "$root/usr/share" partial/share
mkdir partial/games/data && cp "$root/usr/share/games/quobb3/gfx.zda" partial/games/data/
XDG_DATA_HOME=$PWD/xdg timeout 120 partial/games/quobb3 -fast -nosound -trace trace.txt -play input.txt >stdout.txt ||
    fail "a partial archive folder hid the complete one: $(cat stdout.txt)"
expect_line 'screen opensource'

# No archives beside the program nor under its prefix: the message names where it looked;
# only some of them: it names the folder and what it lacks.
mkdir -p alone/games && cp "$root/usr/games/quobb3" alone/games/
if ! [ -e /usr/local/share/games/quobb3/gfx.zda ]; then
    ! alone/games/quobb3 -nosound >stdout.txt || fail "the game started without archives"
    grep -q "^No game data found.*: \./data, $PWD/alone/games/data, $PWD/alone/share/games/quobb3, " stdout.txt ||
        fail "the places searched are not named: $(cat stdout.txt)"
    mkdir -p alone/share/games/quobb3 && cp "$root/usr/share/games/quobb3/music.zda" alone/share/games/quobb3/
    ! alone/games/quobb3 -nosound >stdout.txt || fail "the game started without all its archives"
    [ "$(cat stdout.txt)" = "Missing game archives in $PWD/alone/share/games/quobb3: gfx.zda, maps.zda, sound.zda" ] ||
        fail "the missing archives are not named: $(cat stdout.txt)"
fi
cd ..

# The Debian package holds the same files under /usr, and lintian has nothing to say.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$PWD/package" >cpack.log 2>&1 || { cat cpack.log >&2; fail "cpack failed"; }
deb=$(ls package/*.deb)
dpkg-deb -c "$deb" >contents.txt
for file in $FILES; do
    grep -q " \./usr/$file\$" contents.txt || { cat contents.txt >&2; fail "not in the package: $file"; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libsdl libsdl-mixer1.2 zlib1g libpng16-16; do
    [[ $depends == *$package* ]] || fail "the package does not depend on $package: $depends"
done
if command -v lintian >/dev/null; then
    # Its remarks go to standard output (as root it also warns about that on standard error).
    lintian --fail-on error,warning "$deb" >lintian.log 2>lintian.err ||
        { cat lintian.log lintian.err >&2; fail "lintian fails the package"; }
    [ ! -s lintian.log ] || { cat lintian.log >&2; fail "lintian has remarks on the package"; }
else
    echo "lintian is not installed: the package was not checked with it (scripts/deps.sh installs it)"
fi
