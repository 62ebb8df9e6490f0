#pragma once

#include <string>

#include "platform/core/contact.h"
#include "platform/core/lifetime.h"

namespace wingle {

class Engine;
class Routine;
class SceneObject;

// Base of everything attached to a scene object. The hooks run on the main thread, each inside a
// guard: a MissingReference thrown from a hook ends that hook only.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Once, when the scene builder or template copy that made this component has finished building
    // the whole object tree, so references set by the builder are in place. Runs even on inactive
    // objects.
    virtual void awake() {}
    // Once, in the update phase of the first frame in which the object is active, just before the
    // component's first update (after the physics steps of that frame).
    virtual void start() {}
    // Every frame while the object is active, after the frame's physics steps, in creation order.
    virtual void update() {}
    // Every fixed step of 0.02 s of game time, just before the physics world steps.
    virtual void fixed_update() {}
    // After the physics step in which a solid contact with another collider began.
    virtual void on_collision_enter(const Contact&) {}
    // After the physics step in which an overlap involving a trigger began.
    virtual void on_trigger_enter(const Contact&) {}
    // Once, at the end of the frame in which its object was destroyed (or when the scene unloads),
    // before anything goes. It may make objects and destroy others; they go in the same removal.
    virtual void on_destroy() {}
    // Once, when a copy of a pooled template (Template::pooled) has been built and awoken: note
    // what the builder left that a use may change, and say true. False, the default, where a
    // component cannot be put back so; copies of its template are then built and removed anew.
    virtual bool note_built() { return false; }
    // When that copy goes back to its pool (after on_destroy): put back what note_built noted and
    // forget the use, so that the next one starts as a new copy would. Awake does not run again;
    // start does, with the next use.
    virtual void recycle() {}

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    Lifetime& lifetime() { return lifetime_; }

    // Runs the routine at once up to its first wait; it belongs to this component and ends when
    // the component is destroyed or its object made inactive.
    void start_routine(Routine routine);
    void stop_all_routines();

    bool enabled = true;
    bool started() const { return started_; }

  protected:
    // Platform components use this to register with their subsystem once they know their object.
    virtual void attached() {}

  private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool told_removed_ = false;
    bool built_enabled_ = true;  // of a pooled copy's component: put back with each use
    bool parked_ = false;        // out of the frame's lists while its copy waits in its pool
    Lifetime lifetime_;
};

}  // namespace wingle
