# Shared by the packaging tests: a scratch folder, failing with the reason, and the checks of the
# desktop entry, the metainfo and the icons wherever they were installed.

work=$(mktemp -d "${TMPDIR:-/tmp}/wingle-package-XXXXXX")
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

app_id=com.winglegames.vrink

# Validators of the desktop's files, run on the files as installed under $1 (a prefix).
check_desktop_files() {
    local prefix=$1 version=$2
    local entry=$prefix/share/applications/$app_id.desktop
    local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    [ -f "$metainfo" ] || fail "no metainfo at $metainfo"
    # SingleMainWindow came with version 1.5 of the entry's format; a validator older than that
    # calls it unknown, and nothing else may be said.
    local said
    said=$(desktop-file-validate "$entry" 2>&1 |
        grep -v 'key "SingleMainWindow" in group "Desktop Entry", but keys extending the format')
    [ -z "$said" ] || fail "desktop-file-validate: $said"
    grep -qx "SingleMainWindow=true" "$entry" || fail "the entry does not ask for a single window"
    grep -qx "Categories=Game;ArcadeGame;" "$entry" || fail "the entry's categories are wrong"
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/appstream.log")"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" ||
        fail "the metainfo's release is not version $version"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch the entry"
    local icons=$prefix/share/icons/hicolor
    grep -q "<svg" "$icons/scalable/apps/$app_id.svg" 2>/dev/null || fail "no scalable icon"
    for size in 48 64 128 256 512; do
        local png=$icons/${size}x${size}/apps/$app_id.png
        [ -f "$png" ] || fail "no $size px icon"
        file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size px: $(file "$png")"
    done
    local shot
    for shot in home challenge; do
        file "$prefix/share/wingle/screenshots/$shot.png" | grep -q "PNG image data, 1920 x 1080" ||
            fail "no screenshot $shot.png"
    done
}

# The per-user folders of a player of our own, and nothing that points the game at other assets.
player_env() {
    mkdir -p "$work/player/home" "$work/player/data" "$work/player/cache"
    echo env -u WINGLE_ASSETS WINGLE_OFFLINE=1 HOME="$work/player/home" \
        XDG_DATA_HOME="$work/player/data" XDG_CACHE_HOME="$work/player/cache"
}
data_folder() { echo "$work/player/data/wingle/wingle-vrink"; }

# A headless normal game of 30 s played by the built-in player from the binary $1: it must read the
# assets at $2 and keep its best score in the player's data folder.
check_plays_from() {
    local bin=$1 assets=$2
    $(player_env) "$bin" --headless --autoplay --fast --scene 0_ --seed 5 --quit-after 30 \
        >"$work/play.log" 2>&1 || fail "the game failed: $(tail -n 5 "$work/play.log")"
    grep -qx "assets from $assets" "$work/play.log" ||
        fail "the game did not read the assets at $assets: $(grep 'assets from' "$work/play.log")"
    local prefs
    prefs=$(data_folder)/prefs.json
    [ -f "$prefs" ] || fail "no progress in the data folder (XDG_DATA_HOME): $(ls -R "$work/player")"
    grep -Eq '"wingle_Best_Score": [1-9][0-9]*' "$prefs" || fail "no best score saved: $(cat "$prefs")"
}
