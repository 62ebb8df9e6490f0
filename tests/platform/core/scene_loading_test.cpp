/*
 * Registers three scenes whose builders note their name and create one object named after it, then
 * checks which scene stands after various load requests. The fixture builds the first scene before
 * each of its tests, so they start with "first object" present and one entry in built. load_scene
 * only leaves a request that later frames carry out, so the tests ask, run frames and then look
 * objects up by name. Two further tests need no scenes: one takes positions and rotations through
 * a parent, the other compares two equally seeded random generators.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct SceneLoading : ::testing::Test {
    Harness h{Harness::bare};
    std::vector<std::string> built;
    void SetUp() override {
        for (const char* name : {"first", "second", "third"}) {
            // The builder runs after the loop has moved on, so it copies name, a pointer to a
            // literal that outlives it. The order of adding gives the indices 0, 1 and 2.
            h.engine().scene_list().add({name, [this, name](Engine& e) {
                                             built.emplace_back(name);
                                             e.create(std::string(name) + " object");
                                         }});
        }
        h.engine().load_scene_now("first");
    }
    bool has(const std::string& name) { return h.engine().find_by_name(name) != nullptr; }
};

TEST_F(SceneLoading, AtOnceMeansAtTheEndOfTheFrame) {
    h.engine().load_scene("second");
    EXPECT_TRUE(has("first object"));
    h.frame();
    EXPECT_FALSE(has("first object"));
    EXPECT_TRUE(has("second object"));
    EXPECT_EQ(h.engine().active_scene_name(), "second");
    EXPECT_EQ(h.engine().active_scene_index(), 1);
}

TEST_F(SceneLoading, OfTwoLoadsAskedInOneFrameTheLastIsTheOneBuilt) {
    h.engine().load_scene("second");
    h.engine().load_scene("third");
    h.frame();
    EXPECT_EQ(h.engine().active_scene_name(), "third");
    EXPECT_FALSE(has("first object"));
    EXPECT_FALSE(has("second object"));
    // Extra frames give a leftover request for "second" the time to show up in built.
    h.frames(3);
    EXPECT_EQ(built, (std::vector<std::string>{"first", "third"})) << "each built once";

    // The last one asked also decides how: at once replaces a background load asked before it.
    h.engine().load_scene("first", load_mode::background);
    h.engine().load_scene("second");
    h.frame();
    EXPECT_EQ(h.engine().active_scene_name(), "second");
    h.frames(3);
    EXPECT_EQ(built.back(), "second");
    EXPECT_EQ(built.size(), 3u);
}

TEST_F(SceneLoading, BackgroundLoadsAFewFramesLater) {
    h.engine().load_scene(2, load_mode::background);
    h.frame();
    EXPECT_TRUE(has("first object"));
    h.frames(3);
    EXPECT_TRUE(has("third object"));
    EXPECT_EQ(h.engine().active_scene_index(), 2);
}

TEST_F(SceneLoading, KeptObjectsSurviveAndUnknownScenesAreRefused) {
    SceneObject& kept = h.engine().create("kept");
    h.engine().create("child", &kept);
    h.engine().keep_across_loads(kept);
    Ref<SceneObject> child = h.engine().find_by_name("child");
    EXPECT_FALSE(h.engine().load_scene("nowhere"));
    // Valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(h.engine().load_scene(3));
    h.engine().load_scene("second");
    h.frame();
    EXPECT_TRUE(has("kept"));
    EXPECT_TRUE(child.valid());
    EXPECT_EQ(h.engine().scene_list().count(), 3);
}

TEST_F(SceneLoading, RefsToRemovedObjectsThrowMissingReference) {
    Ref<SceneObject> old = h.engine().find_by_name("first object");
    ASSERT_TRUE(old.valid());
    h.engine().load_scene("second");
    h.frame();
    EXPECT_FALSE(old.valid());
    EXPECT_THROW(old->name, MissingReference);
    EXPECT_EQ(old.get_or_null(), nullptr);
}

TEST(TransformTest, WorldPositionAndRotationThroughParents) {
    Harness h{Harness::bare};
    SceneObject& parent = h.engine().create("p");
    parent.position = {2, 1, 1};
    parent.rotation = 90;
    parent.scale = {2, 2, 1};
    SceneObject& child = h.engine().create("c", &parent);
    child.position = {1, 0, 2};
    // The local (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by (2, 1) to (2,
    // 3); z is 1 + 2 = 3.
    const Vec3 w = child.world_position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);
    child.set_world_position({5, 5, 0});
    EXPECT_NEAR(child.world_position().x, 5, 1e-5);
    EXPECT_NEAR(child.world_position().y, 5, 1e-5);
    // The parent's 90 degrees still apply, so a world rotation of 0 needs a local one of -90.
    child.set_world_rotation(0);
    EXPECT_NEAR(child.rotation, -90, 1e-5);
    EXPECT_THROW(parent.child(1), MissingReference);
    EXPECT_EQ(parent.find_child_or_null("nope"), nullptr);
}

TEST(RandomTest, RangeIsClosedAndSeedRepeats) {
    Random a, b;
    a.seed(7);
    b.seed(7);
    // Both generators must draw equally often with the same bounds, or their sequences drift
    // apart.
    for (int i = 0; i < 1000; ++i) {
        const float v = a.range(2.5f, 8);
        EXPECT_GE(v, 2.5f);
        EXPECT_LE(v, 8.0f);
        EXPECT_EQ(v, b.range(2.5f, 8));
    }
    EXPECT_EQ(a.range(3, 3), 3.0f);
}

}  // namespace
}  // namespace wingle::testing
