/*
 * Implements the nodes of a scene tree. Each holds its transform relative to its parent, and world
 * values are computed by walking up the parents on demand, with nothing cached. World setters go
 * the other way, turning a world value into a local one through the parent. Drawn values add a
 * shift and turn on top without changing the transform.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace wingle {

SceneObject::SceneObject(Engine& engine, std::string object_name)
    : name(std::move(object_name)), engine_(&engine) {}

SceneObject::~SceneObject() {
    // Done before the members are destroyed, so Refs to this object already read as gone while its
    // components are torn down.
    lifetime_.end();
}

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void SceneObject::set_active(bool active) {
    if (active_ == active) return;
    // Read before the flag changes, since afterwards it would be false whenever the object is
    // being switched off.
    const bool was_active = active_in_hierarchy();
    active_ = active;
    if (was_active && !active) engine_->stop_routines_below(*this);
}

SceneObject& SceneObject::child(size_t index) const {
    if (index >= children_.size()) {
        throw MissingReference("object '" + name + "' has no child " + std::to_string(index) +
                               " (it has " + std::to_string(children_.size()) + ")");
    }
    return *children_[index];
}

SceneObject* SceneObject::find_child_or_null(const std::string& child_name) const {
    for (auto* c : children_) {
        if (c->name == child_name) return c;
    }
    return nullptr;
}

void SceneObject::set_parent(SceneObject* new_parent, bool keep_world) {
    // Taken under the old parent; once parent_ changes, the same local values mean another place.
    const Vec3 wp = world_position();
    const float wr = world_rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = new_parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        set_world_position(wp);
        set_world_rotation(wr);
    }
}

Vec2 SceneObject::world_scale() const {
    Vec2 s{scale.x, scale.y};
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        s.x *= p->scale.x;
        s.y *= p->scale.y;
    }
    return s;
}

float SceneObject::world_rotation() const {
    float r = rotation;
    for (const SceneObject* p = parent_; p; p = p->parent_) r += p->rotation;
    return r;
}

void SceneObject::set_world_rotation(float degrees) {
    rotation = degrees - (parent_ ? parent_->world_rotation() : 0.0f);
}

// Scale, then rotation, then position: with scale 2, rotation 90 and position (5, 0), local (1, 0)
// becomes (2, 0), then (0, 2), then (5, 2) in the parent's space.
Vec2 SceneObject::to_world(Vec2 local) const {
    Vec2 p{local.x * scale.x, local.y * scale.y};
    p = rotate(p, rotation);
    p = p + position.xy();
    return parent_ ? parent_->to_world(p) : p;
}

// Undoes to_world in reverse order, outermost parent first. A zero scale cannot be inverted, so
// that axis gives 0.
Vec2 SceneObject::to_local(Vec2 world) const {
    Vec2 p = parent_ ? parent_->to_local(world) : world;
    p = rotate(p - position.xy(), -rotation);
    return {scale.x != 0 ? p.x / scale.x : 0, scale.y != 0 ? p.y / scale.y : 0};
}

Vec3 SceneObject::drawn_position() const {
    Vec3 p = world_position();
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->draw_shift.x == 0 && o->draw_shift.y == 0 && o->draw_turn == 0) continue;
        // Pivots come from the undrawn transform: an ancestor at (10, 0) with draw_turn 90 and no
        // shift carries a point at (12, 0) to (10, 2).
        const Vec2 pivot = o->world_position().xy();
        const Vec2 at = pivot + o->draw_shift + rotate(p.xy() - pivot, o->draw_turn);
        p = {at.x, at.y, p.z};
    }
    return p;
}

float SceneObject::drawn_rotation() const {
    float r = world_rotation();
    for (const SceneObject* o = this; o; o = o->parent_) r += o->draw_turn;
    return r;
}

void SceneObject::glide_between_steps() {
    engine_->glide_.track(*this);
}

void SceneObject::cut_glide() {
    engine_->glide_.cut(*this);
}

Vec3 SceneObject::world_position() const {
    if (!parent_) return position;
    const Vec2 xy = parent_->to_world(position.xy());
    return {xy.x, xy.y, parent_->world_position().z + position.z};
}

void SceneObject::set_world_position(Vec3 p) {
    if (!parent_) {
        position = p;
        return;
    }
    const Vec2 local = parent_->to_local(p.xy());
    position = {local.x, local.y, p.z - parent_->world_position().z};
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // object_ is already set, so attached() can reach its owner; the engine is told of the
    // component after that hook has run.
    ref.attached();
    engine_->register_component(ref);
    return ref;
}

}  // namespace wingle
