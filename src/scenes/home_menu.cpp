/*
 * Lays out the main menu on one stretched panel and connects its controls to the home manager.
 * menu() creates the panel, and the helpers add the title, score badge, switches and featured game
 * to it, placed from anchors on its edges. The score label, the watch button and the three
 * switches are also stored in manager fields, so the manager can reach them after the build.
 * Clicks go through on_click(), which passes the manager to a small lambda.
 */
#include "platform/ui/button.h"
#include "scenes/home_parts.h"
#include "scenes/ui_kit.h"

namespace wingle::scenes::home {
namespace {

using namespace ui_kit;

constexpr Color title_shadow{0.08f, 0.12f, 0.35f, 0.55f};
constexpr Color caption_shadow{0.05f, 0.12f, 0.3f, 0.6f};

// A dark rim that keeps white text legible over the bright backdrop.
Label& outlined(Label& l, float width) {
    l.outline = ink;
    l.outline_width = width;
    return l;
}

// A round menu button with its name under it.
SceneObject& menu_button(SceneObject& parent, const std::string& name, const std::string& art,
                         Vec2 anchor, Vec2 pos, float size, const std::string& caption) {
    SceneObject& b = button(parent, name, art, anchor, pos, {size, size});
    // The caption is a sibling of the button with the same anchor, centred 24 below the button's
    // lower edge. For size 170 at y 170 that edge is at 85 and the caption's centre at 61; being
    // 44 high, it ends 2 short of the button. The extra 120 of width lets a name be wider than its
    // button.
    SceneObject& c = element(parent, name + " Caption", anchor, {pos.x, pos.y - size * 0.5f - 24},
                             {size + 120, 44});
    outlined(label(c, caption, 32), 4).shadow = caption_shadow;
    return b;
}

void title(SceneObject& menu) {
    SceneObject& logo = element(menu, "Logo", top, {0, -92}, {260, 130});
    image(logo, "logo_wing.svg").preserve_aspect = true;
    SceneObject& t = element(menu, "Title", top, {0, -238}, {1400, 170});
    Label& l = outlined(label(t, "Wingle Vrink", 140), 9);
    l.color = {1, 0.86f, 0.25f, 1};
    l.shadow = title_shadow;
    l.shadow_offset = {0, -12};
}

void best_score(SceneObject& menu, Wingle_Home_manager& m) {
    SceneObject& badge = element(menu, "Best Badge", top_left, {215, -95}, {350, 120});
    Image& back = image(badge, "", {1, 1, 1, 0.82f});
    // Half of the height of 120, which rounds the ends into a pill.
    back.corner_radius = 60;
    SceneObject& trophy = element(badge, "Trophy", {0, 0.5f}, {66, 4}, {104, 104});
    image(trophy, "icon_trophy.svg");
    SceneObject& caption = element(badge, "Best Caption", {0, 0.5f}, {225, 30}, {200, 40});
    label(caption, "BEST", 30, {0.85f, 0.45f, 0.1f, 1}).shadow = {};
    SceneObject& score = element(badge, "Best_Score", {0, 0.5f}, {225, -18}, {210, 70});
    Label& l = label(score, "0", 62, ink);
    l.shadow = {};
    m.Best_Score = l;
    // Shown when a best run is kept to watch.
    SceneObject& watch =
        button(menu, "Watch_Best", "btn_replay.svg", top_left, {470, -95}, {120, 120});
    on_click(watch, m, [](Wingle_Home_manager& h) { h.Watch_Best_Run(); });
    m.Watch_Best = watch;
}

// A switch: the button's child 0 carries its icon.
SceneObject& switch_button(SceneObject& menu, const std::string& name, const std::string& icon,
                           Vec2 pos) {
    // The picture sits on the child alone, so an icon can be swapped without touching the button
    // object.
    SceneObject& b = element(menu, name, top_right, pos, {140, 140});
    b.add<Button>();
    SceneObject& i = stretched(b, name + " Icon");
    image(i, icon);
    return b;
}

void switches(SceneObject& menu, Wingle_Home_manager& m) {
    SceneObject& music = switch_button(menu, "Music_btn", "btn_music_on.svg", {-255, -95});
    SceneObject& sound = switch_button(menu, "Sound_btn", "btn_sound_on.svg", {-95, -95});
    SceneObject& vibration =
        switch_button(menu, "Vibration_btn", "btn_vibration_on.svg", {-415, -95});
    // The local names end with this function, so each lambda keeps a Ref to its own button and
    // hands it to the handler on a click.
    on_click(music, m, [b = Ref<SceneObject>(music)](Wingle_Home_manager& h) { h.Music(*b); });
    on_click(sound, m, [b = Ref<SceneObject>(sound)](Wingle_Home_manager& h) { h.Sound(*b); });
    on_click(vibration, m,
             [b = Ref<SceneObject>(vibration)](Wingle_Home_manager& h) { h.Vibration(*b); });
    m.Music_btn = music;
    m.Sound_btn = sound;
    m.Vibration_btn = vibration;
}

// The featured other game, by the icon of its entry in the list of other games.
void featured_game(SceneObject& menu, Wingle_Home_manager& m, const GameSettings& settings) {
    const OtherGame* shown = nullptr;
    for (const auto& g : settings.other_games) {
        // The loop runs on after a match, so when two entries share the link the later one is
        // shown.
        if (g.link == settings.featured_game_url) shown = &g;
    }
    // An empty setting would match an entry whose link is empty too, so it is ruled out along with
    // a link that matches nothing. In both cases no tile is built.
    if (!shown || settings.featured_game_url.empty()) return;
    SceneObject& b = button(menu, "Featured Game", shown->icon, {1, 0.5f}, {-130, 40}, {170, 170});
    SceneObject& name = element(menu, "Featured Caption", {1, 0.5f}, {-130, -75}, {280, 44});
    outlined(label(name, shown->name, 32), 4).shadow = caption_shadow;
    // The ribbon is 50 high at y 150, so it starts at 125, exactly the top edge of the 170 high
    // button at y 40.
    SceneObject& ribbon = element(menu, "Featured Ribbon", {1, 0.5f}, {-130, 150}, {180, 50});
    image(ribbon, "pill_orange.svg");
    SceneObject& text = stretched(ribbon, "Featured Ribbon Text");
    text.component<UiRect>().anchored_position = {0, 3};
    label(text, "NEW!", 28).shadow = {};
    on_click(b, m, [](Wingle_Home_manager& h) { h.Play_OtherGame(); });
}

}  // namespace

void menu(SceneObject& canvas, Wingle_Home_manager& m, const GameSettings& settings) {
    SceneObject& menu = stretched(canvas, "Home_Panel");
    m.Home_Panel = menu;
    title(menu);
    best_score(menu, m);
    switches(menu, m);

    SceneObject& play = button(menu, "Play", "btn_play.svg", center, {0, -225}, {240, 240});
    on_click(play, m, [](Wingle_Home_manager& h) { h.Normal_Mode(); });

    SceneObject& challenges = menu_button(menu, "Challenges", "btn_challenges.svg", bottom_left,
                                          {170, 170}, 170, "CHALLENGES");
    SceneObject& skins =
        menu_button(menu, "Skins", "btn_skins.svg", bottom_left, {380, 170}, 170, "SKINS");
    SceneObject& more = menu_button(menu, "More Games", "btn_more.svg", bottom_right, {-530, 160},
                                    140, "MORE GAMES");
    SceneObject& rate =
        menu_button(menu, "Rate", "btn_rate.svg", bottom_right, {-330, 160}, 140, "RATE");
    SceneObject& share =
        menu_button(menu, "Share", "btn_share.svg", bottom_right, {-130, 160}, 140, "SHARE");
    on_click(challenges, m, [](Wingle_Home_manager& h) { h.Open_Challenge_Panel(); });
    on_click(skins, m, [](Wingle_Home_manager& h) { h.Open_Selection_Panel(); });
    on_click(more, m, [](Wingle_Home_manager& h) { h.More_Game(); });
    on_click(rate, m, [](Wingle_Home_manager& h) { h.Rate_Game(); });
    on_click(share, m, [](Wingle_Home_manager& h) { h.Share_Game(); });
    featured_game(menu, m, settings);
}

}  // namespace wingle::scenes::home
