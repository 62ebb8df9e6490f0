// Copies of a pooled template go back to their pool when destroyed and are taken again, clean,
// instead of built: nothing of a use shows in the next, and everything else about removal holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/template.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Takes copies of pooled templates through use, destroy and reuse, and checks what their
// components left behind. Used components write starts, destroys and updates into one shared
// Tally, so its totals add up over the uses of a copy. A copy is taken with instantiate, or parked
// ahead of time with warm; destroy only marks it and the next frame parks it, so pooled_waiting is
// read after h.frame(). A component takes part by noting its built state in note_built and putting
// it back in recycle. Later tests cover update order, changed hierarchies, parts that cannot be
// put back, and scene unloads.
struct Tally {
    int starts = 0, destroys = 0, app_changes = 0;
    std::vector<std::string> updates;
};

// A setting the builder gives (`power`) and state of one use (`hits`), both put back.
struct Used : Component {
    Tally* tally;
    int power = 1;
    int hits = 0;
    explicit Used(Tally* t) : tally(t) {}
    void start() override { ++tally->starts; }
    void update() override {
        // With the root's power of 2, one frame of a new use gives hits = 2; anything left from an
        // earlier use would make it larger.
        hits += power;
        tally->updates.push_back(object().name);
    }
    void on_destroy() override { ++tally->destroys; }
    // Runs after the builder has set `power`, so it notes the root's 2 and not the initial 1.
    // Returning true says that this component can be put back.
    bool note_built() override {
        built_power = power;
        return true;
    }
    // Covers only this component's own fields. Name, tag, pose, active and enabled state are
    // restored without its help, and `tally` is the same for every use.
    void recycle() override {
        power = built_power;
        hits = 0;
    }
    int built_power = 0;
};

// Overrides neither note_built nor recycle, which is enough to keep a template that contains it
// out of the pool.
struct Stubborn : Component {};

// The builder holds a reference to `tally`, so the Tally must outlive the template. Each copy is
// two objects with one Used each: the root counts with power 2, the spark with the default 1.
Template burst(Tally& tally) {
    return {"burst",
            [&tally](Engine& e) -> SceneObject& {
                SceneObject& root = e.create("burst");
                root.add<Used>(&tally).power = 2;
                SceneObject& spark = e.create("spark", &root);
                spark.position = {1, 0, 0};
                spark.add<Used>(&tally);
                return root;
            },
            true};
}

// The order of the members matters: `t` captures `tally` and `e` refers into `h`, so each comes
// after what it needs.
struct ObjectPool : ::testing::Test {
    Harness h{Harness::bare};
    Tally tally;
    Template t = burst(tally);
    Engine& e = h.engine();

    // Given back once, so that the next copy is taken.
    SceneObject& used_once() {
        // The first frame starts both components, the second carries out the removal and parks the
        // copy. The tally then already holds two starts and two destroys.
        SceneObject& o = e.instantiate(t);
        h.frame();
        e.destroy(o);
        h.frame();
        return o;
    }
};

