/*
 * Builds the skin selection: three tabs over three grids of hoops, balls and wings, plus a panel
 * for a locked skin. The Selection_Controller lives on an object of its own, and selection_panel()
 * fills its fields with the tabs, grids and hint panel. Clicks on items and on the unlock button
 * go to that controller, while the close buttons go to the home manager. An item's click passes
 * just a kind, "ring", "player" or "wing"; its index is kept as the item's object name. The grids
 * share one area, so a single one is left active.
 */
#include "home/selection_controller.h"
#include "platform/ui/button.h"
#include "scenes/home_parts.h"
#include "scenes/skins.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes::home {
namespace {

using namespace ui_kit;

constexpr Vec2 frame_size{1300, 880};
constexpr float slot = 170;
// Measured from centre to centre; with slots of 170 it leaves gaps of 22.
constexpr float pitch = 192;
constexpr Vec2 face_middle{0, 6};  // the slot's face sits above its lip
constexpr Color lock_shade{0.08f, 0.08f, 0.2f, 0.55f};
constexpr Color faded{1, 1, 1, 0.2f};
constexpr Vec2 popup_size{900, 540};

using Select = std::function<void()>;

// Item i of a grid of `count` in rows of `columns`, the rows centred.
SceneObject& item(SceneObject& items, int i, int count, int columns, const Select& select) {
    const int row = i / columns;
    // The last row may be short, so it is centred by its own length. With a count of 10 in 6
    // columns, item 7 falls in row 1, which holds 4: x = (1 - 1.5) * 192 = -96 and y = -1.5 * 192
    // = -288.
    const int in_row = std::min(columns, count - row * columns);
    const float x = (i % columns - (in_row - 1) / 2.0f) * pitch;
    const float y = -(row + 0.5f) * pitch;
    SceneObject& it = element(items, std::to_string(i), top, {x, y}, {slot, slot});
    image(it, "slot.svg");
    it.add<Button>().bind(select);
    // Made before the pictures, so the marker is child 0 of every item.
    SceneObject& marker = stretched(it, "Selected " + std::to_string(i), -4);
    image(marker, "slot_selected.svg");
    marker.set_active(false);
    return it;
}

void picture(SceneObject& item, const std::string& name, const Sprite& s, Vec2 at, Vec2 size) {
    SceneObject& p = element(item, name, center, face_middle + at, size);
    image(p, s.file);
}

// Called after the pictures, so the lock is the item's last child. The shade is shifted up with
// the slot's face, and the icon hangs on the shade, so hiding the shade hides both.
void lock(SceneObject& item) {
    SceneObject& shade = stretched(item, "Lock " + item.name, 8);
    shade.component<UiRect>().anchored_position = face_middle;
    image(shade, "", lock_shade).corner_radius = 26;
    SceneObject& icon = element(shade, "Lock Icon " + item.name, center, {0, 0}, {78, 78});
    image(icon, "icon_lock.svg");
}

// A grid panel: child 0 is the grid, its child 0 the items in skin order.
SceneObject& grid(SceneObject& area, const std::string& name) {
    SceneObject& g = stretched(area, name);
    // Two pitches high, which gives room for two rows: up to 12 hoops in sixes, 10 balls in fives
    // or 8 wings in fours.
    SceneObject& frame = element(g, name + " Grid", center, {0, 0}, {1200, 2 * pitch});
    stretched(frame, name + " Items");
    return g;
}

SceneObject& items_of(SceneObject& grid_panel) {
    return grid_panel.child(0).child(0);
}

void ring_grid(SceneObject& g, Selection_Controller& c) {
    const auto back = skins::rings_back(), front = skins::rings_front();
    const Select select = [c = Ref<Selection_Controller>(c)] { c->Select_Item("ring"); };
    for (int i = 0; i < skins::ring_count; ++i) {
        SceneObject& it = item(items_of(g), i, skins::ring_count, 6, select);
        // The halves are 34 wide and centred 17 to either side, so they meet in the middle as a
        // hoop 68 wide and 136 high.
        picture(it, "Hoop Back", back[i], {-17, 0}, {34, 136});
        picture(it, "Hoop Front", front[i], {17, 0}, {34, 136});
        lock(it);
    }
}

void ball_grid(SceneObject& g, Selection_Controller& c) {
    const auto balls = skins::balls();
    const Select select = [c = Ref<Selection_Controller>(c)] { c->Select_Item("player"); };
    for (int i = 0; i < skins::ball_count; ++i) {
        SceneObject& it = item(items_of(g), i, skins::ball_count, 5, select);
        picture(it, "Ball Picture", balls[i], {}, {124, 124});
        lock(it);
    }
}

void wing_grid(SceneObject& g, Selection_Controller& c) {
    const auto wings = skins::wings();
    const Select select = [c = Ref<Selection_Controller>(c)] { c->Select_Item("wing"); };
    // Wing items get no lock, so their children are the marker and the picture alone.
    for (int i = 0; i < skins::wing_count; ++i) {
        SceneObject& it = item(items_of(g), i, skins::wing_count, 4, select);
        picture(it, "Wing Picture", wings[i], {4, 0}, {136, 136});
    }
}

SceneObject& tab(SceneObject& tabs, const std::string& name, const std::string& art, float x,
                 const std::string& caption, bool current) {
    SceneObject& t = button(tabs, name, art, center, {x, 12}, {128, 128});
    if (!current) t.component<Image>().color = faded;
    SceneObject& c = element(tabs, name + " Caption", center, {x, -72}, {220, 40});
    label(c, caption, 30, ink).shadow = {};
    return t;
}

// Shown over the grids for a locked skin: child 0 of its child 0 is the hint.
SceneObject& hint_panel(SceneObject& selection, Wingle_Home_manager& m, Selection_Controller& c) {
    SceneObject& p = panel(selection, "Suggestion2_Panel", {0.05f, 0.05f, 0.15f, 0.45f});
    SceneObject& frame = ui_kit::frame(p, "Unlock Frame", "panel_popup.svg", {0, 0}, popup_size);
    // Created before the heading, unlike in selection_panel(), because the hint has to be child 0
    // of the frame.
    SceneObject& hint = element(frame, "Unlock Hint", center, {55, 15}, {620, 130});
    Label& l = label(hint, "", 50, ink);
    l.shadow = {};
    l.wrap = true;
    SceneObject& unlock = button(frame, "Unlock Button", "pill_orange.svg", bottom, {0, 140},
                                 {400, 124}, "UNLOCK", 56);
    // Bound directly, since on_click() would hand over the home manager and not this controller.
    unlock.component<Button>().bind([c = Ref<Selection_Controller>(c)] { c->Unlock_Button(); });
    SceneObject& close = close_button(frame, "Unlock Close");
    on_click(close, m,
             [panel = Ref<SceneObject>(p)](Wingle_Home_manager& h) { h.Set_False(panel); });
    close_on_tap_outside(p, frame, close);
    heading(frame, "Unlock Heading", "LOCKED", 56);
    SceneObject& icon = element(frame, "Unlock Lock", center, {-310, 15}, {100, 100});
    image(icon, "icon_lock.svg");
    return p;
}

}  // namespace

