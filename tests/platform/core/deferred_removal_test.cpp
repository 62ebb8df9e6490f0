// Removal waits for the end of the frame (or for its delay), so code that runs later in the same
// frame still finds what was removed.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wingle::testing
