/*
 * Plays timed steps on an object by recomputing its pose each frame from a stored base and one
 * clock, so rounding never builds up. start() or restart() takes the base, update() advances the
 * clock, and apply() writes the values. recycle() restores the steps note_built() saved and clears
 * the base, so the next start() takes a new one.
 */
#include "platform/render/tween.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/easing.h"

namespace wingle {
namespace {

float eased(tween_ease e, float t) {
    switch (e) {
        case tween_ease::linear:
            return t;
        case tween_ease::out_quad:
            return ease_out_quad(t);
        case tween_ease::in_quad:
            return ease_in_quad(t);
        case tween_ease::out_back:
            return ease_out_back(t);
    }
    return t;
}

void set_alpha(SceneObject& o, float a) {
    // Alpha replaces the colour's own; unlike the other properties it has no stored base.
    if (auto* s = o.find_component<SpriteRenderer>()) s->color.a = a;
    if (auto* w = o.find_component<WorldText>()) {
        w->color.a = a;
        w->outline.a = a;
    }
    if (auto* g = o.find_component<CanvasGroup>()) g->alpha = a;
}

}  // namespace

float Tween::length() const {
    float end = 0;
    // Steps may overlap, so the latest end counts, not the sum: 0 + 0.3 and 0.2 + 0.3 give 0.5.
    for (const TweenStep& s : steps) end = std::max(end, s.delay + s.duration);
    return end;
}

void Tween::take_base() {
    base_position_ = object().position;
    base_scale_ = {object().scale.x, object().scale.y};
    base_rotation_ = object().rotation;
    based_ = true;
}

bool Tween::note_built() {
    built_steps_ = steps;
    built_remove_when_done_ = remove_when_done;
    return true;
}

void Tween::recycle() {
    steps = built_steps_;
    remove_when_done = built_remove_when_done_;
    t_ = 0;
    based_ = false;
    removed_ = false;
}

void Tween::restart() {
    // Must precede apply(), which would otherwise put its offsets into the base.
    take_base();
    t_ = 0;
    apply();
}

void Tween::start() {
    // A restart() made earlier already took the base and is not rewound.
    if (!based_) restart();
}

void Tween::update() {
    if (removed_) return;
    t_ += engine().time().delta();
    apply();
    // Checked after apply(), so the final values are written first.
    if (remove_when_done && done()) {
        removed_ = true;
        engine().destroy(object());
    }
}

void Tween::apply() {
    SceneObject& o = object();
    // A step waiting for its delay holds its start only where no earlier step of the same
    // property is already at work.
    std::array<bool, 5> moved{};
    for (const TweenStep& s : steps) {
        // Indexed by enum value, so a new property needs a larger array.
        bool& taken = moved[static_cast<size_t>(s.property)];
        // Later steps overwrite earlier ones, so list a property's steps by delay.
        if (t_ < s.delay && taken) continue;
        taken = true;
        // Zero duration jumps at the delay, avoiding a division by zero.
        const float u = s.duration > 0 ? std::clamp((t_ - s.delay) / s.duration, 0.0f, 1.0f)
                                       : (t_ >= s.delay ? 1.0f : 0.0f);
        const float v = lerp(s.from, s.to, eased(s.ease, u));
        switch (s.property) {
            case tween_property::scale:
                o.scale.x = base_scale_.x * v;
                o.scale.y = base_scale_.y * v;
                break;
            case tween_property::offset_x:
                o.position.x = base_position_.x + v;
                break;
            case tween_property::offset_y:
                o.position.y = base_position_.y + v;
                break;
            case tween_property::rotation:
                o.rotation = base_rotation_ + v;
                break;
            case tween_property::alpha:
                set_alpha(o, v);
                break;
        }
    }
}

}  // namespace wingle
