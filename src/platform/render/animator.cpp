/*
 * Advances a clock within the current state and writes each track's eased value straight into the
 * object that the track's path leads to. Both play and update end in apply, which poses the
 * objects for the present time.
 */
#include "platform/render/animator.h"

#include <cmath>

#include "platform/core/engine.h"

namespace wingle {
namespace {

// Times outside the keys hold the first or last value. Two keys at the same time make a jump: with
// 5 and then 9 at time 1, t = 1 gives 5 and anything later starts from 9.
float sample(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1;
            // A quarter of the way from 0 to 10, u becomes 0.15625 and the value 1.5625.
            u = u * u * (3 - 2 * u);  // smooth in and out, like a wing beat
            return lerp(a.value, b.value, u);
        }
    }
    return keys.back().value;
}

}  // namespace

void Animator::play(const std::string& state) {
    // Thrown before anything changes, so the state that was playing goes on.
    if (!states.count(state)) throw MissingReference("animator has no state '" + state + "'");
    current_ = state;
    t_ = 0;
    apply();
}

void Animator::start() {
    // A state chosen by play before start is kept.
    if (current_.empty() && !default_state.empty() && states.count(default_state)) {
        current_ = default_state;
    }
}

void Animator::update() {
    auto it = states.find(current_);
    if (it == states.end()) return;
    t_ += engine().time().delta();
    const auto& s = it->second;
    // The remainder carries over: 1.05 in a state of length 1 goes on at 0.05. A zero length is
    // clamped instead, as fmod by zero gives NaN.
    if (s.loop && s.duration > 0)
        t_ = std::fmod(t_, s.duration);
    else if (t_ > s.duration)
        t_ = s.duration;
    apply();
}

void Animator::apply() {
    auto it = states.find(current_);
    if (it == states.end()) return;
    for (const auto& track : it->second.tracks) {
        SceneObject* o = &object();
        // An empty path means the animator's own object; a path to a missing child skips just that
        // track.
        for (int i : track.path) {
            if (i < 0 || static_cast<size_t>(i) >= o->child_count()) {
                o = nullptr;
                break;
            }
            o = &o->child(static_cast<size_t>(i));
        }
        if (!o) continue;
        const float v = sample(track.keys, t_);
        switch (track.property) {
            case anim_property::rotation:
                o->rotation = v;
                break;
            case anim_property::position_x:
                o->position.x = v;
                break;
            case anim_property::position_y:
                o->position.y = v;
                break;
            case anim_property::scale_x:
                o->scale.x = v;
                break;
            case anim_property::scale_y:
                o->scale.y = v;
                break;
        }
    }
}

}  // namespace wingle
