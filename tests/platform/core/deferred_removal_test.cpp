// Removal waits for the end of the frame (or for its delay), so code that runs later in the same
// frame still finds what was removed.
#include <gtest/gtest.h>

#include <functional>

#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Destroyed : Component {
    int* count;
    explicit Destroyed(int* c) : count(c) {}
    void on_destroy() override { ++*count; }
};

// Removes `target` in its update and records what it still sees of it in that frame.
struct Remover : Component {
    Ref<SceneObject> target;
    bool target_alive_after = false;
    void update() override {
        if (!target.valid()) return;
        engine().destroy(*target);
        target_alive_after = target.valid();
    }
};

struct Watcher : Component {
    Ref<SceneObject> target;
    bool seen_alive = false;
    void update() override { seen_alive = target.valid(); }
};

TEST(DeferredRemoval, AnObjectGoesWithItsChildrenAtTheEndOfTheFrame) {
    Harness h(Harness::bare);
    int destroyed = 0;
    SceneObject& parent = h.engine().create("parent");
    SceneObject& child = h.engine().create("child", &parent);
    parent.add<Destroyed>(&destroyed);
    child.add<Destroyed>(&destroyed);
    Ref<SceneObject> p = parent, c = child;
    h.frame();

    SceneObject& remover = h.engine().create("remover");
    remover.add<Remover>().target = p;
    SceneObject& watcher = h.engine().create("watcher");
    watcher.add<Watcher>().target = c;
    h.frame();
    EXPECT_TRUE(remover.component<Remover>().target_alive_after) << "still there after destroy";
    EXPECT_TRUE(watcher.component<Watcher>().seen_alive) << "and for the rest of the frame";
    EXPECT_FALSE(p.valid());
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(destroyed, 2) << "on_destroy once for each";
    EXPECT_EQ(h.engine().find_by_name("child"), nullptr);
}

TEST(DeferredRemoval, AMarkedObjectIsNoLongerFoundButStillReadable) {
    Harness h(Harness::bare);
    SceneObject& o = h.engine().create("doomed");
    o.tag = "doomed";
    Ref<SceneObject> ref = o;
    h.engine().destroy(o);
    EXPECT_EQ(h.engine().find_by_name("doomed"), nullptr);
    EXPECT_EQ(h.engine().find_with_tag("doomed"), nullptr);
    ASSERT_TRUE(ref.valid());
    EXPECT_EQ(ref->name, "doomed");
    h.frame();
    EXPECT_FALSE(ref.valid());
}

TEST(DeferredRemoval, ADelayCountsInGameTime) {
    Harness h(Harness::bare);
    Ref<SceneObject> ref = h.engine().create("later");
    h.engine().destroy(*ref, 0.5f);
    h.engine().time().time_scale = 0.5f;
    h.seconds(0.45);
    EXPECT_TRUE(ref.valid());
    h.seconds(0.1);
    EXPECT_FALSE(ref.valid());
}

// Runs `fn` when its object goes.
struct On_Destroy : Component {
    std::function<void()> fn;
    explicit On_Destroy(std::function<void()> f) : fn(std::move(f)) {}
    void on_destroy() override { fn(); }
};

TEST(RemovalHandlers, MayMakeObjects) {
    Harness h(Harness::bare);
    int made_awake = 0;
    struct Counted : Component {
        int* n;
        explicit Counted(int* c) : n(c) {}
        void awake() override { ++*n; }
    };
    SceneObject& doomed = h.engine().create("doomed");
    // Enough new objects that the engine's lists must grow while the handler runs.
    doomed.add<On_Destroy>([&] {
        for (int i = 0; i < 200; ++i)
            h.engine().create("made " + std::to_string(i)).add<Counted>(&made_awake);
    });
    int destroyed = 0;
    std::vector<Ref<SceneObject>> others;
    for (int i = 0; i < 5; ++i) {
        others.emplace_back(h.engine().create("also doomed"));
        others.back()->add<Destroyed>(&destroyed);
    }
    h.frame();
    h.engine().destroy(doomed);
    for (const auto& o : others) h.engine().destroy(*o);
    h.frame();
    EXPECT_EQ(destroyed, 5);
    EXPECT_NE(h.engine().find_by_name("made 199"), nullptr) << "what a handler makes stays";
    EXPECT_EQ(h.engine().find_by_name("doomed"), nullptr);
    h.frame();
    EXPECT_EQ(made_awake, 200);
}

TEST(RemovalHandlers, MayRemoveAnotherObjectsChild) {
    Harness h(Harness::bare);
    int destroyed = 0;
    // The child is made before the handler's object, so a single walk would have passed it.
    SceneObject& parent = h.engine().create("parent");
    SceneObject& child = h.engine().create("child", &parent);
    child.add<Destroyed>(&destroyed);
    SceneObject& grandchild = h.engine().create("grandchild", &child);
    grandchild.add<Destroyed>(&destroyed);
    Ref<SceneObject> c = child;
    SceneObject& doomed = h.engine().create("doomed");
    doomed.add<On_Destroy>([&] { h.engine().destroy(*c); });
    h.frame();
    h.engine().destroy(doomed);
    h.frame();
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(destroyed, 2) << "its own handlers ran too";
    EXPECT_EQ(parent.child_count(), 0u) << "and its parent no longer lists it";
    EXPECT_EQ(h.engine().find_by_name("grandchild"), nullptr);
}

TEST(RemovalHandlers, RunUntilNothingNewIsQueued) {
    Harness h(Harness::bare);
    // Each handler removes the next object of the chain, made before it.
    std::vector<Ref<SceneObject>> chain;
    for (int i = 0; i < 4; ++i) chain.emplace_back(h.engine().create("link"));
    for (int i = 1; i < 4; ++i)
        chain[i]->add<On_Destroy>([&, i] { h.engine().destroy(*chain[i - 1]); });
    // A handler that hangs a new child under an object that is going: it goes as well.
    SceneObject& last = chain[3].get();
    last.add<On_Destroy>([&] { h.engine().create("late child", &last); });
    h.frame();
    h.engine().destroy(*chain[3]);
    h.frame();
    for (const auto& link : chain) EXPECT_FALSE(link.valid());
    EXPECT_EQ(h.engine().find_by_name("late child"), nullptr);
}

}  // namespace
}  // namespace wingle::testing
