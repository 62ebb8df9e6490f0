/*
 * Keeps the two latest stepped places of each tracked object and turns them into a draw offset,
 * leaving the object's own transform untouched. The places are read by before_step ahead of the
 * code that moves things in a step and by after_step behind it; apply then runs for a drawn frame
 * and blends the pair.
 */
#include "platform/core/step_glide.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace wingle {
namespace {

constexpr float moved_epsilon = 1e-5f;

bool stands_at(const SceneObject& o, Vec2 at, float turned) {
    const Vec2 p = o.world_position().xy();
    return std::fabs(p.x - at.x) <= moved_epsilon && std::fabs(p.y - at.y) <= moved_epsilon &&
           std::fabs(o.world_rotation() - turned) <= moved_epsilon;
}

}  // namespace

StepGlide::entry* StepGlide::find(const SceneObject& o) {
    for (auto& e : entries_) {
        if (e.object.get_or_null() == &o) return &e;
    }
    return nullptr;
}

void StepGlide::track(SceneObject& o) {
    if (find(o)) return;
    entries_.push_back({Ref<SceneObject>(o), {}, {}, 0, 0, false});
}

void StepGlide::cut(SceneObject& o) {
    if (entry* e = find(o)) e->stepped = false;
}

// Dropping dead entries first is what lets the loop use raw() without a check.
void StepGlide::before_step() {
    std::erase_if(entries_, [](const entry& e) { return !e.object.valid(); });
    for (auto& e : entries_) {
        // Taken afresh at every step, so a move made between steps starts the way from there.
        e.from = e.object.raw()->world_position().xy();
        e.turned_from = e.object.raw()->world_rotation();
        e.stepped = true;
    }
}

void StepGlide::after_step() {
    for (auto& e : entries_) {
        if (!e.object.valid()) continue;
        e.to = e.object.raw()->world_position().xy();
        e.turned_to = e.object.raw()->world_rotation();
    }
}

void StepGlide::apply(float fraction) {
    // The offset counts back from the stepped place: from 0 to 4 at fraction 0.25 gives 4 * -0.75
    // = -3, so it is drawn at 1.
    const float back = fraction - 1;
    for (auto& e : entries_) {
        SceneObject* o = e.object.get_or_null();
        if (!o) continue;
        o->draw_shift = {};
        o->draw_turn = 0;
        // The zero offset set above stays when the object has left the place the step gave it.
        if (!e.stepped || !o->active_in_hierarchy() || !stands_at(*o, e.to, e.turned_to)) continue;
        o->draw_shift = (e.to - e.from) * back;
        o->draw_turn = (e.turned_to - e.turned_from) * back;
    }
}

}  // namespace wingle
