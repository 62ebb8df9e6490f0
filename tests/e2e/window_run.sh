#!/usr/bin/env bash
# The game in a real window on an X server of its own: it draws the run screen with its score,
# the start button starts the run, Space and clicks keep the ball flying, the result panel's
# continue brings the start back, it holds still while its window is hidden, comes back when the
# game is started again and shows its pause panel, Escape resumes after a 3-2-1, and it quits
# cleanly.
# Usage: window_run.sh path/to/wingle. Exit 77 (skipped) only when no X server can be started.
set -u

bin=${1:?usage: window_run.sh path/to/wingle}
work=$(mktemp -d "${TMPDIR:-/tmp}/wingle-e2e-XXXXXX")
xpid="" gpid=""

cleanup() {
    # KEEP_SHOTS=DIR keeps the screenshots and the game's output for a look.
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$work"/*.log "$KEEP_SHOTS"/ 2>/dev/null
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

skip() { echo "SKIP: $*"; exit 77; }
fail() {
    echo "FAIL: $*"
    [ -f "$work/game.log" ] && { echo "--- the game said:"; tail -n 20 "$work/game.log"; }
    exit 1
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
for tool in xdotool import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done
[ -x "$bin" ] || fail "no game binary at $bin"

# An X server of our own on a display nobody uses.
for n in $(seq 91 160); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "${display:-}" ] || skip "no free X display number"
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    kill -0 "$xpid" 2>/dev/null || skip "Xvfb would not start: $(tail -n 1 "$work/xvfb.log")"
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || skip "Xvfb did not answer"

# In a sanitizer build, leaks are looked for by the headless tests; in a window, the desktop's own
# libraries (D-Bus, the OpenGL driver probed once) keep allocations past the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# --- looking at the screen ---------------------------------------------------------------------
shot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$1.png"; }
colours() { convert "$work/$1.png" -format %k info:; }
# Pixels of a region (threshold w h x y, window pixels) brighter than the threshold.
count() {
    convert "$work/$1.png" -crop "$3x$4+$5+$6" +repage -colorspace gray -threshold "$2" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
# Share of pixels of a band (y h) or of the whole window that changed between two shots, in %.
differ() {
    local y=${3:-0} h=${4:-$HEIGHT} ae
    convert "$work/$1.png" -crop "${WIDTH}x${h}+0+${y}" +repage "$work/cut_a.png"
    convert "$work/$2.png" -crop "${WIDTH}x${h}+0+${y}" +repage "$work/cut_b.png"
    ae=$(compare -metric AE -fuzz 8% "$work/cut_a.png" "$work/cut_b.png" null: 2>&1 | cut -d' ' -f1)
    echo $((ae * 100 / (WIDTH * h)))
}
# Green around a window pixel: the faces of the start and continue buttons are green.
green() {
    convert "$work/$1.png" -crop "24x12+$(($2 - 12))+$(($3 - 6))" +repage \
        -format "%[fx:(mean.g>mean.r+0.2 && mean.g>mean.b+0.2)?1:0]" info:
}
canvas() { echo $(($1 * HEIGHT / 1080)); }  # canvas units to window pixels (16:9 window)

# --- driving the game --------------------------------------------------------------------------
launch() {  # a fresh game in the run scene, waiting at its start button
    rm -rf "$work/data"
    "$bin" --scene 0_ --data-dir "$work/data" --seed 7 --quit-after 120 >"$work/game.log" 2>&1 &
    gpid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "Wingle Vrink" 2>/dev/null | head -n 1)
    [ -n "$wid" ] || fail "no game window appeared"
    eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
    [ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 360 ] || fail "the window is ${WIDTH}x${HEIGHT}"
    # The start button, 180 canvas units below the centre, and the result panel's continue
    # button 120 left of it; their faces are looked at beside the text and the icon.
    bx=$((WIDTH / 2)) by=$((HEIGHT / 2 + $(canvas 180)))
    gx=$((bx - $(canvas 240))) cx=$((bx - $(canvas 120))) cgx=$((bx - $(canvas 168)))
    sleep 1.5
}
quit() {  # asked to stop, it closes cleanly
    kill -TERM "$gpid"
    for _ in $(seq 50); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$gpid" 2>/dev/null && fail "the game did not quit when asked"
    wait "$gpid"
    local status=$?
    gpid=""
    [ "$status" -eq 0 ] || fail "the game quit with status $status"
    grep -q "^error: " "$work/game.log" && fail "the game logged an error"
}
space() { xdotool key --window "$wid" space; }
field_click() { xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 4)) click 1; }
# Left alone, the first kick's ball lands on the deadly ground a second and a half after the
# start. Three taps, 0.65 s apart, keep it in the air well past that: the camera follows it, so
# the sky band between the score and the ball scrolls.
fly() {  # $1: how to tap
    xdotool mousemove --window "$wid" "$bx" "$by" click 1
    sleep 0.55
    for i in 1 2 3; do
        "$1"
        [ "$i" -lt 3 ] && sleep 0.65
    done
    sleep 0.25
    shot flying_1
    sleep 0.2
    shot flying_2
    [ "$(differ flying_1 flying_2 "$(canvas 280)" "$(canvas 180)")" -ge 2 ]
}

