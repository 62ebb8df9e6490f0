#pragma once

#include <functional>

#include "home/wingle_home_manager.h"
#include "platform/core/engine.h"
#include "state/game_settings.h"

namespace wingle::scenes::home {

// The pieces of the home scene. Each builds its part of the interface, fills in the fields of the
// home screen it belongs to and wires its controls to the handlers.

// The winged ball hovering over the menu, built like the run's ball: its skin holder on child 0
// with the ball sprite on child 0 and the two wing holders on children 1 and 2.
SceneObject& ball(Engine& e);
// The main menu: title, best score, switches, play and the menu buttons.
void menu(SceneObject& canvas, Wingle_Home_manager& m, const GameSettings& settings);
// The challenge list and its details popup.
void challenge_panel(SceneObject& canvas, Wingle_Home_manager& m);
void challenge_popup(SceneObject& canvas, Wingle_Home_manager& m);
// The skin selection with its unlock-hint panel, and its controller.
void selection_panel(SceneObject& canvas, Wingle_Home_manager& m);
// The list of the maker's other games, and its controller.
void game_store_panel(SceneObject& canvas, Wingle_Home_manager& m, const GameSettings& settings);

// Makes a click of the button call a handler of the home screen.
void on_click(SceneObject& button, Wingle_Home_manager& m,
              std::function<void(Wingle_Home_manager&)> handler);
// A tap on the panel's backdrop, outside its frame, presses the close button, and so does the
// back key while the panel is the topmost.
void close_on_tap_outside(SceneObject& panel, SceneObject& frame, SceneObject& close);
// A vertical scroll list at `pos` of `parent`: an area, its viewport (a ScrollView) and the content
// that a List_Layout stacks, `padding` from its edges and 12 apart. Returns the content.
SceneObject& scroll_list(SceneObject& parent, const std::string& prefix, Vec2 pos, Vec2 size,
                         const std::string& content_name, float padding);

}  // namespace wingle::scenes::home
