/*
 * Builds the home scene around one home screen object, which is handed to the builders of the menu
 * and panels so that they can fill in its fields and wire their controls to it. The helpers at the
 * end serve those builders with click wiring, closing a panel from outside its frame, and scroll
 * lists.
 */
#include "home/list_layout.h"
#include "home/screen_cover.h"
#include "home/wingle_home_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "scenes/home_parts.h"
#include "scenes/reminder_service.h"
#include "scenes/run_scene_parts.h"
#include "scenes/scene_builders.h"
#include "scenes/skins.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes {
namespace {

void backdrop(Engine& e) {
    SceneObject& bg = e.create("Home Backdrop");
    bg.position = {0, 0, 20};
    auto& r = bg.add<SpriteRenderer>();
    r.sprite = {"bg_home.svg"};
    r.parallax = 1;
    r.sorting_order = -30;
    bg.add<Screen_Cover>().picture = {16, 9};
}

}  // namespace

void build_home(Engine& e, const GameSettings& settings) {
    // The home screen first: its creation step writes the first-launch values that everything
    // after it reads.
    SceneObject& manager_object = e.create("Home Manager");
    auto& m = manager_object.add<Wingle_Home_manager>();
    // Set only after add has returned, so code that runs inside add still finds these fields at
    // their defaults.
    m.Music_On = {"btn_music_on.svg"};
    m.Music_Off = {"btn_music_off.svg"};
    m.Sound_On = {"btn_sound_on.svg"};
    m.Sound_Off = {"btn_sound_off.svg"};
    m.Vibration_On = {"btn_vibration_on.svg"};
    m.Vibration_Off = {"btn_vibration_off.svg"};
    m.All_Balls = skins::balls();
    m.All_Wings = skins::wings();
    m.Featured_Game_URL = settings.featured_game_url;

    templates::sound_service(e);
    templates::reminder_service(e);
    run_camera(e);
    backdrop(e);
    m.Ball = home::ball(e);

    SceneObject& canvas = ui_kit::canvas(e, "Canvas", 0);
    home::menu(canvas, m, settings);
    home::game_store_panel(canvas, m, settings);
    home::challenge_panel(canvas, m);
    home::challenge_popup(canvas, m);
    home::selection_panel(canvas, m);
}

namespace home {

void on_click(SceneObject& button, Wingle_Home_manager& m,
              std::function<void(Wingle_Home_manager&)> handler) {
    // The closure owns the handler but holds the home screen only by Ref, so the screen must still
    // exist when the click comes.
    button.component<Button>().bind(
        [home = Ref<Wingle_Home_manager>(m), handler = std::move(handler)] { handler(*home); });
}

void close_on_tap_outside(SceneObject& panel, SceneObject& frame, SceneObject& close) {
    // Without this a tap inside the frame would fall through to the backdrop button and close the
    // panel.
    frame.component<Image>().blocks_pointer = true;
    close.component<Button>().answers_back = true;
    Button& backdrop = panel.add<Button>();
    backdrop.shows_press = false;
    // Goes through the close button's own click, so both ways of closing run the same handler.
    backdrop.bind([close = Ref<SceneObject>(close)] { close->component<Button>().click(); });
}

SceneObject& scroll_list(SceneObject& parent, const std::string& prefix, Vec2 pos, Vec2 size,
                         const std::string& content_name, float padding) {
    SceneObject& area = ui_kit::element(parent, prefix + " Scroll Area", ui_kit::center, pos, size);
    SceneObject& viewport = ui_kit::stretched(area, prefix + " Viewport");
    auto& view = viewport.add<ScrollView>();
    SceneObject& content = ui_kit::element(viewport, content_name, ui_kit::top, {}, {0, 0});
    auto& rect = content.component<UiRect>();
    // Anchored across the viewport's full top edge, so the zero width above means exactly as wide
    // as the viewport. With the pivot at the top, added height extends downward and the first row
    // keeps its place.
    rect.anchor_min = {0, 1};
    rect.anchor_max = {1, 1};
    rect.pivot = {0.5f, 1};
    auto& layout = content.add<List_Layout>();
    layout.padding = padding;
    layout.spacing = 12;
    view.content = content;
    return content;
}

}  // namespace home
}  // namespace wingle::scenes
