/*
 * Lays out the pause interface of a run on the given canvas and hands its pieces to a Pause_Menu.
 * The button, the countdown and the two panels are made first, because the menu's fields are then
 * pointed at them one by one. The menu sits on an object of its own, created in the engine rather
 * than under the canvas. No click is bound here.
 */
#include "scenes/pause_screen.h"

#include "flow/pause_menu.h"
#include "platform/ui/pop_on_change.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes {
namespace {

using namespace ui_kit;

constexpr Vec2 box_size{880, 560};

// A frame that pops in, with its title on the header band in the style of every panel.
SceneObject& titled_box(SceneObject& panel, const std::string& title) {
    SceneObject& box = frame(panel, "Box", "panel.svg", {0, 0}, box_size);
    heading(box, "Title", title);
    return box;
}

SceneObject& pause_panel(SceneObject& canvas, bool challenge) {
    SceneObject& p = panel(canvas, "Pause_Panel");
    SceneObject& box = titled_box(p, "Paused");
    const Vec2 size{190, 190};
    // Retry exists only in a challenge, so a lookup by that name must allow for its absence;
    // Resume and Home keep their names in both layouts. Three buttons 190 wide at steps of 230
    // leave gaps of 40, and two at 130 either side leave 70.
    if (challenge) {
        button(box, "Retry", "btn_retry.svg", center, {-230, -40}, size);
        button(box, "Resume", "btn_play.svg", center, {0, -40}, size);
        button(box, "Home", "btn_home.svg", center, {230, -40}, size);
    } else {
        button(box, "Resume", "btn_play.svg", center, {-130, -40}, size);
        button(box, "Home", "btn_home.svg", center, {130, -40}, size);
    }
    return p;
}

SceneObject& leave_panel(SceneObject& canvas) {
    SceneObject& p = panel(canvas, "Leave_Panel");
    SceneObject& box = titled_box(p, "Leave this run?");
    button(box, "Yes", "pill_orange.svg", center, {-180, -40}, {320, 110}, "YES", 52);
    button(box, "No", "pill_green.svg", center, {180, -40}, {320, 110}, "NO", 52);
    return p;
}

}  // namespace

Pause_Menu& pause_screen(SceneObject& canvas, bool challenge, SceneObject& over_panel,
                         SceneObject* done_panel) {
    SceneObject& pause =
        button(canvas, "Pause Button", "btn_pause.svg", top_right, {-100, -100}, {140, 140});
    SceneObject& count = element(canvas, "Countdown", center, {0, 60}, {500, 320});
    Label& digits = outlined(label(count, "3", 240, {1, 0.85f, 0.3f, 1}), 14);
    // Each digit lands with a bounce rather than simply replacing the last.
    count.add<PopOnChange>().on_show = true;
    count.set_active(false);
    SceneObject& paused = pause_panel(canvas, challenge);
    SceneObject& leave = leave_panel(canvas);

    auto& menu = canvas.engine().create("Pause Menu").add<Pause_Menu>();
    menu.Pause_Button = pause;
    menu.Pause_Panel = paused;
    menu.Leave_Panel = leave;
    menu.Countdown = digits;
    menu.Over_Panel = over_panel;
    // Normally null, as the header's default has it; Done_Panel then stays as the menu made it.
    if (done_panel) menu.Done_Panel = *done_panel;
    return menu;
}

}  // namespace wingle::scenes
