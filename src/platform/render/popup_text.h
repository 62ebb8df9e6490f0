#pragma once

#include <string>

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
SceneObject& popup_text(Engine& e, const std::string& text, Vec3 at, const PopupStyle& style = {});

}  // namespace wingle