TEST_F(ObjectPool, ACopyGivenBackComesBackAsItWasBuilt) {
    SceneObject& first = e.instantiate(t, {5, 5, 0});
    h.frame();
    ASSERT_EQ(tally.starts, 2);
    // Two objects, the root and the spark. Parked objects still count, so finding the same number
    // after the destroy means the copy was kept and `hung` was not.
    const size_t built = e.object_count();
    // A use that changes everything it can.
    SceneObject& spark = first.child(0);
    first.name = "renamed";
    first.tag = "tagged";
    first.scale = {2, 2, 1};
    first.rotation = 30;
    first.component<Used>().power = 7;
    spark.position = {3, 3, 0};
    spark.set_active(false);
    spark.component<Used>().enabled = false;
    // A third Used for this use only. It makes the totals uneven: 2 + 1 starts here and 2 in the
    // next use give 5, and destroys go from 3 to 5.
    Ref<Used> added = first.add<Used>(&tally);
    Ref<SceneObject> hung = e.create("hung", &first);
    h.frames(3);
    EXPECT_GT(first.component<Used>().hits, 0);
    ASSERT_EQ(e.find_all<Used>().size(), 2u) << "the spark's is off with its object";

    e.destroy(first);
    h.frame();
    EXPECT_TRUE(e.find_all<Used>().empty());
    EXPECT_EQ(tally.destroys, 3) << "on_destroy once for each component of the use";
    EXPECT_EQ(e.pooled_waiting("burst"), 1u);
    EXPECT_EQ(e.find_by_name("burst"), nullptr) << "a parked copy is out of play";
    EXPECT_FALSE(added.valid()) << "what the use added went for good";
    EXPECT_FALSE(hung.valid());
    EXPECT_EQ(e.object_count(), built);

    // Cleared so that the names compared at the end come from the second use alone.
    tally.updates.clear();
    SceneObject& again = e.instantiate(t);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(e.pooled_waiting("burst"), 0u);
    EXPECT_EQ(e.object_count(), built) << "taken, not built";
    EXPECT_EQ(again.name, "burst");
    EXPECT_EQ(again.tag, "");
    EXPECT_EQ(again.position, (Vec3{0, 0, 0})) << "where the builder left it, not the last use";
    EXPECT_EQ(again.scale, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(again.rotation, 0);
    ASSERT_EQ(again.child_count(), 1u);
    EXPECT_EQ(again.child(0).position, (Vec3{1, 0, 0}));
    EXPECT_TRUE(again.child(0).active_self());
    EXPECT_TRUE(again.child(0).component<Used>().enabled);
    EXPECT_EQ(again.components().size(), 1u);
    EXPECT_EQ(again.component<Used>().power, 2) << "the builder's setting";
    EXPECT_EQ(again.component<Used>().hits, 0) << "recycled";
    EXPECT_EQ(e.find_all<Used>().size(), 2u);
    h.frame();
    EXPECT_EQ(tally.starts, 5) << "its two components start again (three did in the use)";
    EXPECT_EQ(again.component<Used>().hits, 2);
    EXPECT_EQ(tally.updates, (std::vector<std::string>{"burst", "spark"}));

    e.destroy(again);
    h.frame();
    EXPECT_EQ(tally.destroys, 5) << "once more for the second use";
}

// What kept hold of a use (a reference, a timed removal, a listener) lets go with it.
struct Listener : Component {
    Tally* tally;
    explicit Listener(Tally* t) : tally(t) {}
    void start() override {
        // Registered in start, so each use registers again. An entry that outlived its use would
        // make one report count twice.
        engine().on_app_change(*this, [this](app_change) { ++tally->app_changes; });
    }
    // There is no state to put back, so it agrees to pooling and leaves recycle as inherited.
    bool note_built() override { return true; }
};

TEST_F(ObjectPool, NothingThatHeldALastUseReachesTheNext) {
    const Template listening{"listening",
                             [this](Engine& en) -> SceneObject& {
                                 SceneObject& o = en.create("listening");
                                 o.add<Listener>(&tally);
                                 return o;
                             },
                             true};
    SceneObject& first = e.instantiate(listening);
    h.frame();
    e.report_app_change(app_change::background);
    ASSERT_EQ(tally.app_changes, 1);
    const Ref<SceneObject> object = first;
    const Ref<Listener> part = first.component<Listener>();
    // Leaves a removal due in 1 s on an object that the next call parks at the end of this frame,
    // so it is still pending when the copy is taken again.
    e.destroy(first, 1.0f);
    e.destroy(first);
    h.frame();
    ASSERT_EQ(e.pooled_waiting("listening"), 1u);
    EXPECT_FALSE(object.valid());
    EXPECT_FALSE(part.valid());
    e.report_app_change(app_change::foreground);
    EXPECT_EQ(tally.app_changes, 1) << "a parked copy hears nothing";
    e.destroy(first);  // a late destroy of a parked copy changes nothing

    SceneObject& again = e.instantiate(listening);
    ASSERT_EQ(&again, &first);
    // The address is the same as before, so a reference has to tell uses apart by more than the
    // pointer.
    EXPECT_FALSE(object.valid()) << "a reference to the last use stays gone";
    // Goes past the old removal's 1 s, and also lets the new use start and register before the
    // report below.
    h.seconds(1.5);
    EXPECT_EQ(e.find_by_name("listening"), &again) << "the last use's timed removal is void";
    e.report_app_change(app_change::background);
    EXPECT_EQ(tally.app_changes, 2) << "the listener of this use only";
}

// Starts a copy of a template in its own start.
struct Starter : Component {
    // Held as a pointer, so the template must outlive this component.
    const Template* t;
    explicit Starter(const Template* tp) : t(tp) {}
    void start() override { engine().instantiate(*t); }
};

TEST_F(ObjectPool, ATakenCopyRunsAfterWhatWasMadeBeforeIt) {
    used_once();
    // Made while the copy is parked: younger than the copy's first use, older than its second. A
    // copy that kept its old place would update as burst, spark, later.
    e.create("later").add<Used>(&tally);
    e.instantiate(t);
    tally.updates.clear();
    h.frame();
    EXPECT_EQ(tally.updates, (std::vector<std::string>{"later", "burst", "spark"}));
}

TEST_F(ObjectPool, ACopyTakenInAStartStartsInTheNextFrameAsANewOneWould) {
    e.create("starter").add<Starter>(&t);
    e.warm(t, 1);  // parked after the starter in the order of creation
    h.frame();
    // An empty pool shows that the starter did take the copy, so the zero starts and updates below
    // are about a copy in play.
    EXPECT_EQ(e.pooled_waiting("burst"), 0u);
    EXPECT_EQ(tally.starts, 0);
    EXPECT_TRUE(tally.updates.empty());
    h.frame();
    EXPECT_EQ(tally.starts, 2);
}

TEST_F(ObjectPool, ACopyInUseKeepsWhatWasAddedToItWhileAnotherGoesBack) {
    SceneObject& going = e.instantiate(t);
    SceneObject& staying = e.instantiate(t);
    // Both copies get an extra component, so what is dropped on parking must be told apart by copy
    // and not by template.
    going.add<Used>(&tally);
    Ref<Used> added = staying.add<Used>(&tally);
    h.frame();
    e.destroy(going);
    h.frame();
    ASSERT_EQ(e.pooled_waiting("burst"), 1u);
    ASSERT_TRUE(added.valid());
    const int hits = added->hits;
    h.frame();
    EXPECT_EQ(added->hits, hits + 1) << "still in play";
    EXPECT_EQ(staying.components().size(), 2u);
}

TEST_F(ObjectPool, OnlyACopyWithItsOwnPartsInTheirPlacesGoesBack) {
    struct use {
        const char* what;
        std::function<void(SceneObject& copy, SceneObject& other)> change;
        bool pooled;
    };
    // The swap leaves `o` with one child called spark, just as built, so a matching count or name
    // is not enough: the part must be the copy's own. A part that left and came back is accepted,
    // as it is in its place when the copy is given back.
    const std::vector<use> uses = {
        {"a part destroyed", [this](SceneObject& o, SceneObject&) { e.destroy(o.child(0)); },
         false},
        {"a part moved away", [](SceneObject& o, SceneObject&) { o.child(0).set_parent(nullptr); },
         false},
        {"a part swapped for another copy's",
         [](SceneObject& o, SceneObject& other) {
             o.child(0).set_parent(nullptr);
             other.child(0).set_parent(&o);
         },
         false},
        {"a part moved away and back",
         [](SceneObject& o, SceneObject&) {
             // Taken before the detach, since child(0) would no longer find it afterwards.
             SceneObject& spark = o.child(0);
             spark.set_parent(nullptr);
             spark.set_parent(&o);
         },
         true},
    };
    e.scene_list().add({"empty", [](Engine&) {}});
    for (const use& u : uses) {
        SCOPED_TRACE(u.what);
        SceneObject& o = e.instantiate(t);
        SceneObject& other = e.instantiate(t);
        h.frame();
        u.change(o, other);
        // A destroyed part goes only at the end of a frame, so the change has to settle before the
        // copy itself is destroyed.
        h.frame();
        const Ref<SceneObject> copy = o;
        e.destroy(o);
        h.frame();
        EXPECT_EQ(e.pooled_waiting("burst"), u.pooled ? 1u : 0u);
        EXPECT_FALSE(copy.valid());
        // Clears both copies, loose parts and the pool, so that the next case counts from zero.
        e.load_scene_now("empty");
    }
}

TEST_F(ObjectPool, ACopyThatCannotBePutBackIsNeverPooled) {
    const Template stubborn{"stubborn",
                            [](Engine& en) -> SceneObject& {
                                SceneObject& o = en.create("stubborn");
                                o.add<Stubborn>();
                                return o;
                            },
                            true};
    const size_t before = e.object_count();
    Ref<SceneObject> o = e.instantiate(stubborn);
    // Neither these two nor the copy destroyed below may remain: the object count must return to
    // `before`.
    e.warm(stubborn, 2);
    h.frame();
    e.destroy(*o);
    h.frame();
    EXPECT_FALSE(o.valid());
    EXPECT_EQ(e.pooled_waiting("stubborn"), 0u);
    EXPECT_EQ(e.object_count(), before);
}

TEST_F(ObjectPool, AWarmedPoolServesPlayWithoutBuilding) {
    e.warm(t, 2);
    EXPECT_EQ(e.pooled_waiting("burst"), 2u);
    EXPECT_EQ(tally.starts, 0);
    EXPECT_EQ(e.find_by_name("burst"), nullptr);
    // Two parked copies of two objects each, so 4. The third instantiate finds the pool empty and
    // builds 2 more, which makes 6.
    const size_t warmed = e.object_count();
    SceneObject& a = e.instantiate(t);
    SceneObject& b = e.instantiate(t);
    SceneObject& c = e.instantiate(t);  // one more than was warmed: built
    EXPECT_NE(&a, &b);
    EXPECT_EQ(e.object_count(), warmed + 2);
    h.frame();
    EXPECT_EQ(tally.starts, 6);
    for (SceneObject* o : {&a, &b, &c}) e.destroy(*o);
    h.frame();
    // The copy built on demand is parked too: the number given to warm is not a limit.
    EXPECT_EQ(e.pooled_waiting("burst"), 3u);
}

TEST_F(ObjectPool, AnUnloadTakesLiveAndParkedCopiesAlike) {
    // The instantiate takes one of the two warmed copies, so the unload meets one live and one
    // parked copy.
    e.scene_list().add({"with bursts", [this](Engine& en) {
                            en.warm(t, 2);
                            en.instantiate(t);
                        }});
    e.scene_list().add({"empty", [](Engine&) {}});
    e.load_scene_now("with bursts");
    h.frame();
    ASSERT_EQ(e.pooled_waiting("burst"), 1u);
    Ref<SceneObject> live = e.find_by_name("burst");
    ASSERT_TRUE(live.valid());
    // Still pending when the scene unloads. The 6 s at the end go past its 5 s, to show that it
    // does not strike `fresh`.
    e.destroy(*live, 5);
    e.load_scene_now("empty");
    EXPECT_FALSE(live.valid());
    EXPECT_EQ(e.pooled_waiting("burst"), 0u);
    // Parked objects are part of this count, so zero means that the pool was emptied as well.
    EXPECT_EQ(e.object_count(), 0u);
    EXPECT_EQ(tally.destroys, 2) << "the live copy's components told, the parked ones not again";
    SceneObject& fresh = e.instantiate(t);
    h.seconds(6);
    EXPECT_EQ(e.find_by_name("burst"), &fresh);
}

}  // namespace
}  // namespace wingle::testing
