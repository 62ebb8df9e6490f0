/*
 * Builds a popup object once from a template, with its text and tween parts, and refills it on
 * each call of popup_text(). As a reused object still carries its last text, style and steps, all
 * of them are set anew there.
 */
#include "platform/render/popup_text.h"

#include "platform/core/template.h"
#include "platform/render/tween.h"
#include "platform/render/world_text.h"

namespace wingle {
namespace {

// Room for a popup's name and word without asking for more in play.
constexpr size_t text_room = 31;

SceneObject& build_popup(Engine& e) {
    SceneObject& o = e.create("Popup");
    o.name.reserve(text_room);
    o.add<WorldText>().text.reserve(text_room);
    auto& tween = o.add<Tween>();
    tween.steps.reserve(4);
    tween.remove_when_done = true;
    return o;
}

const Template& popup() {
    static const Template t{"Popup", build_popup, true};
    return t;
}

}  // namespace

SceneObject& popup_text(Engine& e, std::string_view text, Vec3 at, const PopupStyle& style) {
    SceneObject& o = e.instantiate(popup(), at);
    // The prefix takes 6 of the 31 characters reserved, so a text of up to 25 fits the name
    // without allocating.
    o.name.assign("Popup ").append(text);
    auto& t = o.component<WorldText>();
    t.text.assign(text);
    t.size = style.size;
    t.color = style.color;
    t.outline_width = style.size * 0.1f;
    t.sorting_order = style.sorting_order;
    auto& tween = o.component<Tween>();
    const float s = style.seconds;
    // With the default 0.9 seconds it swells to 1.25 by 0.12, settles at 1 by 0.26 and starts
    // fading at 0.54; the scale times don't follow `s`.
    tween.steps = {
        {tween_property::scale, 0.2f, 1.25f, 0, 0.12f, tween_ease::out_quad},
        {tween_property::scale, 1.25f, 1, 0.12f, 0.14f, tween_ease::in_quad},
        {tween_property::offset_y, 0, style.rise, 0, s, tween_ease::out_quad},
        {tween_property::alpha, 1, 0, s * 0.6f, s * 0.4f, tween_ease::in_quad},
    };
    return o;
}

void warm_popups(Engine& e, size_t copies) {
    e.warm(popup(), copies);
}

}  // namespace wingle
