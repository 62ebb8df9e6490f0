#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/step_glide.h"

namespace wingle {

// Held by pointer, so that what includes the engine does not parse <random> and <map>: code that
// draws random numbers or loads templates includes random.h or template.h itself.
class Random;
class Resources;
struct Template;
class PhysicsWorld;
class UiSystem;
class AudioSystem;
class PrefsStore;
class Pointer;
class Controls;
class Device;

// Draws the frame between the routines of the frame and those waiting for its end.
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void render(Engine& engine) = 0;
};

enum class load_mode { at_end_of_frame, background };

// The app as a whole going into the background (hidden, minimised, unfocused) and back.
enum class app_change { background, foreground };

// Owns every scene object and runs the frame:
//   1. keys and gamepads (the UI moves its focus and presses), then pointer input: the UI
//      handles a press (selects) and a release (click);
//   2. fixed steps of 0.02 s, as many as are due: fixed_update, physics step, contact callbacks;
//   3. awake for newly built components, start for new ones, then update, in creation order;
//   4. routines waiting for seconds or for the next frame resume;
//   5. render, dynamic bodies drawn between their last two physics steps;
//   6. routines waiting for the end of the frame resume; removals and scene loads happen.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void frame(float real_dt);

    // --- objects ---------------------------------------------------------------------------
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // A copy of a pooled template (Template::pooled) is taken from its pool when one waits
    // there. Out of play since its last use, it comes back as the builder left it: each part's
    // name, tag, place, turn, scale and active flag, each component's enabled flag and, through
    // Component::recycle, its state; what was added to it in its use gone. Its components start
    // again and run after those made before it, as a new copy's would; references to its last
    // use are no longer valid. Copies, parked or not, go with their scene.
    SceneObject& instantiate(const Template& t);
    SceneObject& instantiate(const Template& t, Vec3 world_position);
    // Builds copies of a pooled template until `copies` wait in its pool, so that play takes
    // them instead of building them (with the scene, say).
    void warm(const Template& t, size_t copies);
    size_t pooled_waiting(const std::string& template_name) const;
    // Marks the object and its children; they go at the end of the frame (or `delay` seconds of
    // game time later). A copy of a pooled template goes back to its pool instead.
    void destroy(SceneObject& obj, float delay = 0);
    void keep_across_loads(SceneObject& root);
    SceneObject* find_with_tag(const std::string& tag) const;
    SceneObject* find_by_name(const std::string& name) const;
    template <typename T>
    std::vector<T*> find_all() const;
    // The same objects without a copy, for the per-frame callers: `fn` must not add or remove
    // components (the kept list of T would be rebuilt under it).
    template <typename T, typename F>
    void each(F&& fn) const;
    template <typename T>
    T* find_first() const;
    size_t object_count() const { return objects_.size(); }

    // --- scenes ----------------------------------------------------------------------------
    SceneList& scene_list() { return scenes_; }
    // Loads by name or position; false (and a warning) when the scene list has no such scene.
    bool load_scene(const std::string& name, load_mode mode = load_mode::at_end_of_frame);
    bool load_scene(int index, load_mode mode = load_mode::at_end_of_frame);
    // Builds the scene at once; for start-up and tests.
    bool load_scene_now(const std::string& name);
    const std::string& active_scene_name() const { return active_name_; }
    int active_scene_index() const { return active_index_; }
    // Scenes built so far, counting a scene loaded again; and whether a load waits for the end
    // of this frame or a later one (for a drawing that fades from one scene to the next).
    long scenes_built() const { return scenes_built_; }
    bool load_pending() const { return pending_load_.has_value(); }
    // Called with the scene's name after a scene has been built (for start-up hooks of the app).
    void on_scene_loaded(std::function<void(const std::string&)> fn) {
        scene_loaded_ = std::move(fn);
    }

    // --- routines --------------------------------------------------------------------------
    void start_routine(Component& owner, Routine routine);
    void stop_routines(Component& owner);
    size_t routine_count() const;

    // Runs `fn`, turning a MissingReference into a debug line and any other exception into an
    // error line; returns false when it threw.
    template <typename F>
    bool guard(const char* what, F&& fn);

    // --- services --------------------------------------------------------------------------
    GameTime& time() { return time_; }
    Random& random() { return *random_; }
    // For what only shows (particles): drawn as often as frames come, it leaves the game's own
    // numbers the same at any frame rate.
    Random& effects_random() { return *effects_random_; }
    Resources& resources() { return *resources_; }
    PhysicsWorld& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    Pointer& pointer() { return *pointer_; }
    Controls& controls() { return *controls_; }
    PrefsStore& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    void set_prefs(std::unique_ptr<PrefsStore> prefs);
    void set_device(std::unique_ptr<Device> device);
    void set_renderer(FrameRenderer* r) { renderer_ = r; }

    // --- fixed steps ----------------------------------------------------------------------
    // Called with the step's number (GameTime::steps) before its fixed updates and after its
    // contacts: input recorded by step lands at the same point of the physics at any frame rate.
    // One pair at a time; empty functions remove them.
    void on_steps(std::function<void(long)> before, std::function<void(long)> after) {
        before_step_ = std::move(before);
        after_step_ = std::move(after);
    }
    // The game asks the app to stop after this frame.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // --- the app's life --------------------------------------------------------------------
    // Listens for the app going into the background and back; the listener ends with `owner`.
    void on_app_change(Component& owner, std::function<void(app_change)> fn);
    // The backend (or a test) tells what happened; listeners run at once, each guarded.
    void report_app_change(app_change change);

  private:
    friend class SceneObject;
    friend class Component;
    struct routine_entry {
        Component* owner;
        Lifetime::Watch owner_alive;
        Routine::handle h;
        bool dead = false;
    };
    struct app_listener {
        Lifetime::Watch owner_alive;
        std::function<void(app_change)> fn;
    };
    struct timed_removal {
        Ref<SceneObject> target;
        double at;
    };

    void register_component(Component& c);
    // Into the lists by type; out of them, `components_` and those waiting to wake, the ones
    // `gone` names.
    void join_lists(Component& c);
    void leave_lists(bool (*gone)(const Component*));
    void flush_awake();
    void run_start_and_update();
    void run_fixed_steps();
    // Where bodies and what code moves in the steps are drawn in this frame.
    void interpolate();
    void resume_routines(bool end_of_frame_pass);
    void resume(size_t index);
    void kill_routine(routine_entry& e);
    void flush_removals();
    // `park`: copies of pooled templates go back to their pools rather than away.
    void remove_now(const std::vector<SceneObject*>& roots, bool park);
    // --- pools of copies
    SceneObject& copy_of(const Template& t, const Vec3* world_position);
    SceneObject& build_copy(const Template& t, int pool, const Vec3* world_position);
    // Keeps a copy just built for reuse when each of its components can be put back.
    void note_copy(SceneObject& root, int pool, Vec3 built_at, size_t first_component);
    int pool_index(const std::string& name);
    SceneObject* take_parked(int pool);
    void park_copies();
    // Whether a copy still has each part it was built with, under its own, in its place.
    static bool whole(const SceneObject& part);
    // Gives copies back to their pools, out of play.
    void park_all(const std::vector<SceneObject*>& roots);
    // What was added to a part in its use moves to `added`, to go once out of every list.
    void reset_part(SceneObject& part, std::vector<std::unique_ptr<Component>>& added);
    // Runs on_destroy once for every component of every object that is going.
    void tell_removed();
    void apply_pending_load();
    void build_scene(int index);
    void stop_routines_below(SceneObject& obj);
    void mark_removal(SceneObject& obj);

    // Logs what a handler threw: a missing reference as one debug line, anything else as an error.
    static void report_failure(const char* what, std::exception_ptr failure);

    GameTime time_;
    std::unique_ptr<Random> random_, effects_random_;
    std::unique_ptr<Resources> resources_;
    SceneList scenes_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // The components of each type looked for: found once, then kept as components come and go.
    struct typed_list {
        uint64_t version = ~uint64_t{0};
        void* (*cast)(Component*) = nullptr;  // the component as this type, or null
        std::vector<void*> items;
        std::vector<Component*> owners;  // the component of each item
    };
    template <typename T>
    const std::vector<void*>& all_of_type() const;
    mutable std::unordered_map<std::type_index, typed_list> by_type_;
    uint64_t components_version_ = 0;
    std::vector<Component*> pending_awake_;
    std::vector<routine_entry> routines_;
    Routine::handle running_{};
    bool running_cancelled_ = false;
    std::vector<timed_removal> timed_removals_;
    std::vector<SceneObject*> removal_roots_;  // scratch space of flush_removals
    std::vector<SceneObject*> parking_;        // scratch space of park_copies
    struct copy_pool {
        std::string name;
        std::vector<SceneObject*> parked;
    };
    std::vector<copy_pool> pools_;
    bool removals_pending_ = false;
    std::optional<int> pending_load_;
    int pending_load_frames_ = 0;
    std::string active_name_;
    int active_index_ = -1;
    long scenes_built_ = 0;
    std::function<void(const std::string&)> scene_loaded_;
    std::vector<app_listener> app_listeners_;
    std::function<void(long)> before_step_, after_step_;
    StepGlide glide_;
    bool quit_requested_ = false;

    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Device> device_;
    FrameRenderer* renderer_ = nullptr;
};

