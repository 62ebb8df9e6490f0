#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/engine.h"

namespace wingle {

struct PopupStyle {
    float size = 0.6f;  // world units high
    Color color{1, 1, 1, 1};
    float rise = 1.1f;  // world units it floats up
    float seconds = 0.9f;
    int sorting_order = 20;
};

// A word that pops up at a place in the world, floats up, fades and goes ("+3", "Missed!").
// Popups are kept for reuse: one that has gone is taken again by the next.
SceneObject& popup_text(Engine& e, std::string_view text, Vec3 at, const PopupStyle& style = {});
// Makes popups ready beforehand (with a scene that shows them), so none is built in play.
void warm_popups(Engine& e, size_t copies);

}  // namespace wingle
