/*
 * Builds the panel of other games and prepares its controller. No row is made here: the controller
 * is given the content object, a template that builds one blank row, and the icon, name and link
 * of each game in the order of the settings.
 */
#include "home/game_store_controller.h"
#include "platform/ui/button.h"
#include "scenes/home_parts.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes::home {
namespace {

using namespace ui_kit;

constexpr Vec2 frame_size{1060, 780};
constexpr Vec2 entry_size{860, 143};

// One entry of the list: the button on its own object, the icon on child 0 of child 0, the name
// on child 1.
SceneObject& game_entry(Engine& e) {
    SceneObject& entry = e.create("Game Entry");
    // The entry is created without a parent and without element(), so its UiRect is added and
    // sized by hand.
    entry.add<UiRect>().size = entry_size;
    image(entry, "row.svg");
    entry.add<Button>();
    SceneObject& holder = element(entry, "Icon Holder", {0, 0.5f}, {85, 8}, {112, 112});
    SceneObject& icon = stretched(holder, "Icon");
    image(icon, "");
    SceneObject& name = element(entry, "Name", {0, 0.5f}, {400, 8}, {440, 70});
    Label& l = label(name, "", 48, ink);
    l.shadow = {};
    l.align = text_align::left;
    button(entry, "Get", "pill_green.svg", {1, 0.5f}, {-125, 10}, {190, 60}, "GET", 34);
    // GET is child 2 because the icon holder and the name are created first. It looks like a
    // button, but the row's own Button is the one left interactable.
    entry.child(2).component<Button>().interactable = false;
    return entry;
}

}  // namespace

void game_store_panel(SceneObject& canvas, Wingle_Home_manager& m, const GameSettings& settings) {
    SceneObject& p = panel(canvas, "GameStore_Panel");
    m.GameStore_Panel = p;
    SceneObject& frame = ui_kit::frame(p, "Store Frame", "panel.svg", {0, -10}, frame_size);
    heading(frame, "Store Heading", "MORE GAMES", 66);
    SceneObject& close = close_button(frame, "Store Close");
    // Closes through a handler of its own, where the challenge and skin panels use Set_False.
    on_click(close, m, [](Wingle_Home_manager& h) { h.Close_GameStorePanel(); });
    close_on_tap_outside(p, frame, close);

    SceneObject& content = scroll_list(p, "Store", {0, -50}, {900, 540}, "Game_Content", 12);

    SceneObject& controller_object = canvas.engine().create("Game Store Controller");
    auto& store = controller_object.add<GameStoreController>();
    store.Game_Content = content;
    store.Game_Prefab = {"Game Entry", game_entry};
    for (const auto& g : settings.other_games)
        store.game_data.push_back({{g.icon}, g.name, g.link});
}

}  // namespace wingle::scenes::home
