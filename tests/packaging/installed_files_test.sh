#!/usr/bin/env bash
# `cmake --install` into a prefix of its own: the desktop entry, the metainfo and the icons
# validate, --version prints the project's version, and the installed game plays from the assets
# installed beside it although the build tree is still there.
# Usage: installed_files_test.sh BUILD_DIR VERSION
set -u
build=${1:?usage: installed_files_test.sh BUILD_DIR VERSION}
version=${2:?usage: installed_files_test.sh BUILD_DIR VERSION}
. "$(dirname "$0")/common.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(tail -n 5 "$work/install.log")"
check_desktop_files "$prefix" "$version"
grep -qx "Exec=$prefix/games/wingle" "$prefix/share/applications/$app_id.desktop" ||
    fail "the entry does not start the installed binary: $(grep Exec= "$prefix/share/applications/$app_id.desktop")"
grep -qx "ExecStart=$prefix/games/wingle --deliver-reminders" \
    "$prefix/lib/systemd/user/wingle-reminders.service" || fail "the reminders' service names another binary"
[ "$("$prefix/games/wingle" --version)" = "wingle $version" ] || fail "--version: $("$prefix/games/wingle" --version)"
check_plays_from "$prefix/games/wingle" "$prefix/share/wingle/assets"
echo "PASS"
