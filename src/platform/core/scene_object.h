#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/lifetime.h"
#include "platform/core/math.h"
#include "platform/core/missing_reference.h"
#include "platform/core/ref.h"
#include "platform/core/type_name.h"

namespace wingle {

class Engine;

// A node of the scene: name, tag, active flag, a 2D transform relative to its parent, ordered
// children and components. Objects are made by the Engine and live until it removes them.
class SceneObject {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;

    // Local transform: position in the parent's frame, rotation about z in degrees, scale.
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    SceneObject* parent() const { return parent_; }
    size_t child_count() const { return children_.size(); }
    // Throws MissingReference naming the index and this object when there is no such child.
    SceneObject& child(size_t index) const;
    SceneObject* find_child_or_null(const std::string& child_name) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    // Appends this object as the last child of `new_parent` (null: a root), keeping its world
    // position when `keep_world` is set.
    void set_parent(SceneObject* new_parent, bool keep_world = true);

    Vec3 world_position() const;
    void set_world_position(Vec3 p);
    float world_rotation() const;
    void set_world_rotation(float degrees);
    Vec2 world_scale() const;
    // Where the object is drawn, which differs from where it stands while a body is drawn between
    // its last two physics steps: its own and every parent's draw offset applied.
    Vec3 drawn_position() const;
    float drawn_rotation() const;
    // Drawn minus stepped, set by whatever smooths the object's motion (zero by default).
    Vec2 draw_shift;
    float draw_turn = 0;
    // For an object that code moves in fixed_update: drawn between where it stood before and
    // after the last step, with its children. A move made outside the steps is drawn at once.
    void glide_between_steps();
    // Drawn where it stands at once, though moved inside a step (a jump, not a glide).
    void cut_glide();
    // Maps a point from this object's frame to the world and back.
    Vec2 to_world(Vec2 local) const;
    Vec2 to_local(Vec2 world) const;

    template <typename T, typename... Args>
    T& add(Args&&... args);
    template <typename T>
    T* find_component() const;
    // Throws MissingReference when the object has no such component.
    template <typename T>
    T& component() const;
    template <typename T>
    std::vector<T*> find_components() const;

    Engine& engine() const { return *engine_; }
    Lifetime& lifetime() { return lifetime_; }
    bool marked_for_removal() const { return removing_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    Component& attach(std::unique_ptr<Component> c);

    Engine* engine_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool removing_ = false;
    bool kept_ = false;
    // Of a part of a copy of a pooled template: how the builder left it, to be put back so when
    // the copy is given back. Its root's also holds the parts' components in the order they were
    // made; the root knows its pool and whether it waits there.
    struct built_state {
        std::string name, tag;
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        bool active = true;
        size_t components = 0;
        std::vector<SceneObject*> children;
        std::vector<Component*> made;
    };
    std::unique_ptr<built_state> built_;
    int pool_ = -1;
    bool parked_ = false;
    Lifetime lifetime_;
};

template <typename T, typename... Args>
T& SceneObject::add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
}

template <typename T>
T* SceneObject::find_component() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
T& SceneObject::component() const {
    if (auto* t = find_component<T>()) return *t;
    throw MissingReference("object '" + name + "' has no " + type_name<T>());
}

template <typename T>
std::vector<T*> SceneObject::find_components() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

}  // namespace wingle
