/*
 * Builds a popup as a new scene object: a WorldText shows the word and a Tween animates it. The
 * tween is set to remove it at the end, so the returned reference is for use while the popup
 * lasts.
 */
#include "platform/render/popup_text.h"

#include "platform/render/tween.h"
#include "platform/render/world_text.h"

namespace wingle {

SceneObject& popup_text(Engine& e, const std::string& text, Vec3 at, const PopupStyle& style) {
    SceneObject& o = e.create("Popup " + text);
    o.position = at;
    auto& t = o.add<WorldText>();
    t.text = text;
    t.size = style.size;
    t.color = style.color;
    t.outline_width = style.size * 0.1f;
    t.sorting_order = style.sorting_order;
    auto& tween = o.add<Tween>();
    const float s = style.seconds;
    // The fade starts at 60% of the time and ends with the rise: from 0.54 to 0.9 by default. The
    // two scale steps keep fixed times, ending at 0.26 whatever the style's seconds.
    tween.steps = {
        {tween_property::scale, 0.2f, 1.25f, 0, 0.12f, tween_ease::out_quad},
        {tween_property::scale, 1.25f, 1, 0.12f, 0.14f, tween_ease::in_quad},
        {tween_property::offset_y, 0, style.rise, 0, s, tween_ease::out_quad},
        {tween_property::alpha, 1, 0, s * 0.6f, s * 0.4f, tween_ease::in_quad},
    };
    tween.remove_when_done = true;
    return o;
}

}  // namespace wingle