template <typename T>
const std::vector<void*>& Engine::all_of_type() const {
    typed_list& list = by_type_[std::type_index(typeid(T))];
    if (list.version != components_version_) {
        list.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        list.items.clear();
        list.owners.clear();
        for (auto* c : components_) {
            if (void* t = list.cast(c)) {
                list.items.push_back(t);
                list.owners.push_back(c);
            }
        }
        list.version = components_version_;
    }
    return list.items;
}

template <typename T>
std::vector<T*> Engine::find_all() const {
    std::vector<T*> out;
    for (void* p : all_of_type<T>()) {
        auto* t = static_cast<T*>(p);
        if (!t->object().marked_for_removal() && t->object().active_in_hierarchy())
            out.push_back(t);
    }
    return out;
}

template <typename T, typename F>
void Engine::each(F&& fn) const {
    // By index, up to the count at the start: what `fn` adds joins the list, unvisited.
    const std::vector<void*>& items = all_of_type<T>();
    for (size_t i = 0, n = items.size(); i < n && i < items.size(); ++i) {
        auto* t = static_cast<T*>(items[i]);
        if (!t->object().marked_for_removal() && t->object().active_in_hierarchy()) fn(t);
    }
}

template <typename T>
T* Engine::find_first() const {
    for (void* p : all_of_type<T>()) {
        auto* t = static_cast<T*>(p);
        if (!t->object().marked_for_removal() && t->object().active_in_hierarchy()) return t;
    }
    return nullptr;
}

template <typename F>
bool Engine::guard(const char* what, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        report_failure(what, std::current_exception());
    }
    return false;
}

}  // namespace wingle
