#!/usr/bin/env bash
# The Debian package made by CPack from the build: its fields, lintian without errors, and the
# package unpacked into a scratch root (dpkg-deb -x) playing a 30 s game of the built-in player
# from there, on the assets it carries and into the per-user data folder (XDG_DATA_HOME). With an
# X server at hand, the desktop entry's command also opens the game in a window, whose rasters
# go into the per-user cache folder (XDG_CACHE_HOME).
# Usage: deb_test.sh BUILD_DIR VERSION
set -u
build=${1:?usage: deb_test.sh BUILD_DIR VERSION}
version=${2:?usage: deb_test.sh BUILD_DIR VERSION}
. "$(dirname "$0")/common.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 5 "$work/cpack.log")"
deb=$(ls "$work"/package/wingle_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no package: $(tail -n 5 "$work/cpack.log")"

# --- the package's fields ----------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = wingle ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), not $version-1"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# dpkg-shlibdeps found the libraries the binary links; the ones it opens when first used are
# named by the build.
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbox2d libc6 libcurl4 libnotify4; do
    field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

# --- lintian: warnings are shown, errors fail ---------------------------------------------------
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
grep -v "running with root privileges" "$work/lintian.log"
if grep -q "^E: " "$work/lintian.log"; then fail "lintian has errors"; fi

# --- unpacked, away from the build tree ----------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
# The font is the package's dependency fonts-comfortaa, linked relatively: with that package's
# files in the same root (copied from this machine, where the build needs it), it resolves there.
font=$root/usr/share/wingle/assets/fonts/Comfortaa-Bold.ttf
[ -L "$font" ] || fail "the font is not a link to fonts-comfortaa's"
field Depends | grep -q "fonts-comfortaa" || fail "Depends lacks fonts-comfortaa: $(field Depends)"
mkdir -p "$root/usr/share/fonts/truetype"
cp -r /usr/share/fonts/truetype/comfortaa "$root/usr/share/fonts/truetype/"
[ "$(readlink -f "$font")" = "$root/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf" ] ||
    fail "the font links to $(readlink "$font"), not into its own root"
check_desktop_files "$root/usr" "$version"
[ "$("$root/usr/games/wingle" --version)" = "wingle $version" ] || fail "--version: $("$root/usr/games/wingle" --version)"
check_plays_from "$root/usr/games/wingle" "$root/usr/share/wingle/assets"

# --- the desktop entry's command, in a window --------------------------------------------------
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "PASS (no X server: the entry's command was not started in a window)"
    exit 0
fi
for n in $(seq 161 230); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "${display:-}" ] || { echo "PASS (no free X display number for the window run)"; exit 0; }
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 50); do
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "PASS (Xvfb did not answer)"; exit 0; }
# The entry names /usr/games/wingle; unpacked, that binary is under the scratch root.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop")
[ "$exec_line" = /usr/games/wingle ] || fail "the entry's command is '$exec_line'"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
DISPLAY=$display SDL_AUDIODRIVER=dummy $(player_env) "$root$exec_line" --fast --quit-after 3 \
    >"$work/window.log" 2>&1 || fail "the entry's command failed: $(tail -n 5 "$work/window.log")"
grep -q "no window could be opened" "$work/window.log" && fail "no window: $(cat "$work/window.log")"
cache=$work/player/cache/wingle/wingle-vrink
[ -n "$(ls -A "$cache/rasters" 2>/dev/null)" ] ||
    fail "no rasters kept in the cache folder (XDG_CACHE_HOME): $(find "$work/player" -maxdepth 4)"
[ ! -e "$(data_folder)/cache" ] || fail "the cache went into the data folder"
echo "PASS"