void selection_panel(SceneObject& canvas, Wingle_Home_manager& m) {
    SceneObject& controller_object = canvas.engine().create("Selection Controller");
    auto& c = controller_object.add<Selection_Controller>();

    SceneObject& p = panel(canvas, "Selection_Panel");
    m.Selection_Panel = p;
    SceneObject& frame = ui_kit::frame(p, "Selection Frame", "panel.svg", {0, -10}, frame_size);
    heading(frame, "Selection Heading", "SKINS", 66);
    SceneObject& close = close_button(frame, "Selection Close");
    on_click(close, m,
             [panel = Ref<SceneObject>(p)](Wingle_Home_manager& h) { h.Set_False(panel); });
    close_on_tap_outside(p, frame, close);

    SceneObject& tabs = element(p, "Tabs", center, {0, 165}, {800, 200});
    c.Ring_btn = tab(tabs, "Ring_btn", "tab_ring.svg", -240, "HOOPS", false);
    c.Ball_btn = tab(tabs, "Ball_btn", "tab_ball.svg", 0, "BALLS", true);
    c.Wing_btn = tab(tabs, "Wing_btn", "tab_wing.svg", 240, "WINGS", false);

    SceneObject& area = element(p, "Grid Area", center, {0, -180}, {1200, 2 * pitch});
    c.Rings_Panel = grid(area, "Rings_Panel");
    c.Balls_Panel = grid(area, "Balls_Panel");
    c.Wings_Panel = grid(area, "Wings_Panel");
    ring_grid(*c.Rings_Panel, c);
    ball_grid(*c.Balls_Panel, c);
    wing_grid(*c.Wings_Panel, c);
    // Leaves the balls showing, in step with the tab passed as current above.
    c.Rings_Panel->set_active(false);
    c.Wings_Panel->set_active(false);

    // Added last, after the tabs and grids it has to cover.
    c.Suggestion2_Panel = hint_panel(p, m, c);
}

}  // namespace wingle::scenes::home
