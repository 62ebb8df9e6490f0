/*
 * Builds two panels of the home screen: a scrolling list with one row per entry of challenges, and
 * a popup for a single challenge. Both are stored in fields of the home manager, and their close
 * buttons pass the panel to Set_False through a Ref. A tap outside a frame goes through that same
 * close button. Children are known by their index, so the order of creation matters.
 */
#include "home/list_layout.h"
#include "platform/ui/button.h"
#include "scenes/home_parts.h"
#include "scenes/ui_kit.h"
#include "state/challenges.h"

namespace wingle::scenes::home {
namespace {

using namespace ui_kit;

constexpr Vec2 frame_size{1150, 820};
constexpr Vec2 viewport_size{940, 520};
constexpr Vec2 row_size{900, 140};
constexpr Vec2 popup_size{900, 540};
constexpr Color badge_color{0.52f, 0.36f, 0.95f, 1};

// One row: the button is the row itself, named with its number; child 1 is the completion mark.
void row(SceneObject& content, Wingle_Home_manager& m, const ChallengeInfo& c) {
    const std::string n = std::to_string(c.number);
    SceneObject& r = element(content, n, top, {}, row_size);
    image(r, "row.svg");
    r.add<Button>();
    SceneObject& badge = element(r, "Number " + n, {0, 0.5f}, {85, 8}, {96, 96});
    // Half of the side of 96, which turns the square into a circle.
    image(badge, "", badge_color).corner_radius = 48;
    SceneObject& number = stretched(badge, "Number Text " + n);
    label(number, n, 50);
    // Created after the badge and before the title, which makes it child 1; it starts hidden.
    SceneObject& done = element(r, "Done " + n, {1, 0.5f}, {-75, 8}, {88, 88});
    image(done, "icon_tick.svg");
    done.set_active(false);
    SceneObject& name = element(r, "Title " + n, {0, 0.5f}, {450, 8}, {580, 70});
    Label& l = label(name, c.title, 44, ink);
    l.shadow = {};
    l.align = text_align::left;
    // The handler is the same for every row and is passed no number; the row's object name, such
    // as "3", carries it.
    on_click(r, m, [](Wingle_Home_manager& h) { h.Challenge_Mode(); });
}

}  // namespace

void challenge_panel(SceneObject& canvas, Wingle_Home_manager& m) {
    SceneObject& p = panel(canvas, "Challenge_Panel");
    m.Challenge_Panel = p;
    SceneObject& frame = ui_kit::frame(p, "Challenge Frame", "panel.svg", {0, -10}, frame_size);
    heading(frame, "Challenge Heading", "CHALLENGES", 66);
    SceneObject& hint = element(p, "Challenge Hint", center, {0, -340}, {940, 44});
    label(hint, "Clear challenges to unlock new skins", 32, {0.45f, 0.45f, 0.6f, 1}).shadow = {};

    // Child 2 holds the scroll area; its child 0 is the viewport and that one's child 0 the rows.
    SceneObject& content =
        scroll_list(p, "Challenge", {0, -40}, viewport_size, "Challenge Content", 14);
    auto& layout = content.component<List_Layout>();
    for (const auto& c : challenges) row(content, m, c);
    // Runs after the last row is added, so that it stacks them all. Each row starts 152 below the
    // one before: its height of 140 plus the spacing of 12.
    layout.Arrange();

    SceneObject& close = close_button(frame, "Challenge Close");
    on_click(close, m,
             [panel = Ref<SceneObject>(p)](Wingle_Home_manager& h) { h.Set_False(panel); });
    close_on_tap_outside(p, frame, close);
}

void challenge_popup(SceneObject& canvas, Wingle_Home_manager& m) {
    SceneObject& p = panel(canvas, "Suggestion_Panel", {0.05f, 0.05f, 0.15f, 0.45f});
    m.Suggestion_Panel = p;
    // Child 0 is the frame: heading, title, close, start.
    SceneObject& frame =
        ui_kit::frame(p, "Suggestion Frame", "panel_popup.svg", {0, 0}, popup_size);
    heading(frame, "Suggestion Heading", "Challenge 1", 56);
    SceneObject& title = element(frame, "Suggestion Title", center, {0, 15}, {780, 130});
    // Reads entry 0 to go with the heading "Challenge 1", so challenges must hold at least one
    // entry.
    Label& l = label(title, challenges[0].title, 58, ink);
    l.shadow = {};
    l.wrap = true;
    SceneObject& close = close_button(frame, "Suggestion Close");
    on_click(close, m,
             [panel = Ref<SceneObject>(p)](Wingle_Home_manager& h) { h.Set_False(panel); });
    close_on_tap_outside(p, frame, close);
    // On the face, clear of the rim under it.
    button(frame, "Suggestion Start", "pill_green.svg", bottom, {0, 140}, {400, 124}, "START", 56);
}

}  // namespace wingle::scenes::home
