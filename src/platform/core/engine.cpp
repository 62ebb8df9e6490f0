/*
 * Runs the game one frame at a time and decides when objects join and leave it. `objects_` owns
 * them; `components_`, the lists by type, the pools and the removal lists hold plain pointers,
 * which have to go before the memory does. destroy only marks or schedules: the end of the frame
 * tells the components, parks pooled copies that are still whole and frees the rest. A requested
 * scene load waits for that point too, while load_scene_now builds within the call. Handlers may
 * add objects, components or routines in the middle of a walk, so many loops go by index and flags
 * are set before the calls they guard.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/core/template.h"
#include "platform/device/device.h"
#include "platform/input/controls.h"
#include "platform/input/pointer.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/ui_system.h"

namespace wingle {

Engine& Component::engine() const {
    return object_->engine();
}
void Component::start_routine(Routine routine) {
    engine().start_routine(*this, std::move(routine));
}
void Component::stop_all_routines() {
    engine().stop_routines(*this);
}

// Members are built in the order the class declares them, so physics_ and ui_ receive the engine
// while audio_ and the services after it do not exist yet; their constructors must not reach for
// those.
Engine::Engine()
    : random_(std::make_unique<Random>()),
      effects_random_(std::make_unique<Random>()),
      resources_(std::make_unique<Resources>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioSystem>()),
      pointer_(std::make_unique<Pointer>()),
      controls_(std::make_unique<Controls>()),
      prefs_(std::make_unique<PrefsStore>()),
      device_(std::make_unique<Device>()) {
    // More than play ever has waiting at once, so that the list never grows in a frame.
    timed_removals_.reserve(32);
    parking_.reserve(8);
}

void Engine::report_failure(const char* what, std::exception_ptr failure) {
    try {
        // Rethrown to sort the failure by type. Handlers are tried in order, so the narrow one
        // stands before the general ones.
        std::rethrow_exception(failure);
    } catch (const MissingReference& e) {
        Log::debug(std::string(what) + " ended: " + e.what());
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " failed with an unknown exception");
    }
}

// Objects go here, in the body, because the members are destroyed in reverse order: physics_, ui_
// and the other services would be gone before `objects_`, and a component's destructor could no
// longer reach them. No on_destroy pass runs.
Engine::~Engine() {
    for (auto& e : routines_) kill_routine(e);
    routines_.clear();
    // All lifetimes end before the first component is freed, so a watch held by one component on
    // another has already expired while destructors run.
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->lifetime_.end();
    }
    components_.clear();
    // Makes the lists by type stale: a search made by a destructor rebuilds its list from the
    // emptied `components_` instead of reading old pointers.
    ++components_version_;
    pending_awake_.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) c.reset();
        o->components_.clear();
    }
    objects_.clear();
}

// The old store is destroyed here, so a reference taken earlier from prefs() dangles. Null is not
// allowed: the frame calls the store without a test. The same goes for set_device.
void Engine::set_prefs(std::unique_ptr<PrefsStore> prefs) {
    prefs_ = std::move(prefs);
}
void Engine::set_device(std::unique_ptr<Device> device) {
    device_ = std::move(device);
}

// --- the frame ------------------------------------------------------------------------------

void Engine::frame(float real_dt) {
    time_.begin_frame(real_dt);
    // Before the pointer's frame, so that a tap made by a key lands in this one.
    ui_->handle_controls(*controls_, *pointer_);
    controls_->begin_frame();
    pointer_->begin_frame();
    ui_->handle_pointer(*pointer_);
    run_fixed_steps();
    // Known before update, so code that follows a body can follow where it is drawn.
    interpolate();
    run_start_and_update();
    resume_routines(false);
    // Repeated because update and the routines may have changed what is drawn since the first
    // pass.
    interpolate();
    if (renderer_) renderer_->render(*this);
    device_->poll(time_.unscaled_now());
    // After the drawing, yet before removals: a routine resumed here can still destroy something
    // that goes in this same frame.
    resume_routines(true);
    flush_removals();
    apply_pending_load();
    prefs_->end_of_frame();
    pointer_->end_frame();
    controls_->end_frame();
    time_.end_frame();
}

void Engine::run_fixed_steps() {
    while (time_.take_fixed_step()) {
        if (before_step_) guard("before_step", [&] { before_step_(time_.steps()); });
        glide_.before_step();
        time_.set_in_fixed(true);
        // Components added during this step wait for the next one. The second bound in the loop
        // covers a handler that shortens the list, as load_scene_now does.
        const size_t n = components_.size();
        for (size_t i = 0; i < n && i < components_.size(); ++i) {
            Component* c = components_[i];
            // A component gets no fixed update before its start. As steps run ahead of starts in a
            // frame, its first one comes in a later frame.
            if (!c->started_ || !c->enabled || !c->object_->active_in_hierarchy()) continue;
            guard("fixed_update", [&] { c->fixed_update(); });
        }
        physics_->step(GameTime::fixed_step);
        physics_->deliver_contacts();
        glide_.after_step();
        time_.set_in_fixed(false);
        // The count moves on before after_step_ reads steps(); before_step_ read it ahead of this
        // call.
        time_.count_step();
        if (after_step_) guard("after_step", [&] { after_step_(time_.steps()); });
    }
}

void Engine::interpolate() {
    physics_->interpolate(time_.step_fraction());
    glide_.apply(time_.step_fraction());
}

void Engine::run_start_and_update() {
    flush_awake();
    // Taken after waking, so what the starts and updates below create is not started or updated
    // until the next frame.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ || !c->awoken_ || !c->enabled || c->object_->removing_) continue;
        if (!c->object_->active_in_hierarchy()) continue;
        // Set before the call, so a start that throws is logged once and not tried again; the
        // component is updated all the same.
        c->started_ = true;
        guard("start", [&] { c->start(); });
    }
    // The starts are finished before the first update. Should they have shortened the list, the
    // bound shrinks with it.
    n = std::min(n, components_.size());
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ || !c->enabled || !c->object_->active_in_hierarchy()) continue;
        guard("update", [&] { c->update(); });
    }
}

// Joins the walk order and the lists by type at once, but awake waits for the next flush_awake,
// when the builder has finished with the object.
void Engine::register_component(Component& c) {
    components_.push_back(&c);
    join_lists(c);
    pending_awake_.push_back(&c);
}

void Engine::join_lists(Component& c) {
    // At the ends of the lists of its types, as in `components_`, instead of having every list
    // found again: bursts and popups come with every hoop passed.
    for (auto& [type, list] : by_type_) {
        // A stale list is left alone: all_of_type rebuilds it whole from `components_` at its next
        // use, and an entry added now would be thrown away.
        if (list.version != components_version_) continue;
        if (void* t = list.cast(&c)) {
            list.items.push_back(t);
            list.owners.push_back(&c);
        }
    }
}

// `gone` reads flags on the components themselves, so callers set the flags first and free the
// components afterwards. The version stays as it is, because the current lists are corrected in
// place.
void Engine::leave_lists(bool (*gone)(const Component*)) {
    std::erase_if(components_, gone);
    for (auto& [type, list] : by_type_) {
        if (list.version != components_version_) continue;
        // Closes the gaps in both arrays together, keeping their order and their shared index.
        // With owners A, B, C and B gone, A stays in slot 0, C moves from 2 to 1, and both are cut
        // to 2.
        size_t kept = 0;
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (gone(list.owners[i])) continue;
            list.items[kept] = list.items[i];
            list.owners[kept++] = list.owners[i];
        }
        list.items.resize(kept);
        list.owners.resize(kept);
    }
    std::erase_if(pending_awake_, gone);
}

void Engine::flush_awake() {
    // Awake may build more objects; their components join the queue and wake in turn.
    for (size_t i = 0; i < pending_awake_.size(); ++i) {
        Component* c = pending_awake_[i];
        if (c->awoken_ || c->object_->removing_) continue;
        // Set before the call: an awake that instantiates runs this flush again from the front of
        // the queue, and would otherwise wake the same component over and over.
        c->awoken_ = true;
        guard("awake", [&] { c->awake(); });
    }
    pending_awake_.clear();
}

void Engine::on_app_change(Component& owner, std::function<void(app_change)> fn) {
    // Only a watch on the owner is kept, not the owner, so nobody has to unsubscribe; expired
    // entries are dropped at the next report.
    app_listeners_.push_back({owner.lifetime().watch(), std::move(fn)});
}

void Engine::report_app_change(app_change change) {
    std::erase_if(app_listeners_, [](const app_listener& l) { return l.owner_alive.expired(); });
    // Walks a copy, since a listener may register another and so move the vector. The owner is
    // tested again in the loop because an earlier listener may have ended it.
    const std::vector<app_listener> listeners = app_listeners_;
    for (const app_listener& l : listeners) {
        if (l.owner_alive.expired()) continue;
        guard("app change", [&] { l.fn(change); });
    }
}

// --- objects --------------------------------------------------------------------------------

SceneObject& Engine::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    // Room to remove them all at once, made as they come (with a scene) and not in a removal.
    if (removal_roots_.capacity() < objects_.capacity())
        removal_roots_.reserve(objects_.capacity());
    // The object has its own allocation, so this reference stays good when `objects_` grows.
    SceneObject& o = *objects_.back();
    if (parent) o.set_parent(parent, false);
    return o;
}

SceneObject& Engine::instantiate(const Template& t) {
    return copy_of(t, nullptr);
}

SceneObject& Engine::instantiate(const Template& t, Vec3 world_position) {
    return copy_of(t, &world_position);
}

// A part of a parked copy carries no parked_ flag of its own, only the root does, hence the walk
// up. A zero or negative delay marks at once. With a delay of 0.5 at time 10.0, the object is
// marked by the first flush_removals that sees 10.5 or later.
void Engine::destroy(SceneObject& obj, float delay) {
    for (const SceneObject* o = &obj; o; o = o->parent_) {
        if (o->parked_) return;  // given back already
    }
    if (delay > 0) {
        timed_removals_.push_back({Ref<SceneObject>(obj), time_.now() + delay});
        return;
    }
    mark_removal(obj);
}

// Routines of the whole subtree stop now, though the objects stay until the end of the frame.
// Objects hung below after this call are not marked here; tell_removed finds them.
void Engine::mark_removal(SceneObject& obj) {
    if (obj.removing_) return;
    obj.removing_ = true;
    removals_pending_ = true;
    stop_routines_below(obj);
    for (auto* c : obj.children_) mark_removal(*c);
}

void Engine::keep_across_loads(SceneObject& root) {
    // The flag goes on the topmost parent because build_scene tests kept_ on roots alone; set on a
    // child, it would have no effect.
    SceneObject* top = &root;
    while (top->parent_) top = top->parent_;
    top->kept_ = true;
}

// When several match, the first in `objects_` wins, which is the one created earliest. Inactive
// objects and those marked for removal are passed over; null when none is left.
SceneObject* Engine::find_with_tag(const std::string& tag) const {
    for (auto& o : objects_) {
        if (!o->removing_ && o->tag == tag && o->active_in_hierarchy()) return o.get();
    }
    return nullptr;
}

SceneObject* Engine::find_by_name(const std::string& name) const {
    for (auto& o : objects_) {
        if (!o->removing_ && o->name == name && o->active_in_hierarchy()) return o.get();
    }
    return nullptr;
}

void Engine::flush_removals() {
    // Due removals are marked first, so they go in this same flush. The entries of targets that
    // are marked or already gone are then dropped.
    for (auto& t : timed_removals_) {
        if (t.target.valid() && time_.now() >= t.at) mark_removal(*t.target);
    }
    std::erase_if(timed_removals_,
                  [&](const timed_removal& t) { return !t.target.valid() || t.target->removing_; });
    if (!removals_pending_) return;
    removals_pending_ = false;
    removal_roots_.clear();
    for (auto& o : objects_) {
        // Only the top of each marked subtree counts as a root. If a parent and its child are both
        // marked, the parent alone is listed and the child goes with it.
        if (o->removing_ && !(o->parent_ && o->parent_->removing_))
            removal_roots_.push_back(o.get());
    }
    remove_now(removal_roots_, true);
}

// The order matters: on_destroy runs while all objects are still whole, parking then takes
// reusable copies out by clearing their removing_ flag, and the later passes free whatever is
// still marked.
void Engine::remove_now(const std::vector<SceneObject*>& roots, bool park) {
    for (auto* r : roots) mark_removal(*r);
    tell_removed();
    if (park) park_copies();
    removals_pending_ = false;
    // With `park` false, as in a scene load, parked copies are removed too, and their pools must
    // not keep pointers to them.
    for (auto& p : pools_) std::erase_if(p.parked, [](SceneObject* o) { return o->removing_; });
    // Detach from surviving parents, then drop components and objects together.
    for (auto& o : objects_) {
        SceneObject* parent = o->parent_;
        // This also covers something hung under a pooled copy during its use: the copy has been
        // unmarked by now and survives, while the addition goes.
        if (o->removing_ && parent && !parent->removing_) {
            auto& sib = parent->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
        }
    }
    for (auto& o : objects_) {
        if (!o->removing_) continue;
        for (auto& c : o->components_) c->lifetime_.end();
    }
    // A component goes only with its object, so those of the objects going are the ones gone.
    leave_lists([](const Component* c) { return c->object().removing_; });
    // Components of all the objects go before any object does, so a component's destructor can
    // still reach an object that is going with it.
    for (auto& o : objects_) {
        if (!o->removing_) continue;
        o->components_.clear();
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->removing_; });
}

void Engine::tell_removed() {
    // A handler may make objects (the lists grow under the walk, so it goes by index) and remove
    // others, anywhere in the list: walk again until a walk finds nothing new.
    bool news = true;
    // Each repeat needs a newly marked object or a newly told component, so the walks end once
    // handlers stop adding to them.
    while (news) {
        news = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            SceneObject* o = objects_[i].get();
            if (!o->removing_ && o->parent_ && o->parent_->removing_) {
                mark_removal(*o);  // hung under an object that is going
                news = true;
            }
            if (!o->removing_) continue;
            for (size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (c->told_removed_) continue;
                // Set before the call, so a later walk does not tell the component twice, even
                // when the handler throws.
                c->told_removed_ = true;
                news = true;
                guard("on_destroy", [&] { c->on_destroy(); });
            }
        }
    }
}

// --- pools of copies ----------------------------------------------------------------------

int Engine::pool_index(const std::string& name) {
    for (size_t i = 0; i < pools_.size(); ++i) {
        if (pools_[i].name == name) return static_cast<int>(i);
    }
    pools_.push_back({name, {}});
    return static_cast<int>(pools_.size() - 1);
}

size_t Engine::pooled_waiting(const std::string& template_name) const {
    for (const copy_pool& p : pools_) {
        if (p.name == template_name) return p.parked.size();
    }
    return 0;
}

SceneObject& Engine::copy_of(const Template& t, const Vec3* world_position) {
    // guard logs this type as a debug line, so a template without a builder ends the calling
    // handler but is not reported as an error.
    if (!t.build) throw MissingReference("template '" + t.name + "' has no builder");
    const int pool = t.pooled ? pool_index(t.name) : -1;
    if (SceneObject* o = pool >= 0 ? take_parked(pool) : nullptr) {
        // Placed before the flush below, as in build_copy, where a new component's awake already
        // sees the requested position. A reused copy is not queued for waking again: reset_part
        // clears started_ but leaves awoken_, so it gets start and no second awake.
        if (world_position) o->set_world_position(*world_position);
        flush_awake();
        return *o;
    }
    return build_copy(t, pool, world_position);
}

SceneObject& Engine::build_copy(const Template& t, int pool, const Vec3* world_position) {
    const size_t first = components_.size();
    SceneObject& root = t.build(*this);
    // Taken before the move, because the pool has to restore the builder's position. If the
    // builder leaves the root at (0, 0, 0) and the caller asks for (5, 2, 0), the snapshot in
    // note_copy sees the moved root, and this value puts the zeros back.
    const Vec3 built_at = root.position;
    if (world_position) root.set_world_position(*world_position);
    flush_awake();
    if (pool >= 0 && !root.parent_) note_copy(root, pool, built_at, first);
    return root;
}

// Records what reset_part will restore. It runs after awake, so changes made there to names, flags
// or child positions count as built state. The component count and child list tell later which
// parts were added in use.
void Engine::note_copy(SceneObject& root, int pool, Vec3 built_at, size_t first_component) {
    bool noted = true;
    const auto note = [&](auto& self, SceneObject& part) -> void {
        part.pool_ = -1;  // a copy built into this one is a part of it
        part.built_ = std::make_unique<SceneObject::built_state>(
            SceneObject::built_state{part.name,
                                     part.tag,
                                     part.position,
                                     part.rotation,
                                     part.scale,
                                     part.active_,
                                     part.components_.size(),
                                     part.children_,
                                     {}});
        for (auto& c : part.components_) {
            c->built_enabled_ = c->enabled;
            // One refusal or exception from note_built settles it for the whole copy, and the
            // remaining components are not asked.
            if (noted && !guard("note_built", [&] { noted = c->note_built(); })) noted = false;
        }
        for (SceneObject* c : part.children_) self(self, *c);
    };
    note(note, root);
    // Without a snapshot pool_ stays at -1, so the copy works normally but is freed, not parked,
    // when destroyed.
    if (!noted) {
        const auto forget = [](auto& self, SceneObject& part) -> void {
            part.built_.reset();
            for (SceneObject* c : part.children_) self(self, *c);
        };
        forget(forget, root);
        return;
    }
    root.built_->position = built_at;
    root.pool_ = pool;
    // An awake may also have built separate objects since `first_component`. Walking up from
    // theirs ends at null without meeting the root, so they are left out. `made` keeps creation
    // order, which take_parked uses to restore the order of updates.
    for (size_t i = first_component; i < components_.size(); ++i) {
        const SceneObject* o = &components_[i]->object();
        while (o && o != &root) o = o->parent_;
        if (o) root.built_->made.push_back(components_[i]);
    }
}

void Engine::warm(const Template& t, size_t copies) {
    if (!t.pooled || !t.build) return;
    const int p = pool_index(t.name);
    // The pool is looked up by index in each round because a build may add pools and move the
    // vector.
    while (pools_[static_cast<size_t>(p)].parked.size() < copies) {
        SceneObject& o = build_copy(t, p, nullptr);
        // This copy cannot be reused, so the count would never rise and the loop would not end.
        if (o.pool_ < 0) {
            destroy(o);
            return;
        }
        // A warmed copy has been woken but not started. It also passes through reset_part, so
        // recycle runs on it before its first real use.
        park_all({&o});
    }
}

// Takes the copy parked last; null when none waits, and copy_of then builds one.
SceneObject* Engine::take_parked(int pool) {
    auto& parked = pools_[static_cast<size_t>(pool)].parked;
    if (parked.empty()) return nullptr;
    SceneObject& root = *parked.back();
    parked.pop_back();
    root.parked_ = false;
    root.active_ = root.built_->active;
    // After every component made before, as a new copy's would be.
    for (Component* c : root.built_->made) {
        c->parked_ = false;
        c->told_removed_ = false;
        components_.push_back(c);
        join_lists(*c);
    }
    return &root;
}

// Only roots have a pool_ of 0 or more, so a copy hung under another object that is going is found
// here as well. A copy that has lost a part stays marked and is freed.
void Engine::park_copies() {
    parking_.clear();
    for (auto& o : objects_) {
        if (o->removing_ && o->pool_ >= 0 && !o->parked_ && whole(*o)) parking_.push_back(o.get());
    }
    if (!parking_.empty()) park_all(parking_);
}

bool Engine::whole(const SceneObject& part) {
    // Its parts in their order; what was hung under it in its use is skipped (it goes).
    const auto& built = part.built_->children;
    // Matches the built children in order. Built as A, B: now A, X, B passes with X skipped; B, A
    // fails, since B is skipped while A is awaited and nothing is left to match B.
    size_t next = 0;
    for (const SceneObject* c : part.children_) {
        if (next == built.size() || c != built[next]) continue;
        if (!whole(*c)) return false;
        ++next;
    }
    return next == built.size() && part.components_.size() >= part.built_->components;
}

void Engine::park_all(const std::vector<SceneObject*>& roots) {
    std::vector<std::unique_ptr<Component>> added;  // stays empty but for a use that added some
    for (SceneObject* root : roots) {
        if (root->parent_) {
            auto& sib = root->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
            root->parent_ = nullptr;
        }
        // Has to come before the next two lines, as it sets active_ back to the built value and
        // would undo the switch-off.
        reset_part(*root, added);
        root->active_ = false;
        root->parked_ = true;
        pools_[static_cast<size_t>(root->pool_)].parked.push_back(root);
    }
    // Out of the lists once for all of them; what their uses added goes after.
    leave_lists([](const Component* c) { return c->parked_; });
}

void Engine::reset_part(SceneObject& part, std::vector<std::unique_ptr<Component>>& added) {
    const auto& b = *part.built_;
    // Takes the part out of the removal under way, whose later passes go by this flag.
    part.removing_ = false;
    part.name = b.name;
    part.tag = b.tag;
    part.position = b.position;
    part.rotation = b.rotation;
    part.scale = b.scale;
    part.active_ = b.active;
    part.draw_shift = {};
    part.draw_turn = 0;
    // Ends references and watches from this use, so one kept from it cannot act on the copy's next
    // use.
    part.lifetime_.renew();
    // What was added to it in its use goes for good (it has been told, with its object).
    while (part.components_.size() > b.components) {
        Component& c = *part.components_.back();
        c.lifetime_.end();
        c.parked_ = true;  // out of the lists with the rest, then gone
        added.push_back(std::move(part.components_.back()));
        part.components_.pop_back();
    }
    for (auto& c : part.components_) {
        c->started_ = false;
        c->told_removed_ = true;  // told of this use; nothing more when the scene goes
        c->parked_ = true;
        c->enabled = c->built_enabled_;
        c->lifetime_.renew();
        // Called last, with the flags already restored. If it throws, the failure is logged and
        // the copy is parked all the same.
        guard("recycle", [&] { c->recycle(); });
    }
    // Children hung under it in its use stay marked and go with this removal.
    for (SceneObject* c : b.children) reset_part(*c, added);
}

// --- scenes ---------------------------------------------------------------------------------

bool Engine::load_scene(const std::string& name, load_mode mode) {
    auto index = scenes_.index_of(name);
    if (!index) {
        Log::warning("no scene named '" + name + "' in the scene list");
        return false;
    }
    return load_scene(*index, mode);
}

bool Engine::load_scene(int index, load_mode mode) {
    if (index < 0 || index >= scenes_.count()) {
        Log::warning("no scene at position " + std::to_string(index) + " of the scene list");
        return false;
    }
    // A later request replaces one still waiting, so a frame with two requests builds only the
    // second scene.
    pending_load_ = index;
    // Counted down by apply_pending_load at each frame's end. Asked for in frame 10, a background
    // load goes from 2 to 1 there, to 0 in frame 11, and builds in frame 12; the other mode builds
    // at the end of frame 10.
    pending_load_frames_ = mode == load_mode::background ? 2 : 0;
    return true;
}

// Objects not kept are freed during the call, so the caller must not go on using them. An unknown
// name gives false without a warning, and a waiting load is left waiting.
bool Engine::load_scene_now(const std::string& name) {
    auto index = scenes_.index_of(name);
    if (!index) return false;
    build_scene(*index);
    return true;
}

void Engine::apply_pending_load() {
    if (!pending_load_) return;
    if (pending_load_frames_ > 0) {
        --pending_load_frames_;
        return;
    }
    const int index = *pending_load_;
    // Cleared before the build, so a load requested while the scene is being built is kept for a
    // later frame.
    pending_load_.reset();
    build_scene(index);
}

void Engine::build_scene(int index) {
    ++scenes_built_;
    std::vector<SceneObject*> roots;
    for (auto& o : objects_) {
        // Parked copies have no parent and so count as roots here: unless kept, they go with the
        // scene, and its pools are emptied.
        if (!o->parent_ && !o->kept_) roots.push_back(o.get());
    }
    remove_now(roots, false);
    timed_removals_.clear();
    ui_->reset_selection();
    const SceneDef& def = scenes_.at(index);
    // Set before the builder runs, so code called from it already reads the new scene's name and
    // index.
    active_name_ = def.name;
    active_index_ = index;
    guard("scene build", [&] { def.build(*this); });
    flush_awake();
    if (scene_loaded_) scene_loaded_(def.name);
}

// --- routines -------------------------------------------------------------------------------

void Engine::start_routine(Component& owner, Routine routine) {
    Routine::handle h = routine.release();
    if (!h) return;
    h.promise().clock = &time_;
    routines_.push_back({&owner, owner.lifetime_.watch(), h});
    resume(routines_.size() - 1);
}

// The entry stays in the list, marked dead, so the indexes held by resume keep their meaning. A
// coroutine cannot be destroyed while its body runs; one that stops itself carries on to its next
// suspension, and resume destroys it there.
void Engine::kill_routine(routine_entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.h == running_) {
        running_cancelled_ = true;  // destroyed once it has suspended
        return;
    }
    if (e.h) e.h.destroy();
    e.h = {};
}

void Engine::stop_routines(Component& owner) {
    for (auto& e : routines_) {
        if (e.owner == &owner) kill_routine(e);
    }
}

void Engine::stop_routines_below(SceneObject& obj) {
    for (auto& c : obj.components_) stop_routines(*c);
    for (auto* child : obj.children_) stop_routines_below(*child);
}

size_t Engine::routine_count() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e.dead; }));
}

void Engine::resume(size_t index) {
    Routine::handle h = routines_[index].h;
    // A routine may start another from its body, which nests this call; the outer one's state is
    // put back afterwards.
    Routine::handle outer = running_;
    const bool outer_cancelled = running_cancelled_;
    running_ = h;
    running_cancelled_ = false;
    // An entry is the outermost routine; what runs on is the innermost one it awaits.
    Routine::resume_chain(h);
    const bool cancelled = running_cancelled_;
    running_ = outer;
    running_cancelled_ = outer_cancelled;
    // Looked up again because routines started by the body may have moved the vector.
    auto& e = routines_[index];
    if (auto err = h.promise().error) {
        guard("routine", [&] { std::rethrow_exception(err); });
        h.promise().error = nullptr;
        kill_routine(e);
    } else if (h.done()) {
        kill_routine(e);
    }
    // kill_routine returned early for this one, both in the body and just above, so the coroutine
    // is destroyed here, once.
    if (cancelled) {
        h.destroy();
        e.h = {};
    }
}

void Engine::resume_routines(bool end_of_frame_pass) {
    const long frame = time_.frame();
    // Routines started during this pass have already run to their first wait and are not visited
    // until a later pass.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto& e = routines_[i];
        if (e.dead) continue;
        // The watch is tested first, since the owner pointer may dangle once it has expired. An
        // inactive owner ends its routines rather than pausing them.
        if (e.owner_alive.expired() || !e.owner->object_->active_in_hierarchy()) {
            kill_routine(e);
            continue;
        }
        const auto& p = Routine::innermost(e.h).promise();
        bool due = false;
        if (end_of_frame_pass) {
            due = p.waiting == wait_kind::end_of_frame;
        } else if (p.frame < frame) {
            due = p.waiting == wait_kind::next_frame ||
                  (p.waiting == wait_kind::seconds && time_.now() >= p.resume_at - 1e-9) ||
                  (p.waiting == wait_kind::unscaled_seconds &&
                   time_.unscaled_now() >= p.resume_at - 1e-9);
        }
        if (due) resume(i);
    }
    // Dead entries are erased only here, after the loop, when no resume in progress still holds an
    // index.
    if (end_of_frame_pass) std::erase_if(routines_, [](const routine_entry& e) { return e.dead; });
}

}  // namespace wingle