# --- the run screen, Space, the result panel --------------------------------------------------
launch
shot waiting
[ "$(colours waiting)" -gt 500 ] || fail "the screen is blank ($(colours waiting) colours)"
# The score sits under the ceiling, 185 canvas units down: white glyphs with a dark rim.
sw=$(canvas 260) sh=$(canvas 110)
sx=$((WIDTH / 2 - sw / 2)) sy=$(($(canvas 185) - sh / 2))
bright=$(count waiting 90% "$sw" "$sh" "$sx" "$sy")
dark=$((sw * sh - $(count waiting 25% "$sw" "$sh" "$sx" "$sy")))
[ "$bright" -gt 30 ] && [ "$dark" -gt 30 ] ||
    fail "no score at the top ($bright bright, $dark dark pixels)"
[ "$(green waiting "$gx" "$by")" = 1 ] || fail "the start button was not where it should be"

fly space || fail "taps with Space did not keep the ball flying"
[ "$(green flying_1 "$gx" "$by")" = 0 ] || fail "the start button is still there"
[ "$(differ waiting flying_1)" -ge 3 ] || fail "nothing changed after the start button"

# The run ends sooner or later; the result panel offers continue, which brings the start back.
for _ in $(seq 30); do
    shot result
    [ "$(green result "$cgx" "$by")" = 1 ] && [ "$(green result "$gx" "$by")" = 0 ] && break
    sleep 0.3
done
[ "$(green result "$cgx" "$by")" = 1 ] || fail "no result panel with its continue button"
sleep 0.5  # the panel fades in
xdotool mousemove --window "$wid" "$cx" "$by" click 1
sleep 0.5
shot continued
[ "$(green continued "$gx" "$by")" = 1 ] || fail "continue did not bring the start button back"
quit

# --- clicks on the play field, and the window in the background -------------------------------
launch
fly field_click || fail "clicks on the play field did not keep the ball flying"
kill -0 "$gpid" 2>/dev/null || fail "the game ended while tapping"
# Hidden, it pauses; shown again (and focused, as a window manager does), it goes on.
xdotool windowunmap "$wid"
sleep 0.5
grep -q "paused: the window is in the background" "$work/data/log.txt" || fail "no pause when hidden"
# A second start on its folder (a click on the launcher) brings the hidden window back, and ends.
"$bin" --scene 0_ --data-dir "$work/data" >"$work/second.log" 2>&1 || fail "the second start failed"
grep -q "already running" "$work/second.log" || fail "the second start did not see the first"
shown=0
for _ in $(seq 30); do
    xdotool search --onlyvisible --name "Wingle Vrink" >/dev/null 2>&1 && { shown=1; break; }
    sleep 0.1
done
[ "$shown" = 1 ] || fail "a second start did not bring the window back"
xdotool windowfocus "$wid" 2>/dev/null
sleep 0.5
grep -q "resumed" "$work/data/log.txt" || fail "no resume when shown again"
# Back, it waits on the pause panel with nothing moving until the player resumes; Escape
# resumes, and after the 3-2-1 the run goes on.
shot paused_1
sleep 0.4
shot paused_2
[ "$(differ paused_1 paused_2)" -le 1 ] || fail "the game moved behind its pause panel"
[ "$(green paused_1 $((WIDTH / 2 - $(canvas 180))) $((HEIGHT / 2 + $(canvas 40))))" = 1 ] ||
    fail "no pause panel with its resume button"
xdotool key --window "$wid" Escape
sleep 1.5
shot counting
[ "$(differ paused_1 counting)" -ge 3 ] || fail "Escape did not close the pause panel"
# Three seconds of the game's time, which a loaded machine may draw out.
# Left alone the ball falls, so the run shows it went on by moving (below the 3-2-1's digits,
# where the hills scroll and the ball falls to the ground) or by its result panel.
moved=0 last=counting
for i in $(seq 30); do
    sleep 0.3
    shot "going_on_$i"
    if [ "$(differ "$last" "going_on_$i" "$(canvas 700)" "$(canvas 300)")" -ge 2 ] ||
        [ "$(green "going_on_$i" "$cgx" "$by")" = 1 ]; then
        moved=1
        break
    fi
    last=going_on_$i
done
[ "$moved" = 1 ] || fail "the run did not go on after the 3-2-1 ($(tail -n 3 "$work/data/log.txt"))"
quit

echo "window run: 1 passed, 0 failed"
